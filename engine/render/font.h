#pragma once
// The game's one typeface, drawn with stb_truetype on every platform: Noto Sans CJK (Debian's
// fonts-noto-cjk) so the Japanese texts show — in the browser the subset of it that holds just the
// characters of the content, made at build time —, or another font where that one is missing
// (Latin only then), or none at all, in which case no text is drawn and the player is told once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font_file.h"
#include "engine/render/text_layout.h"

struct stbtt_fontinfo;

namespace se {

enum class TextAlign { Left, Center, Right };

// White text on transparent pixels (RGBA, rows top first); the renderer tints it.
struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the font is looked for, first match wins: $SE_FONT, the subset built with the game (the
// browser's), then the Noto CJK files, then common fallbacks.
std::vector<std::filesystem::path> fontCandidates();
// Where the chalk and handwriting face (Yusei Magic, Debian's fonts-yusei-magic) is looked for:
// $SE_CHALK_FONT, then the installed package. Without it chalk words are set in print.
std::vector<std::filesystem::path> chalkFontCandidates();
// Where the bold print face (Noto Sans CJK Bold, the same Debian package) is looked for:
// $SE_BOLD_FONT, the cut the browser ships, then the installed package. Without it bold words
// are set in print.
std::vector<std::filesystem::path> boldFontCandidates();

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the first usable candidate. `notice` gets a line for the player when the Japanese
    // font is missing or there is no font at all.
    bool open(std::string* notice);
    // Opens this one file (a second face, such as the chalk one); false when it cannot be read.
    bool openFile(const std::filesystem::path& path) { return load(path); }
    bool available() const { return info_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    int lineHeight(int pixelSize);
    // Pixels from the top of a rendered line down to its baseline.
    int ascent(int pixelSize) const;
    int width(const std::string& utf8, int pixelSize);
    std::vector<std::string> lines(const std::string& utf8, int pixelSize, int maxWidth);
    // The wrapped text as one image, lines aligned within the widest.
    TextImage render(const std::string& utf8, int pixelSize, int maxWidth, TextAlign align);

    // True when the font draws this character (a content check for texts that would show boxes).
    bool hasGlyph(char32_t codepoint) const;

  private:
    bool load(const std::filesystem::path& path);
    float scale(int pixelSize) const;

    FontFile data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::filesystem::path path_;
};

}  // namespace se
