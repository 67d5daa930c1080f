#pragma once
// GPU textures the renderer draws with: the sprites' PNG files (loaded on first use) and rendered
// texts (made on first use, dropped when they have not been drawn for a while, so dialogue that
// changes every few seconds does not pile up).

#include <array>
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
    // The mean colour of a texture this cache made from a picture (linear, 0 to 1 per channel);
    // white for any other.
    std::array<float, 3> meanColour(Texture t) const;
    // Sets the words of the drawings in `language` from now on (at load, and after a language
    // switch): each drawing is written anew the first time it is drawn after, so start-up and a
    // switch pay only for the drawings on screen.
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
    std::map<std::string, Texture> drawings_;       // by sprite name, words written on
    std::map<GLuint, std::array<float, 3>> means_;  // of the pictures, by texture
    struct TextEntry {
        Texture tex;
        unsigned long lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int>, TextEntry> texts_;
    unsigned long frame_ = 0;
};

}  // namespace se
