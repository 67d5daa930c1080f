/*
 * Fits the 1080 x 1920 reference screen into a target and maps points both ways through the offset
 * and size that fit() works out.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace se {

Letterbox Letterbox::fit(int tw, int th) {
    Letterbox b;
    b.targetWidth = std::max(tw, 1);
    b.targetHeight = std::max(th, 1);
    // The tighter side decides: a 1920 x 1080 target gives min(1.78, 0.5625), so the picture is
    // 608 x 1080 (607.5 rounded up) with x = 656.
    const float s = std::min(b.targetWidth / kWidth, b.targetHeight / kHeight);
    b.width = std::max(1, static_cast<int>(std::lround(kWidth * s)));
    b.height = std::max(1, static_cast<int>(std::lround(kHeight * s)));
    b.width = std::min(b.width, b.targetWidth);
    b.height = std::min(b.height, b.targetHeight);
    b.x = (b.targetWidth - b.width) / 2;
    b.y = (b.targetHeight - b.height) / 2;
    return b;
}

std::optional<glm::vec2> Letterbox::toReference(float px, float py) const {
    const float rx = (px - static_cast<float>(x)) * kWidth / static_cast<float>(width);
    const float ry = (py - static_cast<float>(y)) * kHeight / static_cast<float>(height);
    // A point exactly on the picture's edge still counts as inside.
    if (rx < 0 || ry < 0 || rx > kWidth || ry > kHeight) return std::nullopt;
    return glm::vec2(rx, ry);
}

glm::vec2 Letterbox::toTarget(glm::vec2 r) const {
    return {static_cast<float>(x) + r.x * static_cast<float>(width) / kWidth,
            static_cast<float>(y) + r.y * static_cast<float>(height) / kHeight};
}

}  // namespace se
