/*
 * Breaks UTF-8 text into lines against a width measure supplied by the caller. Text is cut at
 * newlines into paragraphs, each paragraph into units that must stay whole, and the units are then
 * joined greedily until the next one would pass the limit. Nothing is kept between calls, so the
 * result depends only on the arguments.
 */
#include "engine/render/text_layout.h"

#include <cstdint>

namespace se {

// The lead byte alone decides the length, and a byte that fits no lead pattern counts as one
// character. E3 80 81 gives 3 << 12 | 0 << 6 | 1 = 0x3001. A sequence cut off by the end of the
// string still moves i by its full length, so callers must compare i with the size using <, not
// !=.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    std::uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
    for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
    i += static_cast<std::size_t>(len);
    return cp;
}

namespace {

bool isWide(std::uint32_t cp) {
    // Kana, CJK ideographs and punctuation, full-width forms: each character may end a line.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool mustNotStartLine(std::uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0x3011:
        case 0xFF01:
        case 0xFF1F:
        case 0x30FC:
        case 0x3063:
        case 0x30C3:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x2026:
        case '!':
        case '?':
        case '.':
        case ',':
        case ')':
            return true;
        default:
            return false;
    }
}

bool mustNotEndLine(std::uint32_t cp) {
    switch (cp) {
        case '(':
        case '[':
        case 0x300C:
        case 0x300E:
        case 0xFF08:
        case 0x3010:
        case 0x201C:
        case 0x2018:
            return true;
        default:
            return false;
    }
}

// Splits a paragraph into units that may not be broken inside.
std::vector<std::string> units(const std::string& para) {
    std::vector<std::string> out;
    std::string cur;
    bool curWide = false;
    bool glued = false;  // the last character opens a bracket: the next one stays with it
    for (std::size_t i = 0; i < para.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = nextCodePoint(para, i);
        const std::string ch = para.substr(start, i - start);
        const bool opens = mustNotEndLine(cp);
        // With no unit open, as at the start of a paragraph or after a space, a closing mark has
        // nothing to join and is handled like any other character.
        if (glued || (mustNotStartLine(cp) && !cur.empty())) {
            cur += ch;
            // The unit takes the kind of the character after the bracket: in 「abc the unit turns
            // narrow at a, so b and c stay with it.
            if (glued) curWide = isWide(cp);
            glued = opens;
            continue;
        }
        if (isWide(cp)) {
            // A wide character closes the unit before it: 「あ、い」 becomes 「あ、 and い」.
            if (!cur.empty()) out.push_back(cur);
            cur = ch;
            curWide = true;
            glued = opens;
            continue;
        }
        if (curWide) {
            out.push_back(cur);
            cur.clear();
            curWide = false;
        }
        cur += ch;
        glued = opens;
        // The space stays at the end of its unit, so the units joined together give back the
        // paragraph.
        if (cp == ' ') {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::vector<std::string> breakLines(const std::string& text, int maxWidth,
                                    const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', from);
        const std::string para =
            text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            for (const std::string& u : units(para)) {
                const std::string candidate = line + u;
                // Measured without trailing spaces, so a space at the line's end cannot push a
                // word down. At one per character and a limit of 5, "ab cd ef" gives "ab cd" and
                // "ef".
                if (!line.empty() && measure(trimRight(candidate)) > maxWidth) {
                    lines.push_back(trimRight(line));
                    line = u;
                } else {
                    line = candidate;
                }
            }
            // Also reached for an empty paragraph, so blank lines survive and an empty text gives
            // one empty line.
            lines.push_back(trimRight(line));
        }
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    return lines;
}

}  // namespace se
