/*
 * Turns furniture into world boxes and sends the ones that matter for a view to the shader as
 * uniform arrays. ContactShade::set joins the live objects' boxes with the stored dressing boxes,
 * lets contactsInView filter and rank them against the current area's room, and uploads the
 * survivors. locate must have run for the program, and that program must be bound, before set is
 * called.
 */
#include "engine/render/contact_shade.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/scene_pass.h"
#include "engine/scene/transform.h"

namespace se {

namespace {

// How far above the room's floor a box's foot may sit and still stand on it (a plinth, a rug).
constexpr float kFootReach = 0.3f;
// The sizes of furniture, in metres: anything longer is a wall or a floor, anything narrower a
// small thing whose shade would not show.
constexpr float kLongestSide = 4.5f, kNarrowestSide = 0.25f;

// Zero inside the box. On one axis, with a box from 0 to 2 and p at 5, lo - p is -5 and p - hi is
// 3, so the distance is 3.
float distanceToBox(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec3(0)));
}

}  // namespace

// All eight corners are transformed, the bits of i picking lo or hi per axis, because under a
// rotation any corner can become the extreme one.
std::optional<ContactBox> furnitureBox(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 wlo(1e30f), whi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const glm::vec3 p(model * glm::vec4(corner, 1));
        wlo = glm::min(wlo, p);
        whi = glm::max(whi, p);
    }
    const glm::vec3 size = whi - wlo;
    if (glm::any(glm::greaterThan(size, glm::vec3(kLongestSide)))) return std::nullopt;
    if (std::min(size.x, size.z) < kNarrowestSide || size.y < kNarrowestSide) return std::nullopt;
    // The name stays empty for the caller to fill; contactsInView treats an empty one as live.
    return ContactBox{"", wlo, whi};
}

// The result points into `boxes`, which must stay alive and unchanged while it is used.
std::vector<const ContactBox*> contactsInView(const std::vector<ContactBox>& boxes,
                                              const std::function<bool(const std::string&)>& live,
                                              glm::vec3 roomLo, glm::vec3 roomHi,
                                              const glm::mat4& viewProj, glm::vec3 eye,
                                              std::size_t most) {
    std::vector<std::pair<float, const ContactBox*>> found;
    for (const ContactBox& b : boxes) {
        if (b.lo.y > roomLo.y + kFootReach || b.lo.y < roomLo.y - kFootReach) continue;
        // An overlap test, so a box partly through the room's wall still counts.
        if (glm::any(glm::greaterThan(b.lo, roomHi)) || glm::any(glm::lessThan(b.hi, roomLo)))
            continue;
        const glm::vec3 centre = (b.lo + b.hi) * 0.5f;
        // The darkening reaches a little past the box.
        const float radius = glm::length(b.hi - b.lo) * 0.5f + 0.5f;
        if (!sphereInView(viewProj, centre, radius)) continue;
        if (!b.attach.empty() && !live(b.attach)) continue;
        found.emplace_back(distanceToBox(eye, b.lo, b.hi), &b);
    }
    // Every box around the eye has distance 0; the stable sort keeps such ties in input order, so
    // the choice does not flicker between frames.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const ContactBox*> out;
    for (std::size_t i = 0; i < found.size() && i < most; ++i) out.push_back(found[i].second);
    return out;
}

void ContactShade::locate(GLuint program) {
    count_ = glGetUniformLocation(program, "uContactCount");
    lo_ = glGetUniformLocation(program, "uContactLo");
    hi_ = glGetUniformLocation(program, "uContactHi");
}

std::vector<ContactBox> ContactShade::set(const std::function<bool(const std::string&)>& live,
                                          const AreaLook& look, const glm::mat4& viewProj,
                                          glm::vec3 eye, std::vector<ContactBox> objects) const {
    std::vector<const ContactBox*> chosen;
    // The dressing goes after the live objects, so on equal distance the objects come first.
    objects.insert(objects.end(), boxes_.begin(), boxes_.end());
    if (look.area)
        chosen = contactsInView(objects, live, toGlm(look.area->min), toGlm(look.area->max),
                                viewProj, eye, kMaxBoxes);
    std::vector<glm::vec4> lo, hi;
    std::vector<ContactBox> out;
    for (const ContactBox* b : chosen) {
        lo.emplace_back(b->lo, 0);
        hi.emplace_back(b->hi, 0);
        // Copied, since `chosen` points into `objects`, which ends with this call.
        out.push_back(*b);
    }
    // Sent even when zero, or the shader would go on using the last view's boxes.
    glUniform1i(count_, static_cast<GLint>(chosen.size()));
    if (chosen.empty()) return out;
    const auto n = static_cast<GLsizei>(chosen.size());
    glUniform4fv(lo_, n, glm::value_ptr(lo[0]));
    glUniform4fv(hi_, n, glm::value_ptr(hi[0]));
    return out;
}

}  // namespace se
