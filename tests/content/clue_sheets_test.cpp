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

}  // namespace
}  // namespace se
