#pragma once
// The game's one typeface, found on disk at run time: Noto Sans CJK (Debian's fonts-noto-cjk) so
// the Japanese texts show, or another font where that one is missing (Latin only then), or none
// at all, in which case no text is drawn and the player is told once.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace se {

enum class TextAlign { Left, Center, Right };

// White text on transparent pixels (RGBA, rows top first); the renderer tints it.
struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the font is looked for, first match wins: $SE_FONT, then the Noto CJK files, then common
// fallbacks.
std::vector<std::filesystem::path> fontCandidates();

class Font {
  public:
    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the first usable candidate. `notice` gets a line for the player when the Japanese
    // font is missing or there is no font at all.
    bool open(std::string* notice);
    bool available() const { return font_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    int lineHeight(int pixelSize);
    int width(const std::string& utf8, int pixelSize);
    std::vector<std::string> lines(const std::string& utf8, int pixelSize, int maxWidth);
    // The wrapped text as one image, lines aligned within the widest.
    TextImage render(const std::string& utf8, int pixelSize, int maxWidth, TextAlign align);

  private:
    void setSize(int pixelSize);

    TTF_Font* font_ = nullptr;
    int size_ = 0;
    bool ttfStarted_ = false;
    std::filesystem::path path_;
};

}  // namespace se
