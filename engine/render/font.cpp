/*
 * Finds a usable font file and turns text into white images whose alpha is the glyphs' coverage,
 * using stb_truetype. Font::open tries the candidates in order until load accepts one; after that,
 * render breaks the text into lines, measures them and draws them. Measuring and drawing both go
 * through layLine, so the pen positions agree. stb's font info points into the file's bytes, so
 * data_ must stay open as long as info_ is used.
 */
#include "engine/render/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <system_error>

#ifndef SE_BUILT_FONT
#define SE_BUILT_FONT ""
#endif
#ifndef SE_BUILT_CHALK_FONT
#define SE_BUILT_CHALK_FONT ""
#endif
#ifndef SE_BUILT_BOLD_FONT
#define SE_BUILT_BOLD_FONT ""
#endif

namespace se {

// The order is the preference: the environment variable, then the build's font, then the system's.
// Paths are only listed here; open checks them.
std::vector<std::filesystem::path> fontCandidates() {
    std::vector<std::filesystem::path> out;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("SE_FONT"); env && *env) out.emplace_back(env);
    if (*SE_BUILT_FONT) out.emplace_back(SE_BUILT_FONT);
    for (const char* p : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
                          "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans.ttf"})
        out.emplace_back(p);
    return out;
}

// Ranked like fontCandidates, with its own variable and a single system path.
std::vector<std::filesystem::path> chalkFontCandidates() {
    std::vector<std::filesystem::path> out;
    if (const char* env = std::getenv("SE_CHALK_FONT"); env && *env) out.emplace_back(env);
    if (*SE_BUILT_CHALK_FONT) out.emplace_back(SE_BUILT_CHALK_FONT);
    out.emplace_back("/usr/share/fonts/truetype/yusei-magic/YuseiMagic-Regular.ttf");
    return out;
}

std::vector<std::filesystem::path> boldFontCandidates() {
    std::vector<std::filesystem::path> out;
    if (const char* env = std::getenv("SE_BOLD_FONT"); env && *env) out.emplace_back(env);
    if (*SE_BUILT_BOLD_FONT) out.emplace_back(SE_BUILT_BOLD_FONT);
    out.emplace_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    return out;
}

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::filesystem::path& path) {
    if (!data_.open(path)) return false;
    // A collection (.ttc) holds several faces; the first of Noto Sans CJK is the Japanese one.
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    // stb gives a negative offset for data it does not recognise, so that is tested before the
    // offset is used.
    if (offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
        data_.close();
        return false;
    }
    // Set only once stb has accepted the file: the other methods take a non-null info_ to mean
    // that a font is loaded.
    info_ = std::move(info);
    path_ = path;
    return true;
}

// `notice` may be null. It is written when no font loads, and also when one loads without kana, in
// which case the result is still true.
bool Font::open(std::string* notice) {
    std::error_code ec;
    for (const auto& p : fontCandidates()) {
        // A file that exists but is not a readable font is passed over for the next candidate.
        if (!std::filesystem::exists(p, ec) || !load(p)) continue;
        // The Japanese texts need a font that has kana.
        if (!hasGlyph(U'あ') && notice)
            *notice =
                "school-escape: the Japanese font (fonts-noto-cjk) is missing; Japanese texts may "
                "not show. Using " +
                p.string();
        return true;
    }
    if (notice)
        *notice =
            "school-escape: no font found (install fonts-noto-cjk or set SE_FONT); texts are not "
            "drawn";
    return false;
}

bool Font::hasGlyph(char32_t codepoint) const {
    // Glyph 0 is the font's mark for a missing character.
    return info_ && stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

// The pixel size is the size of the em, as the sizes of the content were chosen for.
float Font::scale(int px) const {
    // Sizes are held between 4 and 512, so asking for 2 draws at 4. info_ is not checked here;
    // callers do that first.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(std::clamp(px, 4, 512)));
}

int Font::lineHeight(int px) {
    // Without a font the size itself is returned, so a layout still gets a line height.
    if (!info_) return px;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    // stb's descent is negative below the baseline, so subtracting it adds: 880, -120 and a gap of
    // 0 in an em of 1000 make 20 pixels at size 20.
    return static_cast<int>(std::lround(static_cast<float>(ascent - descent + gap) * scale(px)));
}

namespace {

// Walks the glyphs of one line with their pen positions (in pixels, fractional).
template <class Visit>
float layLine(const stbtt_fontinfo& info, const std::string& s, float scale, Visit visit) {
    float x = 0;
    int previous = 0;
    // nextCodePoint moves i forward itself, so the loop has no step of its own.
    for (std::size_t i = 0; i < s.size();) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(nextCodePoint(s, i)));
        // Kerning needs a pair; glyph 0 stands for "none yet", so the line's first glyph gets
        // none.
        if (previous)
            x += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph));
        // The visitor gets the pen after kerning but before this glyph's advance, which is where
        // the glyph is drawn.
        visit(glyph, x);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        x += scale * static_cast<float>(advance);
        previous = glyph;
    }
    return x;
}

}  // namespace

int Font::width(const std::string& s, int px) {
    if (!info_ || s.empty()) return 0;
    // Rounded up, so a last fraction of a pixel still has room in the image.
    return static_cast<int>(std::ceil(layLine(*info_, s, scale(px), [](int, float) {})));
}

std::vector<std::string> Font::lines(const std::string& s, int px, int maxWidth) {
    // Breaks lines by the same width that render measures with.
    return breakLines(s, maxWidth, [&](const std::string& piece) { return width(piece, px); });
}

int Font::ascent(int px) const {
    if (!info_) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    // Rounded exactly as render rounds its baseline; drawWords relies on the two being equal.
    return static_cast<int>(std::lround(static_cast<float>(ascent) * scale(px)));
}

// The image is as wide as its widest line, not maxWidth. No font, an empty text or zero width
// gives an image of size 0, which callers can test for.
TextImage Font::render(const std::string& s, int px, int maxWidth, TextAlign align) {
    TextImage img;
    if (!info_ || s.empty()) return img;
    const auto ls = lines(s, px, maxWidth);
    const int skip = lineHeight(px);
    const float sc = scale(px);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
    const int baseline = static_cast<int>(std::lround(static_cast<float>(ascent) * sc));
    std::vector<int> widths;
    for (const auto& l : ls) {
        widths.push_back(width(l, px));
        img.width = std::max(img.width, widths.back());
    }
    img.height = skip * static_cast<int>(ls.size());
    if (img.width == 0 || img.height == 0) return TextImage{};

    // Coverage first, then white pixels with that alpha: the renderer tints them.
    std::vector<std::uint8_t> coverage(
        static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height), 0);
    std::vector<std::uint8_t> glyphPixels;
    for (std::size_t n = 0; n < ls.size(); ++n) {
        const int w = widths[n];
        // Lines are aligned within the widest one: beside a line of 100, a line of 60 starts at 20
        // when centred and at 40 when set right.
        const int dx = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? img.width - w
                                                   : (img.width - w) / 2;
        const int top = static_cast<int>(n) * skip;
        layLine(*info_, ls[n], sc, [&](int glyph, float x) {
            // The pen is split in two: at x = 10.3 stb rasterises the glyph shifted by 0.3, and
            // the whole 10 goes into `left`. Rounding the pen instead would make the letter
            // spacing uneven.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, sc, sc, shift, 0, &x0, &y0, &x1,
                                            &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A space has an advance but no pixels.
            if (gw <= 0 || gh <= 0) return;
            glyphPixels.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
            stbtt_MakeGlyphBitmapSubpixel(info_.get(), glyphPixels.data(), gw, gh, gw, sc, sc,
                                          shift, 0, glyph);
            const int left = dx + static_cast<int>(std::floor(x)) + x0;
            // y0 counts from the baseline and is negative above it.
            const int up = top + baseline + y0;
            for (int gy = 0; gy < gh; ++gy) {
                const int y = up + gy;
                // Ink can reach past the line's measured box, so every pixel is checked against
                // the image before it is written.
                if (y < 0 || y >= img.height) continue;
                for (int gx = 0; gx < gw; ++gx) {
                    const int xx = left + gx;
                    if (xx < 0 || xx >= img.width) continue;
                    auto& c =
                        coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                                 static_cast<std::size_t>(xx)];
                    // Neighbouring glyphs may touch: the darker ink wins.
                    c = std::max(
                        c, glyphPixels[static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw) +
                                       static_cast<std::size_t>(gx)]);
                }
            }
        });
    }
    img.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        img.rgba[i * 4 + 0] = img.rgba[i * 4 + 1] = img.rgba[i * 4 + 2] = 255;
        img.rgba[i * 4 + 3] = coverage[i];
    }
    return img;
}

}  // namespace se
