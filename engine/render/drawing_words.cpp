/*
 * Looks up each word's text in the chosen language, picks a face and a size that fits, renders it
 * and blends it into the picture at its anchor. Font::render supplies only coverage; the colour
 * comes from the word. Words that cannot be drawn are skipped one by one, so the others still
 * appear.
 */
#include "engine/render/drawing_words.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label_text.h"

namespace se {

namespace {

// `under` runs from 0 to 255 but `over` from 0 to 1: under 100, over 1 and alpha 0.5 give 50 +
// 127.5, rounded to 178.
std::uint8_t mix(std::uint8_t under, float over, float alpha) {
    const float v = static_cast<float>(under) * (1 - alpha) + over * 255.0f * alpha;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

void drawWords(Image& picture, const std::vector<content::DrawingWord>& words,
               const content::SceneDef& def, const std::string& language, WordFonts fonts) {
    for (const auto& w : words) {
        auto entry = def.texts.find(w.text);
        // A key the content's texts lack draws nothing.
        if (entry == def.texts.end()) continue;
        const std::string& text = chosenLabel(entry->second, language);
        Font& face = w.face == content::WordFace::Chalk  ? fonts.chalk
                     : w.face == content::WordFace::Bold ? fonts.bold
                                                         : fonts.print;
        Font& font = face.available() ? face : fonts.print;
        if (!font.available() || text.empty()) continue;
        // A translation longer than the room the drawing leaves is set smaller, never cut.
        int size = w.size;
        while (w.width > 0 && size > 8 && font.width(text, size) > w.width) size = size * 15 / 16;
        // Shrinking runs in whole pixels, 40, 37, 34 and so on, and stops at 8 whatever the width.
        const TextImage img = font.render(text, size, 0, TextAlign::Left);
        // w.x is the word's left edge, middle or right edge, depending on its alignment.
        const int left = static_cast<int>(std::lround(w.x)) -
                         (w.align == content::WordAlign::Center  ? img.width / 2
                          : w.align == content::WordAlign::Right ? img.width
                                                                 : 0);
        // w.y is the baseline of the first line. Font::render puts that baseline ascent(size)
        // below the image's top, so words of different sizes at one w.y line up.
        const int top = static_cast<int>(std::lround(w.y)) - font.ascent(size);
        for (int y = 0; y < img.height; ++y) {
            const int py = top + y;
            if (py < 0 || py >= picture.height) continue;
            for (int x = 0; x < img.width; ++x) {
                const int px = left + x;
                if (px < 0 || px >= picture.width) continue;
                const float a =
                    w.color.a *
                    static_cast<float>(img.rgba[(static_cast<std::size_t>(y) *
                                                     static_cast<std::size_t>(img.width) +
                                                 static_cast<std::size_t>(x)) *
                                                    4 +
                                                3]) /
                    255.0f;
                if (a <= 0) continue;
                std::uint8_t* p = picture.at(px, py);
                p[0] = mix(p[0], w.color.r, a);
                p[1] = mix(p[1], w.color.g, a);
                p[2] = mix(p[2], w.color.b, a);
                // Alpha is blended towards full, so a word also shows where the drawing is
                // transparent.
                p[3] = mix(p[3], 1.0f, a);
            }
        }
    }
}

}  // namespace se
