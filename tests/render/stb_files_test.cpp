// Pictures and text through the stb libraries: a PNG reads back as written, a bad file is one
// clear error, and the font draws white ink whose extent is what it measures.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/render/font.h"
#include "engine/render/image.h"

namespace se {
namespace {

// The process id in the name keeps test runs going on at the same time out of each other's files.
// Nothing is created here; the caller writes the file and removes it.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("se-stb-") + std::to_string(::getpid()) + "-" + name);
}

TEST(Png, ReadsBackExactlyWhatWasWritten) {
    Image img(3, 2);
    // A 3 by 2 picture has 24 bytes, so the values run from 0 to 23 * 11 = 253: no two are alike
    // and none wraps. Swapped channels, flipped rows or a changed alpha would all show in the
    // comparison below.
    for (std::size_t i = 0; i < img.rgba.size(); ++i)
        img.rgba[i] = static_cast<std::uint8_t>(i * 11);
    const auto path = tempFile("round.png");
    std::string error;
    ASSERT_TRUE(savePng(path, img, &error)) << error;
    Image back;
    ASSERT_TRUE(loadPng(path, &back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove(path);
}

TEST(Png, BadFilesAreOneLineNamingTheFile) {
    const auto notPng = tempFile("text.png");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // loadPng opens the file.
    std::ofstream(notPng) << "not a picture";
    // This path is never created, so the loop covers a file that cannot be opened as well as one
    // that cannot be decoded.
    const auto missing = tempFile("missing.png");
    for (const auto& path : {notPng, missing}) {
        Image img;
        std::string error;
        EXPECT_FALSE(loadPng(path, &img, &error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    // The parent folders do not exist, which makes the write fail whatever the picture holds.
    EXPECT_FALSE(savePng(missing / "no-such-folder" / "x.png", Image(1, 1), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    std::filesystem::remove(notPng);
}

TEST(Font, DrawsWhiteInkAsWideAsItMeasures) {
    Font font;
    std::string notice;
    // A machine where no font opens skips the test with the notice as its reason, rather than
    // failing it.
    if (!font.open(&notice)) GTEST_SKIP() << notice;
    const TextImage img = font.render("Go home", 40, 0, TextAlign::Left);
    EXPECT_EQ(img.width, font.width("Go home", 40));
    EXPECT_EQ(img.height, font.lineHeight(40));
    EXPECT_GT(font.width("Go home", 40), font.width("Go", 40));
    EXPECT_GT(font.width("Go", 80), font.width("Go", 40));
    int inked = 0;
    // Each pixel is four bytes. The colour stays white even where nothing is drawn, and the alpha
    // byte alone carries the shape of the letters, so ink is counted from alpha above half.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        EXPECT_EQ(img.rgba[i], 255);
        if (img.rgba[i + 3] > 128) ++inked;
    }
    EXPECT_GT(inked, 50) << "the letters are drawn";
    // Two lines when the width allows only one word per line.
    EXPECT_EQ(font.render("Go home", 40, font.width("home", 40) + 1, TextAlign::Center).height,
              2 * font.lineHeight(40));
    // The font can open and still leave a notice, so the kana is expected exactly when there was
    // none.
    EXPECT_EQ(font.hasGlyph(U'あ'), notice.empty()) << "the Japanese font has kana";
}

}  // namespace
}  // namespace se
