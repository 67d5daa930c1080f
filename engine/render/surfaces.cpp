#include "engine/render/surfaces.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/render/art_files.h"
#include "engine/render/image.h"
#include "engine/render/material_tiles.h"
#include "engine/render/tile_cache.h"

namespace se {

namespace {

void repeating() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

GLuint newTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return t;
}

// Every level a texture of `width` x `height` has down to 1 x 1.
GLsizei levelsOf(int width, int height) {
    GLsizei levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

// A content image, of any size: the driver makes its mipmaps. The storage of every level is
// fixed at once (so is a tile's below): levels given one by one can leave the driver holding a
// copy of the top level beside the finished chain, a quarter of the tiles' memory again.
GLuint repeatingTexture(const Image& img) {
    const GLuint t = newTexture();
    glTexStorage2D(GL_TEXTURE_2D, levelsOf(img.width, img.height), GL_RGBA8, img.width, img.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    repeating();
    return t;
}

// A pattern tile with its mipmaps made beside it.
GLuint repeatingTile(int size, const std::uint8_t* top, const std::vector<Image>& below) {
    const GLuint t = newTexture();
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(below.size() + 1), GL_RGBA8, size, size);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, top);
    for (std::size_t i = 0; i < below.size(); ++i)
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 0, 0, below[i].width,
                        below[i].height, GL_RGBA, GL_UNSIGNED_BYTE, below[i].rgba.data());
    repeating();
    return t;
}

// A tile's texels, read from the baked file or made, and the levels below them.
struct TileLevels {
    Image top;
    std::vector<Image> below;
    bool baked = false;
    std::string warning;
};

TileLevels prepare(const TileRequest& r, const TileCache& cache) {
    TileLevels l;
    if (cache.has(r.key, r.size)) {
        l.top = Image(r.size, r.size);
        l.baked = cache.load(r.key, r.size, &l.top.rgba, &l.warning);
    }
    if (!l.baked) l.top = r.make();
    l.below = mipmapsBelow(l.top.rgba.data(), r.size);
    return l;
}

// Tiles prepared at once: enough for the worker threads, few enough that the window's peak
// memory holds a handful of tiles, not all of them.
constexpr std::size_t kTilesInFlight = 8;

}  // namespace

SurfaceLibrary::~SurfaceLibrary() {
    for (auto& [key, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

void SurfaceLibrary::build(const content::SceneDef& def, std::string* notice) {
    const auto start = std::chrono::steady_clock::now();
    surfaces_.clear();
    // Each distinct look's tile is read from the tiles baked at build time or, when its look was
    // edited since (or the content is not the School), made; either on a worker thread with its
    // mipmaps, a few at a time; only the upload needs the context's thread. The browser build
    // has no threads (it is built without -pthread), so there each tile is prepared when it is
    // uploaded.
#if defined(__EMSCRIPTEN__)
    constexpr auto kLaunch = std::launch::deferred;
#else
    constexpr auto kLaunch = std::launch::async;
#endif
    std::string warning;
    const TileCache cache =
        TileCache::open(imagePath(std::filesystem::path(def.root), kTileCacheFile), &warning);
    const std::vector<TileRequest> requests = tilesOf(def);
    baked_ = made_ = 0;
    for (std::size_t first = 0; first < requests.size(); first += kTilesInFlight) {
        const std::size_t last = std::min(requests.size(), first + kTilesInFlight);
        std::vector<std::future<TileLevels>> batch;
        for (std::size_t i = first; i < last; ++i)
            batch.push_back(
                std::async(kLaunch, [&r = requests[i], &cache] { return prepare(r, cache); }));
        for (std::size_t i = first; i < last; ++i) {
            const TileLevels l = batch[i - first].get();
            ++(l.baked ? baked_ : made_);
            if (warning.empty()) warning = l.warning;
            GLuint& t = textures_[requests[i].look];
            if (t) glDeleteTextures(1, &t);
            t = repeatingTile(requests[i].size, l.top.rgba.data(), l.below);
        }
    }
    if (!warning.empty() && notice) *notice += warning + "\n";
    for (const auto& m : def.materials) {
        const auto& l = m.look;
        Surface s;
        s.tile = l.tile;
        s.roughness = l.roughness;
        s.specular = l.specular;
        s.bump = l.bump;
        s.castsShadow = l.castsShadow;
        s.window = l.window;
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
        } else if (const std::string look = tileLookOf(m); !look.empty()) {
            s.pattern = textures_.at(look);
            s.texel = 1.0f / static_cast<float>(tileSizeOf(l));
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
