#pragma once
// The darkening at the foot of what stands on the floor: under a desk, in front of a row of
// lockers, round a cabinet's base. Each piece of furniture the dressing places is a box; the
// surface shader darkens what lies close to one of them and faces it, so the floor under the
// desks reads deep instead of lit as evenly as open floor. Cheap: a handful of boxes a frame,
// the ones in view nearest the eye.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/area_look.h"
#include "engine/render/gl.h"

namespace se {

// A piece of furniture as the shade sees it: its world box, drawn while `attach` is live.
struct ContactBox {
    std::string attach;
    glm::vec3 lo{0}, hi{0};
};

// The world box of a drawn object (its mesh's box [lo, hi] under `model`) when it is sized like a
// piece of furniture (a desk, a case, a piano), so that a wall, a floor or a can casts no shade.
std::optional<ContactBox> furnitureBox(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi);

// The boxes that darken the view: those that stand on the floor of the room [roomLo, roomHi]
// (their foot within a hand of it), whose attached object is live, in view of `viewProj`,
// nearest `eye` first, at most `most`.
std::vector<const ContactBox*> contactsInView(const std::vector<ContactBox>& boxes,
                                              const std::function<bool(const std::string&)>& live,
                                              glm::vec3 roomLo, glm::vec3 roomHi,
                                              const glm::mat4& viewProj, glm::vec3 eye,
                                              std::size_t most);

class ContactShade {
  public:
    static constexpr std::size_t kMaxBoxes = 16;  // as many as the surface shader takes

    void use(std::vector<ContactBox> boxes) { boxes_ = std::move(boxes); }
    void locate(GLuint program);
    // Hands the shader the boxes of this view (none outside every room): the dressing's and
    // `objects`, the live objects' own. Returns them, for the light meter.
    std::vector<ContactBox> set(const std::function<bool(const std::string&)>& live,
                                const AreaLook& look, const glm::mat4& viewProj, glm::vec3 eye,
                                std::vector<ContactBox> objects) const;

  private:
    std::vector<ContactBox> boxes_;
    GLint count_ = -1, lo_ = -1, hi_ = -1;
};

}  // namespace se
