#pragma once
// The glyph lint: every string the game can show, in either language, must be drawable by the
// face that draws it; a character the face lacks would show as an empty box. Marks with no glyph
// in any of our faces are drawn as icons instead.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "apps/school-escape/lint_strings.h"

namespace se {

// The characters a font file holds, read from its character map (the first face of a
// collection, the one the game draws with).
class GlyphSet {
  public:
    GlyphSet();
    ~GlyphSet();
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    bool open(const std::filesystem::path& file, std::string* error);
    bool has(char32_t c) const;
    const std::filesystem::path& path() const { return path_; }

  private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::filesystem::path path_;
};

// The fonts the game ships for the browser, print and chalk (cut to the content's characters at
// build time) and bold (cut to the drawings' words), which the glyph lint checks against; empty
// when this build made none.
std::filesystem::path shippedFont();
std::filesystem::path shippedChalkFont();
std::filesystem::path shippedBoldFont();

// One line per string with a character the face lacks, naming the content file that holds the
// string (the first of `files` whose text contains it), where in the content it is and the
// characters; returns how many there were.
int lintGlyphs(const std::vector<ShownString>& strings, const GlyphSet& face, std::ostream& out,
               const std::vector<std::filesystem::path>& files = {});

}  // namespace se
