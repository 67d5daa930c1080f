// The strings a player can be shown: read as code points, checked for internal names and for
// characters the game's face cannot draw.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/school-escape/lint_glyphs.h"
#include "apps/school-escape/lint_names.h"
#include "engine/content/loader.h"
#include "engine/render/font.h"

namespace se {
namespace {

content::SceneDef scene(const std::string& text) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("school.jsonc", {{"school.jsonc", text}}, diag);
    EXPECT_TRUE(def) << diag.text();
    return def ? *def : content::SceneDef{};
}

TEST(ShownStrings, CodePointsOfMixedAndBrokenText) {
    EXPECT_EQ(codePoints("a\xE2\x9C\x95\xE3\x81\x82"), U"a\u2715\u3042");
    EXPECT_EQ(codePoints("\xF0\x9F\x91\xBB"), U"\U0001F47B");
    // A cut-off sequence and a stray continuation byte each stand as one replacement.
    EXPECT_EQ(codePoints("x\xE3\x81"), U"x\uFFFD\uFFFD");
    EXPECT_EQ(codePoints("\x80y"), U"\uFFFDy");
}

TEST(ShownStrings, GathersEveryKindOfStringInBothLanguages) {
    const auto def = scene(R"({"scene": "School",
      "texts": {"ui.go": {"en": "Go", "ja": "進む"}},
      "materials": {"lamp": {"label": "7"}},
      "objects": [{"name": "Plate", "label": {"en": "Class plate", "ja": "学級札"},
                   "description": {"en": "It reads 5-1.", "ja": "5-1とある。"}},
                  {"name": "Note", "ui": {"kind": "text", "rect": [0, 0, 10, 10], "text": "Hello"}}]})");
    std::vector<std::string> where;
    for (const ShownString& s : shownStrings(def)) where.push_back(s.where + "=" + s.text);
    for (const char* expected : {"text \"ui.go\" (ja)=進む", "label of \"Plate\" (en)=Class plate",
                                 "description of \"Plate\" (ja)=5-1とある。",
                                 "text of \"Note\"=Hello", "mark of material \"lamp\"=7"})
        EXPECT_NE(std::find(where.begin(), where.end(), expected), where.end()) << expected;
}

TEST(ShownStrings, ChalkAndBoldWordsAreGatheredForTheirOwnFaceInBothLanguages) {
    const auto def = scene(R"({"scene": "School", "objects": [],
      "texts": {"b.title": {"en": "Ghost drill", "ja": "おばけ"}, "p.name": {"en": "Staff room"},
                "s.lock": {"en": "Locked", "ja": "施錠中"}},
      "sprites": {"board": {"file": "b.png", "words": [
        {"text": "b.title", "at": [0, 50], "face": "chalk"}, {"text": "p.name", "at": [0, 50]},
        {"text": "s.lock", "at": [0, 90], "face": "bold"}]}}})");
    struct Case {
        content::WordFace face;
        std::vector<std::string> gathered;
    };
    const Case cases[] = {
        {content::WordFace::Chalk,
         {"chalk word \"b.title\" on sprite \"board\" (en)=Ghost drill",
          "chalk word \"b.title\" on sprite \"board\" (ja)=おばけ"}},
        {content::WordFace::Bold,
         {"bold word \"s.lock\" on sprite \"board\" (en)=Locked",
          "bold word \"s.lock\" on sprite \"board\" (ja)=施錠中"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> where;
        for (const ShownString& s : wordsInFace(def, c.face))
            where.push_back(s.where + "=" + s.text);
        EXPECT_EQ(where, c.gathered);
    }
}

TEST(NameLint, InternalNamesAreObjectNamesWrittenAsIdentifiers) {
    const auto def = scene(R"({"scene": "School", "objects": [
      {"name": "StairsHit"}, {"name": "EnHole12"}, {"name": "UTan"}, {"name": "Do"},
      {"name": "Chalk box"}]})");
    struct Case {
        const char* words;
        bool internal;
    };
    for (const Case& c : {Case{"StairsHit", true}, Case{"EnHole12", true}, Case{"UTan", true},
                          Case{"Do", false},          // a word, even if an object is called so
                          Case{"Chalk box", false},   // words with a space
                          Case{"LandingHit", false},  // no such object
                          Case{"", false}})
        EXPECT_EQ(looksInternal(c.words, def), c.internal) << c.words;
    std::ostringstream out;
    EXPECT_EQ(lintNameStrings({{"label of \"X\" (en)", "StairsHit", "en"},
                               {"label of \"Y\" (en)", "The stairs", "en"}},
                              def, out),
              1);
    EXPECT_NE(out.str().find("label of \"X\" (en): \"StairsHit\" is an object's internal name"),
              std::string::npos)
        << out.str();
}

// The game's own face, where this machine has it: the marks it lacks are found, the kana and
// the digits it has are not.
TEST(GlyphLint, FindsTheMarksTheFaceCannotDraw) {
    GlyphSet face;
    std::error_code ec;
    for (const auto& candidate : fontCandidates())
        if (std::filesystem::exists(candidate, ec) &&
            candidate.filename().string().find("CJK") != std::string::npos &&
            face.open(candidate, nullptr))
            break;
    if (face.path().empty()) GTEST_SKIP() << "no Noto CJK face here";
    std::ostringstream out;
    const int problems = lintGlyphs({{"text \"ui.close\" (en)", "\u2715", "en"},
                                     {"label of \"Lock\" (ja)", "ダイヤル錠 5-1", "ja"},
                                     {"mark of material \"m\"", "\u2717 \u2717 \u223F", ""}},
                                    face, out);
    EXPECT_EQ(problems, 2) << out.str();
    EXPECT_NE(out.str().find("text \"ui.close\" (en): \"\u2715\" has characters"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("(U+2717, U+223F)"), std::string::npos) << out.str();
}

// The fonts the browser ships are cut to the characters of the content files as they were at
// build time: a text with a character the cut left out (one of a file the cut never saw, or
// written as a JSON escape, which the cut does not read) fails, naming the content file, the key
// and the character; texts of characters the cut kept pass. Every face: print, chalk, and bold,
// which is cut to the drawings' words only.
struct ShippedFace {
    const char* what;
    std::filesystem::path (*file)();
    const char* fileName;
    const char* kept;  // a text of characters the cut holds
};

class ShippedCut : public ::testing::TestWithParam<ShippedFace> {};

TEST_P(ShippedCut, ChecksTextsAgainstTheCutFont) {
    const ShippedFace& shipped = GetParam();
    GlyphSet face;
    std::string error;
    ASSERT_FALSE(shipped.file().empty())
        << "the lint is built without the shipped " << shipped.what;
    ASSERT_TRUE(face.open(shipped.file(), &error)) << error;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("se-glyph-lint-" + std::string(shipped.what) + "-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "ui_extra.jsonc";
    {
        std::ofstream(file)
            << "{\"texts\": {\"ui.gloom\": {\"en\": \"Gloom\", \"ja\": \"\u9B31\"}}}\n";
    }
    std::ostringstream out;
    const int problems = lintGlyphs({{"text \"ui.gloom\" (ja)", "\u9B31", "ja"},
                                     {"text \"ui.gloom\" (en)", "Gloom", "en"},
                                     {"text \"kept\" (ja)", shipped.kept, "ja"}},
                                    face, out, {file});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(problems, 1) << out.str();
    EXPECT_NE(out.str().find("lint: ui_extra.jsonc: text \"ui.gloom\" (ja): \"\u9B31\" has "
                             "characters " +
                             std::string(shipped.fileName) + " cannot draw (U+9B31)"),
              std::string::npos)
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(Faces, ShippedCut,
                         ::testing::Values(ShippedFace{"print", shippedFont, "school-font.otf",
                                                       "閉じる"},
                                           ShippedFace{"chalk", shippedChalkFont,
                                                       "school-chalk.ttf", "閉じる"},
                                           ShippedFace{"bold", shippedBoldFont, "school-bold.otf",
                                                       "職員室"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(GlyphLint, AFileThatIsNoFontIsRefused) {
    GlyphSet face;
    std::string error;
    EXPECT_FALSE(face.open("/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("cannot read the font"), std::string::npos);
    EXPECT_FALSE(face.has(U'a'));
}

}  // namespace
}  // namespace se
