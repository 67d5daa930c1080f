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
    const int maxWidth = std::max(1, static_cast<int>(r.w * scale_));
    float size = std::max(fontSize, kMinimumFontSize);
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

Rect TextPainter::drawAt(const std::string& text, float cx, float cy, float fontSize, Color c,
                         float depth, Color plate) {
    if (text.empty() || !font_.available()) return {};
    const Texture t = tex_.text(text, pixels(fontSize), 0, TextAlign::Center);
    if (!t.valid()) return {};
    const Rect r = quads_.textRect(t, cx, cy, 1 / scale_);
    if (plate.a > 0) {
        const float pad = fontSize * 0.25f;
        quads_.draw({r.x - pad, r.y, r.w + 2 * pad, r.h}, tex_.white(), plate, depth);
    }
    quads_.draw(r, t, c, depth);
    return r;
}

}  // namespace se
