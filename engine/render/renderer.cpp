#include "engine/render/renderer.h"

#include <filesystem>

namespace se {

Renderer::Renderer(const content::SceneDef& def) : def_(def) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string* error, std::string* notice) {
    font_.open(notice);
    textures_ = std::make_unique<TextureCache>(std::filesystem::path(def_.root), font_);
    text_ = std::make_unique<TextPainter>(font_, *textures_, quads_);
    return quads_.init(error) && scene_.init(error);
}

void Renderer::render(const Runtime& rt, const Letterbox& box, const Overlays& overlays) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, box.targetWidth, box.targetHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glViewport(box.x, box.glY(), box.width, box.height);
    glScissor(box.x, box.glY(), box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    const Color bg = def_.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    text_->setScale(box.scale());
    scene_.draw(rt, *textures_);
    ui_.draw(rt, *textures_, quads_, *text_);
    drawOverlays(overlays, *textures_, quads_, *text_);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    textures_->endFrame();
}

}  // namespace se
