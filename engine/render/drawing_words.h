#pragma once
// Words on the School's drawings, written into their pictures when the scene loads: each word a
// key of the content's texts, set in the player's language with the game's fonts (print, or the
// chalk face for blackboards and handwriting), so a language switch redraws them and every one
// of them is a text the glyph lint checks.

#include <string>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/render/font.h"
#include "engine/render/image.h"

namespace se {

// The faces words are set in; `bold` and `chalk` may be closed, in which case print draws their
// words too.
struct WordFonts {
    Font& print;
    Font& bold;
    Font& chalk;
};

// Draws each word over `picture` (alpha-blended, in the word's colour) in `language`.
void drawWords(Image& picture, const std::vector<content::DrawingWord>& words,
               const content::SceneDef& def, const std::string& language, WordFonts fonts);

}  // namespace se
