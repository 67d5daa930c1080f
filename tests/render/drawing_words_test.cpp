// Words on drawings: read from a sprite's "words" with every problem named by its line, and
// written into the picture in the player's language, where the drawing says, in the word's colour.

#include <gtest/gtest.h>

#include "engine/content/loader.h"
#include "engine/render/drawing_words.h"

namespace se {
namespace {

// Splices `words` into the "words" list of the one sprite, "board", so the caller passes whole
// JSON objects and no brackets around them. "board.title" is the only text defined here; a word
// that asks for another key has nothing to find. A failed load returns an empty optional and
// leaves the reasons in `diag`.
std::optional<content::SceneDef> loadWords(const std::string& words, content::Diagnostics& diag) {
    return content::loadSceneFromText("root.jsonc",
                                      {{"root.jsonc", R"({"scene": "S", "objects": [],
          "texts": {"board.title": {"en": "Ghost drill", "ja": "おばけ"}},
          "sprites": {"board": {"file": "art/board.png", "words": [)" +
                                                          words + "]}}}"}},
                                      diag);
}

TEST(DrawingWordsContent, AreReadWithTheirPlaceFaceAndColour) {
    content::Diagnostics diag;
    auto def = loadWords(R"({"text": "board.title", "at": [300, 90], "size": 70, "width": 560,
                        "face": "chalk", "align": "center", "color": [0.9, 0.9, 0.8]})",
                         diag);
    ASSERT_TRUE(def) << diag.text();
    const auto& w = def->sprites[0].words.at(0);
    EXPECT_EQ(w.text, "board.title");
    EXPECT_FLOAT_EQ(w.x, 300);
    EXPECT_FLOAT_EQ(w.y, 90);
    EXPECT_EQ(w.size, 70);
    EXPECT_EQ(w.width, 560);
    EXPECT_EQ(w.face, content::WordFace::Chalk);
    EXPECT_EQ(w.align, content::WordAlign::Center);
    EXPECT_FLOAT_EQ(w.color.b, 0.8f);
}

// `words` is one word object as JSON; `message` need only be a part of the diagnostics, so the
// wording around it can change freely.
struct BadWords {
    const char* words;
    const char* message;
};

// Each entry is a valid word but for one fault, so the expected message can only come from that
// fault. The size of 2, for instance, lies just under the lower limit of 4.
const BadWords kBadWords[] = {
    {R"({"text": "board.subtitle", "at": [0, 0]})",
     "text \"board.subtitle\" not found, written on sprite \"board\""},
    {R"({"at": [0, 0]})", "needs a \"text\""},
    {R"({"text": "board.title"})", "needs \"at\""},
    {R"({"text": "board.title", "at": [0]})", "must be [x, y] in pixels"},
    {R"({"text": "board.title", "at": [0, 0], "face": "gothic"})", "unknown face \"gothic\""},
    {R"({"text": "board.title", "at": [0, 0], "align": "justify"})", "unknown align \"justify\""},
    {R"({"text": "board.title", "at": [0, 0], "size": 2})", "must be 4 to 1024 pixels"},
    {R"({"text": "board.title", "at": [0, 0], "font": "x"})", "unknown key \"font\""},
};

class BadDrawingWords : public ::testing::TestWithParam<BadWords> {};

TEST_P(BadDrawingWords, AreReportedWithTheirLine) {
    content::Diagnostics diag;
    EXPECT_FALSE(loadWords(GetParam().words, diag));
    EXPECT_NE(diag.text().find(GetParam().message), std::string::npos) << diag.text();
    // Stops the test here when nothing was reported, since the next line reads the first entry of
    // the list.
    ASSERT_FALSE(diag.empty());
    EXPECT_GT(diag.list()[0].line, 0);
}

// GoogleTest wants unique names of letters, digits and underscores, which the JSON of a case
// cannot give, so the index names it: case0, case1 and so on. Inserting an entry renames those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, BadDrawingWords, ::testing::ValuesIn(kBadWords),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The inked columns of a picture: where any pixel differs from the white it started as.
struct Ink {
    // The bounds start inside out, so the first inked pixel sets all four. A picture with no ink
    // keeps `right` at -1, which is how the tests recognise an empty one.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool red = false;  // some ink is mostly red, as the word's colour asks
};

Ink inkOf(const Image& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            // The word's colour (0.9, 0.1, 0.1) is about 230, 26, 26 in bytes, which passes. An
            // edge pixel half blended with white has a green of about 140 and does not count,
            // though it still widens the bounds.
            ink.red = ink.red || (p[0] > 200 && p[1] < 120 && p[2] < 120);
        }
    return ink;
}

class WordsOnAPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string notice;
        // A skip in SetUp also keeps the test body from running, so no test draws with a closed
        // print face.
        if (!print.open(&notice)) GTEST_SKIP() << "no font here: " << notice;
        def.texts["sign"] = {"Locked from outside", "外から施錠中"};
        word.text = "sign";
        word.x = 200;
        word.y = 60;
        word.size = 40;
        word.align = content::WordAlign::Center;
        word.color = {0.9f, 0.1f, 0.1f, 1};
    }
    // Draws one word on a fresh 400 by 100 picture. The word is a parameter, not the fixture's
    // own, so a test can compare a changed copy with the original.
    Image written(const std::string& language, const content::DrawingWord& w) {
        Image img(400, 100);
        // inkOf takes anything but pure white as ink, so the picture must start with every byte at
        // 255.
        std::fill(img.rgba.begin(), img.rgba.end(), std::uint8_t{255});
        drawWords(img, {w}, def, language, {print, bold, chalk});
        return img;
    }
    Font print, bold,
        chalk;  // bold and chalk left closed unless a test opens them: print sets them
    content::SceneDef def;
    content::DrawingWord word;
};

TEST_F(WordsOnAPicture, StandOnTheirBaselineCentredInTheirColour) {
    const Ink ink = inkOf(written("en", word));
    ASSERT_GE(ink.right, 0) << "nothing was written";
    EXPECT_TRUE(ink.red);
    // With the baseline at 60 and a size of 40, ink may reach from row 20 down to row 73 (40 / 3
    // is 13 in whole numbers).
    EXPECT_LE(ink.bottom, 60 + 40 / 3) << "only descenders reach below the baseline";
    EXPECT_GE(ink.top, 60 - 40);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 4);
}

TEST_F(WordsOnAPicture, EachLanguageWritesItsOwnWords) {
    EXPECT_NE(written("en", word).rgba, written("ja", word).rgba);
    word.face = content::WordFace::Chalk;
    EXPECT_EQ(written("ja", word).rgba, written("ja",
                                                [&] {
                                                    auto w = word;
                                                    w.face = content::WordFace::Print;
                                                    return w;
                                                }())
                                            .rgba)
        << "with no chalk face, chalk words are set in print";
}

// How much ink a picture holds: the sum of how far each pixel is from white.
long inkAmount(const Image& img) {
    long sum = 0;
    // Green is measured because the word's colour has little of it: a fully covered pixel adds
    // about 229, where red would add only about 25.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) sum += 255 - img.rgba[i + 1];
    return sum;
}

TEST_F(WordsOnAPicture, BoldWordsAreSetInTheBoldFaceWhereItIsThere) {
    const auto boldWord = [&] {
        auto w = word;
        w.face = content::WordFace::Bold;
        return w;
    }();
    // Must come before the bold face is opened below, as it checks the fallback to print.
    EXPECT_EQ(written("ja", boldWord).rgba, written("ja", word).rgba)
        << "with no bold face, bold words are set in print";
    for (const auto& path : boldFontCandidates())
        if (bold.openFile(path)) break;
    if (!bold.available()) GTEST_SKIP() << "no bold face here";
    for (const char* language : {"en", "ja"})
        EXPECT_GT(inkAmount(written(language, boldWord)),
                  inkAmount(written(language, word)) * 11 / 10)
            << language << ": bold strokes are heavier than print";
}

TEST_F(WordsOnAPicture, ALongTranslationShrinksToItsWidth) {
    word.size = 80;
    const Ink wide = inkOf(written("en", word));
    word.width = 200;
    const Ink fitted = inkOf(written("en", word));
    // Shows that the unfitted word really is wider than 200, without which the next check would
    // prove nothing.
    EXPECT_GT(wide.right - wide.left, 200);
    EXPECT_LE(fitted.right - fitted.left, 200);
    EXPECT_GT(fitted.right - fitted.left, 120) << "set smaller only as far as it needs";
}

TEST_F(WordsOnAPicture, AWordPastTheEdgeOrWithNoTextLeavesThePictureWhole) {
    word.x = -5000;
    EXPECT_LT(inkOf(written("en", word)).right, 0);
    // Back in the middle of the picture, so that only the missing text can keep it white.
    word.x = 200;
    word.text = "missing";
    EXPECT_LT(inkOf(written("en", word)).right, 0);
}

}  // namespace
}  // namespace se
