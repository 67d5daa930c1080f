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
TextAlign alignNamed(const std::string& align);

class UiPass {
  public:
    void draw(const Runtime& rt, TextureCache& tex, QuadPainter& quads, TextPainter& text);

  private:
    void drawSlider(const Runtime& rt, ObjectId id, const Rect& r, Color c, TextureCache& tex,
                    QuadPainter& quads);
};

}  // namespace se
