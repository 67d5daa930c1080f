// The lock sheets for newcomers: every view they name is one the screenshot tour takes, and a
// sheet holds each named picture, in order, under the lock's name and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "apps/school-escape/clue_sheets.h"
#include "apps/school-escape/school_navigation.h"
#include "apps/school-escape/tour_close_ups.h"
#include "engine/content/loader.h"

namespace se {
namespace {

TEST(ClueSheets, NameOnlyViewsTheTourTakes) {
    content::Diagnostics diag;
    const auto def = content::loadScene(SE_CONTENT_ROOT, diag);
    ASSERT_TRUE(def) << diag.text();
    std::set<std::string> views;
    const NavigationTree tree = navigationOf(*def);
    for (const NavEdge& e : tree.edges()) views.insert(std::string(e.viewpoint));
    // A close-up or a moment is named by its own shot, beside the viewpoints it is taken from;
    // a moment waits for an object of the scene, which must be there.
    std::set<std::string> closeUps;
    for (const CloseUp& c : kCloseUps) closeUps.insert(c.shot);
    for (const Moment& m : kMoments) {
        closeUps.insert(m.shot);
        EXPECT_TRUE(views.count(m.viewpoint)) << m.shot;
        EXPECT_TRUE(std::any_of(def->objects.begin(), def->objects.end(),
                                [&](const auto& o) { return o.name == m.live; }))
            << m.shot << " waits for " << m.live;
    }
    // What the tour stages for a viewpoint must be there to stage.
    for (const StagedObject& s : kStagedObjects) {
        EXPECT_TRUE(views.count(s.viewpoint)) << s.viewpoint;
        EXPECT_TRUE(std::any_of(def->objects.begin(), def->objects.end(),
                                [&](const auto& o) { return o.name == s.object; }))
            << s.viewpoint << " stages " << s.object;
    }
    std::set<std::string> files;
    for (const auto& row : clueSheetRows()) {
        EXPECT_TRUE(files.insert(row.file).second) << row.file << " twice";
        EXPECT_FALSE(row.views.empty()) << row.file;
        for (const char* v : row.views)
            EXPECT_TRUE(views.count(std::string("PushButton") + v) || closeUps.count(v))
                << row.file << ": " << v;
    }
}

Image solid(std::uint8_t red) {
    Image img(90, 160);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = red, img.rgba[i + 1] = 0, img.rgba[i + 2] = 0, img.rgba[i + 3] = 255;
    return img;
}

bool holdsRed(const Image& img, std::uint8_t red) {
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i] == red && img.rgba[i + 1] == 0) return true;
    return false;
}

TEST(ClueSheets, ASheetHoldsItsViewsUnderTheLocksNameAndTellsWhatIsMissing) {
    Font font;
    std::string notice;
    font.open(&notice);
    const ClueSheetRow row{"x", "The safe", "金庫", {"Kinko", "StepTree", "Nowhere"}};
    const std::vector<SheetEntry> pictures = {
        {"Kinko", solid(200)}, {"StepTree", solid(150)}, {"Test", solid(100)}};
    std::vector<std::string> missing;
    const Image sheet = clueSheet(row, pictures, "en", font, &missing);
    EXPECT_EQ(missing, std::vector<std::string>{"Nowhere"});
    EXPECT_TRUE(holdsRed(sheet, 200));
    EXPECT_TRUE(holdsRed(sheet, 150));
    EXPECT_FALSE(holdsRed(sheet, 100)) << "a picture the row does not name stays off the sheet";
    const Image untitled = contactSheet({{"", solid(200)}, {"", solid(150)}}, 2, 90, font);
    EXPECT_EQ(sheet.width, untitled.width);
    if (font.available()) {
        EXPECT_GT(sheet.height, untitled.height) << "the lock's name stands above the views";
        EXPECT_NE(clueSheet(row, pictures, "ja", font, nullptr).rgba, sheet.rgba);
    }
}

TEST(ClueSheets, AMomentsStillStandsUnderItsNumber) {
    Font font;
    std::string notice;
    if (!font.open(&notice)) GTEST_SKIP() << "no font here: " << notice;
    const Moment& first = kMoments[0];
    const ClueSheetRow moment{"x", "The safe", "金庫", {first.shot}};
    const ClueSheetRow view{"x", "The safe", "金庫", {"StepTree"}};
    const Image sheet = clueSheet(moment, {{first.shot, solid(200)}}, "en", font, nullptr);
    const Image plain = clueSheet(view, {{"StepTree", solid(200)}}, "en", font, nullptr);
    EXPECT_NE(sheet.rgba, plain.rgba) << "the number is drawn with the still";
    EXPECT_TRUE(holdsRed(sheet, 200));
}

// Rows of the sheet where a picture of the given red appears, top and bottom.
std::pair<int, int> rowsOf(const Image& img, std::uint8_t red) {
    int top = img.height, bottom = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y)[0] == red && img.at(x, y)[1] == 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

// A sequence told by moments (the falling sprigs) is read as one strip: all its stills in one
// row, the first at the row's start, whatever views stand before it.
TEST(ClueSheets, TheStillsOfASequenceFillARowOfTheirOwn) {
    Font font;
    std::string notice;
    font.open(&notice);
    ASSERT_GE(std::size(kMoments), 4u) << "the case needs a sequence longer than a row of views";
    ClueSheetRow row{"x", "The safe", "金庫", {"Kinko"}};
    std::vector<SheetEntry> pictures = {{"Kinko", solid(200)}};
    for (const Moment& m : kMoments) {
        row.views.push_back(m.shot);
        pictures.push_back({m.shot, solid(m.shot == kMoments[0].shot ? 150 : 100)});
    }
    const Image sheet = clueSheet(row, pictures, "en", font, nullptr);
    std::vector<SheetEntry> strip(std::size(kMoments), SheetEntry{"", solid(100)});
    EXPECT_EQ(sheet.width, contactSheet(strip, static_cast<int>(strip.size()), 90, font).width)
        << "as many columns as stills";
    const auto [viewTop, viewBottom] = rowsOf(sheet, 200);
    const auto [firstTop, firstBottom] = rowsOf(sheet, 150);
    ASSERT_GE(viewBottom, 0);
    ASSERT_GE(firstBottom, 0);
    EXPECT_GT(firstTop, viewBottom) << "the first still begins a new row";
    for (int y = firstTop; y <= firstBottom; ++y)
        for (int x = 0; x < sheet.width / static_cast<int>(strip.size()); ++x)
            if (sheet.at(x, y)[0] == 150) return;  // the first still opens the row
    ADD_FAILURE() << "the first still is not in the row's first column";
}

}  // namespace
}  // namespace se
