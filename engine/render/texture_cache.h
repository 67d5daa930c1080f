#pragma once
// GPU textures the renderer draws with: the sprites' PNG files (loaded on first use) and rendered
// texts (made on first use, dropped when they have not been drawn for a while, so dialogue that
// changes every few seconds does not pile up).

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/content/scene_def.h"
#include "engine/render/drawing_words.h"
#include "engine/render/font.h"
#include "engine/render/gl.h"

namespace se {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool valid() const { return id != 0; }
};

class TextureCache {
  public:
    TextureCache(std::filesystem::path contentRoot, Font& font)
        : root_(std::move(contentRoot)), font_(font) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A 1 x 1 white texture, for untextured quads.
    Texture white();
    // The image of a sprite file relative to the content root; invalid (and reported once) when
    // it cannot be read.
    Texture image(const std::string& file);
    Texture text(const std::string& utf8, int pixelSize, int maxWidth, TextAlign align);
    // A sprite's picture; one with words has them written on it in the language last baked.
    Texture sprite(const content::SpriteDef& sprite);
    // The drawings whose words `bakeWords` writes, and the faces of their bold and chalk words.
    void useWords(const content::SceneDef& def, Font& bold, Font& chalk) {
        def_ = &def;
        bold_ = &bold;
        chalk_ = &chalk;
    }
    // Writes every drawing's words anew in `language` (at load, and after a language switch).
    void bakeWords(const std::string& language);
    const std::string& wordsLanguage() const { return wordsLanguage_; }
    // Marks the end of a frame: texts unused for a few seconds of frames are released.
    void endFrame();

  private:
    std::filesystem::path root_;
    Font& font_;
    Texture white_;
    std::map<std::string, Texture> images_;
    const content::SceneDef* def_ = nullptr;
    Font* bold_ = nullptr;
    Font* chalk_ = nullptr;
    std::string wordsLanguage_;
    std::map<std::string, Texture> drawings_;  // by sprite name, words written on
    struct TextEntry {
        Texture tex;
        unsigned long lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int>, TextEntry> texts_;
    unsigned long frame_ = 0;
};

}  // namespace se
