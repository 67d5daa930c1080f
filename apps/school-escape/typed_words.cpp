/*
 * Folds text one UTF-8 character at a time: foldedForMatching asks decode for the code point at
 * the current byte, picks the replacement by range, and moves on by the length decode returned.
 * Where decode fails, one byte is copied and the walk resumes at the next, so bad input cannot
 * stall it.
 */
#include "apps/school-escape/typed_words.h"

#include <cstdint>
#include <optional>

namespace se {

namespace {

// U+00C0 to U+00FF, as a player who types no accents writes them; empty where the character is
// not a letter (x and the division sign), which is kept.
constexpr const char* kLatin1[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

struct Decoded {
    std::uint32_t code;
    std::size_t length;
};

// Needs i < s.size(), since the lead byte is read before any length check. Returns nothing for a
// stray continuation byte or a sequence cut short by the end of the string.
std::optional<Decoded> decode(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t n = b < 0x80           ? 1
                    : (b >> 5) == 0x6  ? 2
                    : (b >> 4) == 0xE  ? 3
                    : (b >> 3) == 0x1E ? 4
                                       : 0;
    if (n == 0 || i + n > s.size()) return std::nullopt;
    // The mask strips the length bits of the lead byte. For C3 89, 0xC3 & 0x1F gives 3, then (3 <<
    // 6) | 9 gives 0xC9, É, which the table turns into "e".
    std::uint32_t code = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    return Decoded{code, n};
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string foldedForMatching(std::string_view s) {
    std::string out;
    // Enough for the whole result, as no replacement is longer in bytes than its source: ß takes
    // two bytes and becomes "ss".
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto d = decode(s, i);
        if (!d) {
            out += s[i++];
            continue;
        }
        const std::uint32_t c = d->code;
        if (c < 0x80)
            out += lowerAscii(static_cast<char>(c));
        else if (c >= 0xC0 && c <= 0xFF && *kLatin1[c - 0xC0])
            out += kLatin1[c - 0xC0];
        else if (c >= 0x300 && c <= 0x36F)
            ;  // a combining accent typed after its letter
        else if (c >= 0xFF01 && c <= 0xFF5E)
            out += lowerAscii(static_cast<char>(c - 0xFF01 + 0x21));
        else if (c == 0x3000)
            out += ' ';
        else
            out.append(s.substr(i, d->length));
        i += d->length;
    }
    return out;
}

}  // namespace se
