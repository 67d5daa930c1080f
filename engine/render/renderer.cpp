/*
 * Owns the fonts, the texture cache and the passes, and runs them in a fixed order for each frame.
 * The scene goes into the post pass's buffer and from there into the letterbox, and the UI and
 * overlays are drawn straight onto the target above it. The passes share one texture cache, which
 * is told when the frame ends. init has to come before render, which uses the cache and the text
 * painter without checking them.
 */
#include "engine/render/renderer.h"

#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace se {

Renderer::Renderer(const content::SceneDef& def) : def_(def) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string* error, std::string* notice) {
    font_.open(notice);
    textures_ = std::make_unique<TextureCache>(std::filesystem::path(def_.root), font_);
    // The first candidate that opens wins; the rest are not tried.
    for (const auto& path : chalkFontCandidates())
        if (chalk_.openFile(path)) break;
    if (!chalk_.available() && notice)
        *notice += std::string(notice->empty() ? "" : "\n") +
                   "school-escape: the chalk face (fonts-yusei-magic) is missing; the words on "
                   "the blackboards are written in print";
    for (const auto& path : boldFontCandidates())
        if (bold_.openFile(path)) break;
    textures_->useWords(def_, bold_, chalk_);
    text_ = std::make_unique<TextPainter>(font_, *textures_, quads_);
    std::string looks;
    // The chain stops at the first failure, so error describes that one and the later passes stay
    // uninitialised.
    const bool ok = quads_.init(error) && scene_.init(def_, error, &looks) && post_.init(error);
    if (notice && !looks.empty()) *notice += (notice->empty() ? "" : "\n") + looks;
#if defined(__GLIBC__)
    // The tiles made on worker threads and the dressing's vertices, freed once uploaded, would
    // otherwise stay in the allocator's free lists and count in the window's peak memory.
    malloc_trim(0);
#endif
    return ok;
}

void Renderer::bakeWords(const std::string& language) {
    if (textures_) textures_->bakeWords(language);
}

void Renderer::render(const Runtime& rt, const Letterbox& box, const Overlays& overlays) {
    if (textures_->wordsLanguage() != rt.language()) bakeWords(rt.language());
    GLint target = 0;
    // Read before post_.begin binds the scene buffer, since finish needs the caller's framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // A scissor left on would limit the clear and leave old pixels in the bars around the
    // letterbox.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, box.targetWidth, box.targetHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The scene into its own buffer, then through the post pass into the letterbox.
    const Color bg = def_.background;
    post_.begin(box.width, box.height, bg.r, bg.g, bg.b);
    const AreaLook look =
        rt.activeCamera().valid() ? areaLookAt(def_, rt.viewCamera().position) : AreaLook{};
    scene_.draw(rt, *textures_, look);
    post_.finish(static_cast<GLuint>(target), box.x, box.glY(), box.width, box.height, PostLook{});

    // The UI and overlays are placed within the letterbox, and the scissor cuts off what reaches
    // past it into the bars.
    glViewport(box.x, box.glY(), box.width, box.height);
    glScissor(box.x, box.glY(), box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    text_->setScale(box.scale());
    ui_.draw(rt, *textures_, quads_, *text_, overlays.pressed);
    drawOverlays(overlays, *textures_, quads_, *text_);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    textures_->endFrame();
}

}  // namespace se
