#pragma once
// Text in reference-screen pixels, rendered at the target's own resolution so it stays sharp in
// a large window and in full-size screenshots.

#include <optional>
#include <string>

#include "engine/render/font.h"
#include "engine/render/quad_painter.h"
#include "engine/render/texture_cache.h"

namespace se {

class TextPainter {
  public:
    TextPainter(Font& font, TextureCache& textures, QuadPainter& quads)
        : font_(font), tex_(textures), quads_(quads) {}

    // Target pixels per reference pixel, set for each frame.
    void setScale(float scale) { scale_ = scale; }

    // Wraps the text to the rect's width and centres it vertically; a text too tall for the rect
    // is drawn smaller until it fits (down to a readable minimum).
    void drawInRect(const std::string& text, const Rect& r, float fontSize, Color c,
                    TextAlign align);
    // Where a text centred on a point would stand, wrapped to `maxWidth` reference pixels (0: one
    // line), moved inside the screen; nothing when there is no font.
    std::optional<Rect> placeAt(const std::string& text, float cx, float cy, float fontSize,
                                float maxWidth = 0);
    // Draws it there, on an optional backing plate.
    void drawPlaced(const std::string& text, const Rect& r, float fontSize, Color c,
                    Color plate = {0, 0, 0, 0}, float maxWidth = 0);
    void drawAt(const std::string& text, float cx, float cy, float fontSize, Color c,
                Color plate = {0, 0, 0, 0}) {
        if (auto r = placeAt(text, cx, cy, fontSize)) drawPlaced(text, *r, fontSize, c, plate);
    }

  private:
    int pixels(float refSize) const;

    Font& font_;
    TextureCache& tex_;
    QuadPainter& quads_;
    float scale_ = 1;
};

}  // namespace se
