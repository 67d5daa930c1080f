#pragma once
// Breaking a text into lines that fit a width. Latin text breaks at spaces; Japanese has no
// spaces, so a line may break between any two of its characters, except before the closing marks
// that must stay with the character they follow (、。」 and the like). Kept apart from the font so
// the rule can be checked with any width measure.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace se {

// One code point of UTF-8 starting at s[i]; advances i past it.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i);

// Width in pixels of a piece of text, as the font measures it.
using MeasureText = std::function<int(const std::string& utf8)>;

// The lines of `utf8` (explicit line breaks kept) no wider than `maxWidth` where a break allows;
// a single unbreakable word wider than the limit stands on a line of its own. maxWidth <= 0: no
// wrapping.
std::vector<std::string> breakLines(const std::string& utf8, int maxWidth,
                                    const MeasureText& measure);

}  // namespace se
