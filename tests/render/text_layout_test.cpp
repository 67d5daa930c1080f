// Line breaking of UI texts: Latin at spaces, Japanese between characters, never before a
// closing mark.

#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace se {
namespace {

// Ten pixels per character, whatever its width in bytes.
int measure(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n * 10;
}

struct Case {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

const Case kCases[] = {
    {"Latin breaks at spaces", "the red box is here", 100, {"the red", "box is", "here"}},
    {"Japanese breaks between any two characters",
     "あいうえおかきくけこ",
     50,
     {"あいうえお", "かきくけこ"}},
    {"a closing mark stays with the character before it",
     "あいうえ。かき",
     40,
     {"あいう", "え。かき"}},
    {"explicit line breaks are kept", "one\ntwo", 100, {"one", "two"}},
    {"a word wider than the line stands alone", "abcdefghijkl mn", 50, {"abcdefghijkl", "mn"}},
    {"no width means no wrapping", "the red box is here", 0, {"the red box is here"}},
    {"an opening bracket stays with what follows it", "ドア(左)の鍵", 40, {"ドア", "(左)の", "鍵"}},
    {"Latin inside Japanese stays whole", "鍵はABCの中", 40, {"鍵は", "ABCの", "中"}},
};

TEST(TextLayout, BreaksLinesWhereTheLanguageAllows) {
    for (const Case& c : kCases) EXPECT_EQ(breakLines(c.text, c.width, measure), c.lines) << c.what;
}

}  // namespace
}  // namespace se
