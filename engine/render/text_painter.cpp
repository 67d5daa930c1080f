/*
 * Turns sizes and positions in reference pixels into textures rendered at target resolution, then
 * draws them as quads scaled back to reference pixels. Text is wrapped and rasterised in target
 * pixels, so scale_ must be set before anything is placed or drawn.
 */
#include "engine/render/text_painter.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

constexpr float kMinimumFontSize = 14;  // reference pixels

}  // namespace

int TextPainter::pixels(float refSize) const {
    return std::max(4, static_cast<int>(std::lround(refSize * scale_)));
}

void TextPainter::drawInRect(const std::string& text, const Rect& r, float fontSize, Color c,
                             TextAlign align) {
    if (text.empty() || !font_.available() || r.w <= 0) return;
    // Zero means no wrapping in placeAt and drawPlaced, so a very narrow rect still gets a limit
    // of one pixel.
    const int maxWidth = std::max(1, static_cast<int>(r.w * scale_));
    float size = std::max(fontSize, kMinimumFontSize);
    // Each round wraps the text anew, since a smaller size may need fewer lines. From 20 the sizes
    // tried are 17, 14.45 and 14; at the minimum the loop ends even if the text is still too tall.
    for (;;) {
        const int px = pixels(size);
        const auto lines = font_.lines(text, px, maxWidth);
        const float height =
            static_cast<float>(font_.lineHeight(px) * static_cast<int>(lines.size())) / scale_;
        if (height <= r.h || size <= kMinimumFontSize) break;
        size = std::max(kMinimumFontSize, size * 0.85f);
    }
    const Texture t = tex_.text(text, pixels(size), maxWidth, align);
    if (!t.valid()) return;
    const float w = static_cast<float>(t.width) / scale_, h = static_cast<float>(t.height) / scale_;
    float x = r.x + (r.w - w) / 2;
    if (align == TextAlign::Left) x = r.x;
    if (align == TextAlign::Right) x = r.x + r.w - w;
    quads_.draw({x, r.y + (r.h - h) / 2, w, h}, t, c);
}

std::optional<Rect> TextPainter::placeAt(const std::string& text, float cx, float cy,
                                         float fontSize, float maxWidth) {
    if (text.empty() || !font_.available()) return std::nullopt;
    const int wrap = maxWidth > 0 ? static_cast<int>(maxWidth * scale_) : 0;
    const Texture t = tex_.text(text, pixels(fontSize), wrap, TextAlign::Center);
    if (!t.valid()) return std::nullopt;
    Rect r = quads_.textRect(t, cx, cy, 1 / scale_);
    const float pad = fontSize * 0.25f;
    // std::clamp needs its lower bound no greater than its upper; the inner max ensures this for a
    // text wider than the screen, which then starts at pad.
    r.x = std::clamp(r.x, pad, std::max(pad, 1080 - pad - r.w));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, 1920 - r.h));
    return r;
}

void TextPainter::drawPlaced(const std::string& text, const Rect& r, float fontSize, Color c,
                             Color plate, float maxWidth) {
    // Text, size, width and scale must match those given to placeAt, or another texture is
    // stretched into r.
    const int wrap = maxWidth > 0 ? static_cast<int>(maxWidth * scale_) : 0;
    const Texture t = tex_.text(text, pixels(fontSize), wrap, TextAlign::Center);
    if (!t.valid()) return;
    if (plate.a > 0) {
        const float pad = fontSize * 0.25f;
        quads_.draw({r.x - pad, r.y, r.w + 2 * pad, r.h}, tex_.white(), plate);
    }
    quads_.draw(r, t, c);
}

}  // namespace se
