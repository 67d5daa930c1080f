// A label is found as it was printed, whatever the keyboard made of it.

#include <gtest/gtest.h>

#include "apps/school-escape/typed_words.h"

namespace se {
namespace {

TEST(TypedWords, FoldsCaseAccentsAndFullWidthForms) {
    struct Case {
        const char* typed;
        const char* folded;
    };
    const Case cases[] = {
        {"Go On", "go on"},
        {"CAFÉ", "cafe"},
        {"café", "cafe"},
        {"cafe\xCC\x81", "cafe"},  // e and a combining acute
        {"Straße", "strasse"},
        {"\xEF\xBC\x93", "3"},                                         // full-width 3
        {"\xEF\xBC\xB2\xEF\xBD\x8F\xEF\xBD\x8F\xEF\xBD\x8D", "room"},  // full-width Room
        {"a\xE3\x80\x80"
         "b",
         "a b"},                 // ideographic space
        {"黒板", "黒板"},        // kanji kept
        {"ドア", "ドア"},        // kana kept
        {"2×3", "2×3"},          // a sign is not a letter
        {"bad\xC3", "bad\xC3"},  // a cut-off character kept as bytes
        {"\xFF"
         "A",
         "\xFF"
         "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(foldedForMatching(c.typed), c.folded) << c.typed;
}

}  // namespace
}  // namespace se
