#pragma once
// One frame of the game as the player sees it: the scene through the live camera, the UI on top,
// then the ads and testers' outlines, all in the letterboxed portrait picture of the target
// (window or offscreen image). The renderer only reads the runtime's views; it never changes the
// game.

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/letterbox.h"
#include "engine/render/overlays.h"
#include "engine/render/post_pass.h"
#include "engine/render/quad_painter.h"
#include "engine/render/scene_pass.h"
#include "engine/render/text_painter.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_pass.h"
#include "engine/runtime/runtime.h"

namespace se {

class Renderer {
  public:
    explicit Renderer(const content::SceneDef& def);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current OpenGL ES 3.0 context. `notice` gets a line for the player about the font
    // and about content images that could not be read.
    bool init(std::string* error, std::string* notice);
    // Draws into the bound framebuffer of the target's size.
    void render(const Runtime& rt, const Letterbox& box, const Overlays& overlays = {});
    // Writes the words on the drawings anew in `language` ("en", "ja"), each as it is next drawn.
    // A frame drawn in another language than the one last baked calls it itself, so a language
    // switch needs no more.
    void bakeWords(const std::string& language);
    const ScenePass& scene() const { return scene_; }
    // Milliseconds spent generating the materials' surfaces at init.
    double materialMilliseconds() const { return scene_.surfaces().buildMilliseconds(); }

  private:
    const content::SceneDef& def_;
    Font font_;
    Font chalk_;  // blackboards and handwriting on the drawings
    Font bold_;   // bold print on the drawings
    std::unique_ptr<TextureCache> textures_;
    QuadPainter quads_;
    std::unique_ptr<TextPainter> text_;
    ScenePass scene_;
    PostPass post_;
    UiPass ui_;
};

}  // namespace se
