/*
 * Lays out screenshots as a grid of equal cells and writes the captions under them. contactSheet
 * works out the full size first, then fills each cell from its index; titledSheet copies a
 * finished sheet into a taller image below a title. Both draw text through blendText, and without
 * a usable font they still return the pictures.
 */
#include "engine/render/contact_sheet.h"

#include <algorithm>

namespace se {

namespace {

constexpr int kGap = 12;
// The strip kept under each thumbnail; the caption starts 4 pixels into it.
constexpr int kCaption = 62;

// Light text onto the sheet, cut at `width` so a long caption never runs into its neighbour.
void blendText(Image& dst, const TextImage& t, int x, int y, int width) {
    for (int ty = 0; ty < t.height; ++ty)
        for (int tx = 0; tx < std::min(t.width, width); ++tx) {
            const int dx = x + tx, dy = y + ty;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const unsigned a =
                t.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(t.width) +
                        static_cast<std::size_t>(tx)) *
                           4 +
                       3];
            std::uint8_t* p = dst.at(dx, dy);
            // Moves each channel towards 235 by the text's alpha: over 32 with alpha 128 it gives
            // (32 * 127 + 235 * 128) / 255 = 133.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((p[c] * (255 - a) + 235 * a) / 255);
        }
}

}  // namespace

// `columns` must be at least 1, as it divides below.
Image contactSheet(const std::vector<SheetEntry>& entries, int columns, int thumbWidth,
                   Font& font) {
    // Cells are upright 9:16, so a width of 270 gives a height of 480.
    const int thumbHeight = thumbWidth * 16 / 9;
    const int count = static_cast<int>(entries.size());
    // Rounded up: 7 entries in 3 columns take (7 + 2) / 3 = 3 rows. An empty list still gets one
    // blank row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Image sheet(kGap + columns * (thumbWidth + kGap),
                kGap + rows * (thumbHeight + kCaption + kGap));
    fillRect(sheet, 0, 0, sheet.width, sheet.height, 0x202028ffu);
    for (int i = 0; i < count; ++i) {
        const int x = kGap + (i % columns) * (thumbWidth + kGap);
        const int y = kGap + (i / columns) * (thumbHeight + kCaption + kGap);
        const Image& src = entries[static_cast<std::size_t>(i)].image;
        // An entry without pixels leaves its cell blank but keeps its place and caption.
        if (src.width > 0) paste(sheet, scaledDown(src, thumbWidth, thumbHeight), x, y);
        if (font.available()) {
            const TextImage t = font.render(entries[static_cast<std::size_t>(i)].caption, 20,
                                            thumbWidth, TextAlign::Left);
            blendText(sheet, t, x, y + thumbHeight + 4, thumbWidth);
        }
    }
    return sheet;
}

Image titledSheet(const std::string& title, const Image& sheet, int titleSize, Font& font) {
    const TextImage t = font.available()
                            ? font.render(title, titleSize, sheet.width - 2 * kGap, TextAlign::Left)
                            : TextImage{};
    // With no title drawn the band is 0 and the result has the sheet's own size.
    const int band = t.height > 0 ? t.height + 2 * kGap : 0;
    Image out(sheet.width, sheet.height + band);
    fillRect(out, 0, 0, out.width, out.height, 0x202028ffu);
    paste(out, sheet, 0, band);
    if (band > 0) blendText(out, t, kGap, kGap, out.width - 2 * kGap);
    return out;
}

}  // namespace se
