// Which hint the list gives: the one of the first milestone still missing.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

const std::string kSelectionScene =
    test::sceneText(R"({"name": "GameManager", "behaviours": [{"type": "Item"}]})");

// The milestones of the hint list in the order the player meets them.
const char* kListed[] = {"doesHaveHandle", "doesHaveHandleOn", "doesHaveBuhinOn",  "doesHaveRed",
                         "doesHaveHead",   "doesHaveHammer",   "doesHaveHammerOn", "doesHaveNankin",
                         "doesHaveNend",   "doesHaveNendOn",   "doesHaveHandOn",   "doesHaveSouti",
                         "doesHaveEn",     "doesHaveKenban",   "doesHaveKey",      "doesHaveKeyOn",
                         "doesHaveHouOn",  "doesHaveHasaHimo", "doesHaveHouH",     "doesHaveGaku",
                         "doesHaveBuhinB", "doesHaveBuhinBOn", "doesHaveSoutiR",   "doesHaveHagasi",
                         "doesHaveMegane", "doesHaveJya",      "doesHaveJyaOn",    "doesHaveWZou",
                         "doesHaveWZouOn", "doesHaveNomi",     "doesHaveNomiOn"};
constexpr int kListedCount = 31;
static_assert(std::size(kListed) == kListedCount);

// Milestones that play no part in the choice.
const char* kUnlisted[] = {"doesHaveChoke", "doesHaveBuhin", "doesHaveHandleT", "doesHaveHou",
                           "doesHaveHasa",  "doesHaveHimo",  "doesHaveSoul",    "doesHaveHasaHuku",
                           "doesHaveZou",   "doesHaveSoutiB"};

class HintChoice : public ::testing::Test {
  protected:
    HintChoice() { f.frames(1); }
    test::Fixture f{kSelectionScene};
    Item& item() { return f.behaviour<Item>(); }
    void set(const char* flag, bool on) {
        const ValueEntry* v = item().registry().findValue(flag);
        ASSERT_TRUE(v && v->kind == ValueKind::Bool) << flag;
        *static_cast<bool*>(v->target) = on;
    }
    std::string hint() {
        f.call("Item.PushButtonHint");
        return f.obj("text").text();
    }
    static std::string key(int row) { return "hint." + std::to_string(row); }
};

TEST_F(HintChoice, ANewGameGetsTheFirstHintThoughTheChalkCanBeTakenFirst) {
    EXPECT_EQ(hint(), "hint.1");
    set("doesHaveChoke", true);
    EXPECT_EQ(hint(), "hint.1");
    EXPECT_TRUE(f.takeSounds().empty());
}

TEST_F(HintChoice, RowByRowTheFirstMissingMilestoneChoosesAndOthersDoNotCount) {
    for (const char* u : kUnlisted) set(u, true);
    // Reached in order: every milestone before row n, so row n is the first missing one.
    for (int n = 1; n <= kListedCount + 1; ++n) {
        for (int m = 0; m < kListedCount; ++m) set(kListed[m], m < n - 1);
        EXPECT_EQ(hint(), key(n)) << "with the milestones before "
                                  << kListed[std::min(n, kListedCount) - 1];
    }
    // Missing only one: that one chooses, whatever follows it.
    for (int n = 1; n <= kListedCount; ++n) {
        for (int m = 0; m < kListedCount; ++m) set(kListed[m], m != n - 1);
        EXPECT_EQ(hint(), key(n)) << "missing only " << kListed[n - 1];
    }
}

TEST_F(HintChoice, CarvingTheLogGivesTheLastHintAtOnce) {
    for (int m = 0; m < kListedCount - 1; ++m) set(kListed[m], true);
    EXPECT_EQ(hint(), "hint.31");
    set("doesHaveNomiS", true);
    f.call("Item.PushButtonNomiOn");
    EXPECT_EQ(hint(), "hint.32") << "the wrestler is not out yet, but the log is carved";
}

}  // namespace
}  // namespace se
