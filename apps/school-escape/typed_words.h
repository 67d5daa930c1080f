#pragma once
// What a player types, made comparable with what the game prints: a label is found however it
// was typed, in any case, with or without its accents ("Cafe" finds "Café"), and with the
// full-width letters, digits and space a Japanese keyboard gives ("３" picks the third entry).

#include <string>
#include <string_view>

namespace se {

// Lower-case ASCII with accents dropped and full-width forms made narrow; every other character
// (kana, kanji, punctuation) is kept as it is, and so is a byte that is not valid UTF-8.
std::string foldedForMatching(std::string_view utf8);

}  // namespace se
