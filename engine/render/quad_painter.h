#pragma once
// Flat rectangles in reference-screen pixels (1080 x 1920, top-left origin): the UI, the labels
// of objects (placed at their object's depth so walls in front hide them) and the ads.

#include "engine/render/gl.h"
#include "engine/render/texture_cache.h"
#include "platform/types.h"

namespace se {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

class QuadPainter {
  public:
    QuadPainter() = default;
    ~QuadPainter();
    QuadPainter(const QuadPainter&) = delete;
    QuadPainter& operator=(const QuadPainter&) = delete;

    bool init(std::string* error);
    // `depth` is the depth in normalised device coordinates (-1 near, 1 far); 0 for the UI,
    // which is drawn with the depth test off.
    void draw(const Rect& r, const Texture& tex, Color tint, float depth = 0);
    void fill(const Rect& r, Color c, TextureCache& tex) { draw(r, tex.white(), c); }
    void outline(const Rect& r, float thickness, Color c, TextureCache& tex);
    // A rectangle with corners rounded by `radius`, filled with `fill` inside a `border` line
    // `thickness` wide, its edges smoothed over about a pixel of the target.
    void roundedPanel(const Rect& r, float radius, Color fill, float thickness, Color border);
    // A text image centred on a point, `height` reference pixels tall per line.
    Rect textRect(const Texture& t, float centreX, float centreY, float scale) const;

  private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uRect_ = -1, uDepth_ = -1, uTint_ = -1, uTex_ = -1;
    GLuint roundProgram_ = 0;
    GLint rRect_ = -1, rShape_ = -1, rFill_ = -1, rBorder_ = -1;
};

}  // namespace se
