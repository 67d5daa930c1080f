// The shipped hint texts: one for every row of the hint list, in both languages.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "game/hints/hint_table.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Loads the shipped hints.jsonc into a scene through its include and compares the texts both ways
// with the keys of kHints and kLastHint. A file that cannot be opened gives an empty string here,
// not an error, so it only shows up later in the test.
std::string readHints() {
    std::ifstream in(std::string(SE_CONTENT_DIR) + "/hints.jsonc");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HintTexts, EveryHintOfTheListHasItsTextInEnglishAndJapanese) {
    test::Fixture f({{"scene.jsonc", test::sceneText("", R"("include": ["hints.jsonc"],)")},
                     {"hints.jsonc", readHints()}},
                    "scene.jsonc");
    ASSERT_TRUE(f.ok());
    const auto& texts = f.rt().def().texts;
    std::set<std::string> used;
    for (const HintRow& row : kHints) used.insert(row.text);
    used.insert(kLastHint);
    // The set merges equal keys, so two rows sharing one text would leave it short of this count.
    EXPECT_EQ(used.size(), kHints.size() + 1) << "each hint has a text of its own";
    for (const std::string& key : used) {
        auto it = texts.find(key);
        // Must be an ASSERT: the lines below dereference the iterator.
        ASSERT_NE(it, texts.end()) << key;
        EXPECT_FALSE(it->second.en.empty()) << key;
        EXPECT_FALSE(it->second.ja.empty()) << key;
        EXPECT_NE(it->second.en, it->second.ja) << key;
    }
    for (const auto& [key, text] : texts)
        EXPECT_TRUE(used.count(key)) << key << " is no hint of the list";
}

}  // namespace
}  // namespace se
