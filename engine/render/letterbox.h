#pragma once
// The portrait reference screen (1080 x 1920) fitted into a window or image of any shape: the
// largest centred rectangle of the reference's aspect, with bars on the other sides. Taps and
// drawing both go through this one mapping, so a click lands where the player sees the button.

#include <optional>

#include <glm/glm.hpp>

namespace se {

struct Letterbox {
    static constexpr float kWidth = 1080, kHeight = 1920;

    // The target's size in pixels, and the picture inside it (pixels, top-left origin).
    int targetWidth = 1080, targetHeight = 1920;
    int x = 0, y = 0, width = 1080, height = 1920;

    static Letterbox fit(int targetWidth, int targetHeight);

    // Pixels of the target per reference pixel.
    float scale() const { return static_cast<float>(width) / kWidth; }
    // A target pixel as a reference point; nothing for a point in the bars.
    std::optional<glm::vec2> toReference(float px, float py) const;
    glm::vec2 toTarget(glm::vec2 reference) const;
    // The picture's rectangle as OpenGL wants it (origin bottom-left).
    int glY() const { return targetHeight - y - height; }
};

}  // namespace se
