#include "engine/render/surfaces.h"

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

// A content image, of any size: the driver makes its mipmaps.
GLuint repeatingTexture(const Image& img) {
    const GLuint t = newTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    repeating();
    return t;
}

// A pattern tile with its mipmaps made beside it.
GLuint repeatingTile(int size, const std::uint8_t* top, const std::vector<Image>& below) {
    const GLuint t = newTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, top);
    for (std::size_t i = 0; i < below.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, below[i].width,
                     below[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, below[i].rgba.data());
    repeating();
    return t;
}

// A tile's texels, baked or made, and the levels below them.
struct TileLevels {
    const std::uint8_t* baked = nullptr;
    Image made;
    std::vector<Image> below;
    const std::uint8_t* top() const { return baked ? baked : made.rgba.data(); }
};

}  // namespace

SurfaceLibrary::~SurfaceLibrary() {
    for (auto& [key, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

void SurfaceLibrary::build(const content::SceneDef& def, std::string* notice) {
    const auto start = std::chrono::steady_clock::now();
    surfaces_.clear();
    // Tiles baked at build time are read; the others (a look edited since, content of its own)
    // are made on worker threads, one per distinct look; only the upload needs the context's
    // thread. The browser build has no threads (it is built without -pthread), so there each
    // tile is made when it is uploaded.
#if defined(__EMSCRIPTEN__)
    constexpr auto kLaunch = std::launch::deferred;
#else
    constexpr auto kLaunch = std::launch::async;
#endif
    std::string damaged;
    const TileCache baked =
        TileCache::read(imagePath(std::filesystem::path(def.root), kTileCacheFile), &damaged);
    if (!damaged.empty() && notice) *notice += damaged + "\n";
    struct Tile {
        const TileRequest* request;
        std::future<TileLevels> levels;
    };
    const std::vector<TileRequest> requests = tilesOf(def);
    std::map<std::string, Tile> tiles;
    baked_ = made_ = 0;
    for (const TileRequest& r : requests) {
        const std::uint8_t* texels = baked.find(r.key, r.size);
        ++(texels ? baked_ : made_);
        tiles.emplace(r.look, Tile{&r, std::async(kLaunch, [&r, texels] {
                                       TileLevels l;
                                       l.baked = texels;
                                       if (!texels) l.made = r.make();
                                       l.below = mipmapsBelow(l.top(), r.size);
                                       return l;
                                   })});
    }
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
            Tile& t = tiles.at(look);
            const int size = t.request->size;
            auto [it, fresh] = textures_.emplace(look, 0);
            if (fresh) {
                const TileLevels levels = t.levels.get();
                it->second = repeatingTile(size, levels.top(), levels.below);
            }
            s.pattern = it->second;
            s.texel = 1.0f / static_cast<float>(size);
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
