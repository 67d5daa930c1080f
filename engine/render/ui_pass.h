#pragma once
// The screen-space part of a frame: panels, images, buttons, texts and sliders of the live
// canvases, in the order the hit test reads them backwards (later on top), each in its current
// colour (a fading overlay is drawn at its current opacity) and sprite.

#include "engine/render/quad_painter.h"
#include "engine/render/text_painter.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"

namespace se {

// The colour text takes on a fill: dark on light fills, light on dark or see-through ones.
Color inkOn(Color fill);
// Rec. 709 luma of a colour's channels, 0..1 (its alpha aside).
float luma(Color c);
TextAlign alignNamed(const std::string& align);

// How a button without a picture is drawn: a rounded pale, cool panel with a thin white rim and
// dark words, the game's moonlit look. It lets no less light than the content's square of grey
// did (a dark view's picture is measured with its buttons on it). A button the content colours on
// purpose (a hue, or a dark fill of its own) keeps its colour inside the same rim. Held down, it
// is darker and set in by `inset` reference pixels, its words lowered by `sink`. Every alpha is
// the content's (a fading button fades with its panel).
struct ButtonLook {
    Color fill, border, ink;
    float inset = 0, sink = 0;
};
ButtonLook buttonLook(Color content, bool pressed);

class UiPass {
  public:
    // `pressed` is the button a finger holds down (the front-end's, not the game's).
    void draw(const Runtime& rt, TextureCache& tex, QuadPainter& quads, TextPainter& text,
              ObjectId pressed = {});

  private:
    void drawButton(const Runtime& rt, ObjectId id, const Rect& r, Color fill,
                    const Texture& surface, bool pressed, const content::SpriteDef* sprite,
                    const std::string& words, float grow, TextureCache& tex, QuadPainter& quads,
                    TextPainter& text);
    void drawSlider(const Runtime& rt, ObjectId id, const Rect& r, Color c, TextureCache& tex,
                    QuadPainter& quads);
};

}  // namespace se
