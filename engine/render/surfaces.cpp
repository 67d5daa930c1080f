#include "engine/render/surfaces.h"

#include <chrono>
#include <cstdio>
#include <future>

#include "engine/render/image.h"
#include "engine/render/patterns.h"

namespace se {

namespace {

GLuint repeatingTexture(const Image& img) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

// Materials that differ only in what the pattern does not use share one tile.
std::string lookKey(const content::MaterialDef& m) {
    const auto& l = m.look;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %.3f %.3f %.3f %.3f %.3f %.3f %u",
                  static_cast<int>(l.pattern), m.color.r, m.color.g, m.color.b, l.accent.r,
                  l.accent.g, l.accent.b, l.seed);
    return buf;
}

}  // namespace

SurfaceLibrary::~SurfaceLibrary() {
    for (auto& [key, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

void SurfaceLibrary::build(const content::SceneDef& def, std::string* notice) {
    const auto start = std::chrono::steady_clock::now();
    surfaces_.clear();
    // The tiles are made on worker threads, one per distinct look; only the upload needs the
    // context's thread. The browser build has no threads (it is built without -pthread), so
    // there each tile is made when it is uploaded.
#if defined(__EMSCRIPTEN__)
    constexpr auto kLaunch = std::launch::deferred;
#else
    constexpr auto kLaunch = std::launch::async;
#endif
    std::map<std::string, std::future<Image>> tiles;
    for (const auto& m : def.materials)
        if (m.look.image.empty() && m.look.pattern != content::Pattern::None &&
            !tiles.count(lookKey(m)))
            tiles.emplace(lookKey(m), std::async(kLaunch, [&m] {
                              return makePattern(m.look, m.color, kPatternSize);
                          }));
    for (const auto& m : def.materials) {
        const auto& l = m.look;
        Surface s;
        s.tile = l.tile;
        s.roughness = l.roughness;
        s.specular = l.specular;
        s.bump = l.bump;
        s.castsShadow = l.castsShadow;
        s.window = l.window;
        s.texel = 1.0f / kPatternSize;
        if (!l.image.empty()) {
            auto [it, fresh] = textures_.emplace("image " + l.image, 0);
            if (fresh) {
                Image img;
                std::string why;
                if (loadPng(std::filesystem::path(def.root) / l.image, &img, &why)) {
                    it->second = repeatingTexture(img);
                } else if (notice) {
                    *notice += "school-escape: the image of material \"" + m.name +
                               "\" is drawn flat: " + why + "\n";
                }
            }
            s.pattern = it->second;
            s.bump = 0;
        } else if (l.pattern != content::Pattern::None) {
            auto [it, fresh] = textures_.emplace(lookKey(m), 0);
            if (fresh) it->second = repeatingTexture(tiles.at(lookKey(m)).get());
            s.pattern = it->second;
        }
        surfaces_.push_back(s);
    }
    buildMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const Surface& SurfaceLibrary::of(std::size_t material) const {
    return material < surfaces_.size() ? surfaces_[material] : fallback_;
}

}  // namespace se
