/*
 * Creates GL textures on first request and hands them out as small copies of id and size, while
 * the maps here keep ownership. Pictures stay until the cache is destroyed, drawings with words
 * until the next bakeWords, and texts until endFrame finds them idle. Loading a picture also
 * records its mean colour under the texture's id, so the two must be dropped together. Creating or
 * deleting textures needs a current GL context.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/art_files.h"
#include "engine/render/image.h"
#include "engine/render/picture_stats.h"

#include <cstdint>
#include <iostream>
#include <vector>

namespace se {

namespace {

constexpr unsigned long kTextLifetimeFrames = 300;

}  // namespace

TextureCache::~TextureCache() {
    if (white_.id) glDeleteTextures(1, &white_.id);
    for (auto& [k, t] : images_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (auto& [k, t] : drawings_)
        if (t.id) glDeleteTextures(1, &t.id);
    for (auto& [k, e] : texts_)
        if (e.tex.id) glDeleteTextures(1, &e.tex.id);
}

Texture TextureCache::white() {
    if (!white_.valid()) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = {gl::makeTexture(1, 1, px), 1, 1};
    }
    return white_;
}

Texture TextureCache::image(const std::string& file) {
    auto it = images_.find(file);
    if (it != images_.end()) return it->second;
    Texture t;
    Image img;
    std::string error;
    if (loadPng(imagePath(root_, file), &img, &error)) {
        t = {gl::makeTexture(img.width, img.height, img.rgba.data()), img.width, img.height};
        means_[t.id] = meanLinearColour(img);
    } else {
        std::cerr << "school-escape: " << error << "\n";
    }
    // Stored after a failure too, so an unreadable file is not tried again on every draw.
    images_[file] = t;
    return t;
}

Texture TextureCache::sprite(const content::SpriteDef& s) {
    // Pictures without words are shared by file. Those with words are kept by sprite name, as two
    // sprites may put different words on the same file.
    if (s.words.empty() || !def_) return image(s.file);
    auto it = drawings_.find(s.name);
    if (it != drawings_.end()) return it->second;
    Texture t;
    Image img;
    std::string error;
    if (loadPng(imagePath(root_, s.file), &img, &error)) {
        // bold_ and chalk_ can be dereferenced here because useWords sets them together with def_,
        // which was tested above.
        drawWords(img, s.words, *def_, wordsLanguage_, {font_, *bold_, *chalk_});
        t = {gl::makeTexture(img.width, img.height, img.rgba.data()), img.width, img.height};
        means_[t.id] = meanLinearColour(img);
    } else {
        std::cerr << "school-escape: " << error << "\n";
    }
    drawings_[s.name] = t;
    return t;
}

void TextureCache::bakeWords(const std::string& language) {
    wordsLanguage_ = language;
    for (auto& [k, t] : drawings_) {
        if (!t.id) continue;
        // GL may give a deleted id to a later texture, which would then inherit this mean colour.
        means_.erase(t.id);
        glDeleteTextures(1, &t.id);
    }
    drawings_.clear();
}

std::array<float, 3> TextureCache::meanColour(Texture t) const {
    const auto it = means_.find(t.id);
    return it == means_.end() ? std::array<float, 3>{1, 1, 1} : it->second;
}

Texture TextureCache::text(const std::string& s, int px, int maxWidth, TextAlign align) {
    const auto key = std::make_tuple(s, px, maxWidth, static_cast<int>(align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextImage img = font_.render(s, px, maxWidth, align);
        TextEntry e;
        // A text that renders to nothing is cached with an invalid texture, so it is not rendered
        // again on each call.
        if (img.width > 0)
            e.tex = {gl::makeTexture(img.width, img.height, img.rgba.data()), img.width,
                     img.height};
        it = texts_.emplace(key, e).first;
    }
    // Refreshed on hits and misses alike; this is what keeps a text in use from expiring.
    it->second.lastUsed = frame_;
    return it->second.tex;
}

void TextureCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 10 goes when frame_ reaches 311. Copies of its Texture then
        // name a deleted id, so callers should ask again each frame instead of keeping one.
        if (frame_ - it->second.lastUsed > kTextLifetimeFrames) {
            if (it->second.tex.id) glDeleteTextures(1, &it->second.tex.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace se
