#pragma once
// Every string of the content that a player can be shown, in each language, with where it is
// written: texts, the names and descriptions of objects, the literal words of screen elements and
// the marks drawn on materials and sprites. The name and glyph lints read them from here.

#include <string>
#include <vector>

#include "engine/content/scene_def.h"

namespace se {

struct ShownString {
    std::string where;  // "text \"ui.close\" (ja)", "label of \"Chalk\" (en)"
    std::string text;
    std::string language;  // "en", "ja", or "" for a mark shown in both
};

std::vector<ShownString> shownStrings(const content::SceneDef& def);
// The words the drawings write in one face, chalk or bold (which they also are among
// `shownStrings`, drawn there by the print face wherever that face is missing).
std::vector<ShownString> wordsInFace(const content::SceneDef& def, content::WordFace face);

// The code points of a UTF-8 string; a malformed byte stands as U+FFFD.
std::u32string codePoints(const std::string& utf8);

}  // namespace se
