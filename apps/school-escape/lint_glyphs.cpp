/*
 * Reads a font file with stb_truetype and reports the strings that use characters its character
 * map lacks. A GlyphSet must be opened before it is handed to lintGlyphs: without a face, has
 * answers false, and every string with a drawn character is reported. The font paths are fixed at
 * build time by macros and are empty where the macro is not defined.
 */
#include "apps/school-escape/lint_glyphs.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

// The font reader is compiled once, in engine/render/stb_libraries.cpp.
#include <stb/stb_truetype.h>

namespace se {

struct GlyphSet::Face {
    // stbtt_InitFont keeps a pointer into these bytes rather than a copy, so they must stay
    // unchanged for as long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// Constructor and destructor are defined here because unique_ptr can delete a Face only where the
// type is complete.
GlyphSet::GlyphSet() = default;
GlyphSet::~GlyphSet() = default;

bool GlyphSet::open(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    auto face = std::make_unique<Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be read leaves no bytes; -1 then stands in for the offset, so that stb
    // never reads a header from an empty buffer.
    const int offset =
        face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        if (error) *error = "cannot read the font " + file.string();
        return false;
    }
    // Replaced only after the font has parsed, so a failed open keeps the earlier face and path.
    face_ = std::move(face);
    path_ = file;
    return true;
}

std::filesystem::path shippedFont() {
#ifdef SE_SHIPPED_FONT
    return SE_SHIPPED_FONT;
#else
    return {};
#endif
}

std::filesystem::path shippedChalkFont() {
#ifdef SE_SHIPPED_CHALK_FONT
    return SE_SHIPPED_CHALK_FONT;
#else
    return {};
#endif
}

std::filesystem::path shippedBoldFont() {
#ifdef SE_SHIPPED_BOLD_FONT
    return SE_SHIPPED_BOLD_FONT;
#else
    return {};
#endif
}

bool GlyphSet::has(char32_t c) const {
    // Glyph 0 is the font's missing-glyph box, which stb also returns for a character without a
    // mapping.
    return face_ && stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)) != 0;
}

namespace {

// Line breaks, spaces and the invisible joiners are laid out, not drawn.
bool drawn(char32_t c) {
    // The first comparison also drops control characters such as the line break; the last range is
    // the variation selectors.
    return c > U' ' && c != U'\u00A0' && c != U'\u200B' && c != U'\u200D' && c != U'\u3000' &&
           !(c >= U'\uFE00' && c <= U'\uFE0F');
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

int lintGlyphs(const std::vector<ShownString>& strings, const GlyphSet& face, std::ostream& out,
               const std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<std::string, std::string>> sources;  // file name, its text
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        sources.emplace_back(f.filename().string(), std::string(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()));
    }
    auto fileOf = [&](const std::string& text) {
        for (const auto& [name, body] : sources)
            if (body.find(text) != std::string::npos) return name + ": ";
        return std::string();
    };
    int problems = 0;
    for (const ShownString& s : strings) {
        // A repeated character is listed once: two U+2603 in a string give "U+2603", not the code
        // twice.
        std::string missing;
        for (char32_t c : codePoints(s.text))
            if (drawn(c) && !face.has(c) && missing.find(hex(c)) == std::string::npos)
                missing += (missing.empty() ? "" : ", ") + hex(c);
        if (missing.empty()) continue;
        out << "lint: " << fileOf(s.text) << s.where << ": \"" << s.text << "\" has characters "
            << face.path().filename().string() << " cannot draw (" << missing << ")\n";
        ++problems;
    }
    return problems;
}

}  // namespace se
