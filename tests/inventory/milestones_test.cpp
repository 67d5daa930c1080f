// The hint gate, and the selection every use needs.

#include <gtest/gtest.h>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;

TEST(HintGate, ClosedByExactlyTheStepsThatReachANewStage) {
    for (const test::Milestone& m : test::milestones()) {
        SCOPED_TRACE(m.label);
        // A fresh scene for each row keeps flags and pending steps of one row out of the next.
        ItemScene s;
        m.setup(s);
        // Opens the gate after the setup, which may have closed it, so a 0 at the end can come
        // only from the row's own operation.
        s.item().i = 1;
        s.call(test::operationOf(m));
        s.f.wait(m.settle);
        EXPECT_EQ(s.item().i.get(), m.resetsHint ? 0 : 1);
    }
}

TEST(HintGate, TheClayHandAndTheFallenScissorsLeaveItOpen) {
    // The clay hand and the scissors arrive by delayed steps that do not close the gate again.
    struct Case {
        const char* label;
        std::function<void(ItemScene&)> setup;
        const char* op;
        double settle;
    };
    using namespace test::milestone_setup;
    const Case cases[] = {
        {"clay hand", holding("Nend"), "PushButtonNendOn", 2.5},
        {"scissors", holding("Hou"), "PushButtonHouOn", 2},
        {"wet rag", holding("Zou"), "PushButtonZouOn", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ItemScene s;
        c.setup(s);
        s.call(c.op);
        // Lets the immediate part of the operation, which closes the gate in all three cases,
        // finish first. With the gate then opened by hand, only a delayed step could close it.
        s.f.frames(1);
        s.item().i = 1;
        s.f.wait(c.settle);
        EXPECT_EQ(s.item().i.get(), 1);
    }
}

TEST(Uses, DoNothingWithoutTheirItemSelected) {
    // Each use's item is held but another one is selected.
    struct Case {
        const char* stem;
        const char* op;
    };
    const Case cases[] = {
        {"Handle", "PushButtonHandleOn"}, {"Buhin", "PushButtonBuhinOn"},
        {"Head", "PushButtonHeadOn"},     {"HandleT", "PushButtonHandleTOn"},
        {"Hammer", "PushButtonHammerOn"}, {"Nend", "PushButtonNendOn"},
        {"Key", "PushButtonKeyOn"},       {"Hou", "PushButtonHouOn"},
        {"Hasa", "PushButtonHasaHimoOn"}, {"Hasa", "PushButtonHasaHukuOn"},
        {"Jya", "PushButtonJyaSet"},      {"Himo", "PushButtonHouHSet"},
        {"HouH", "PushButtonHouHOn"},     {"BuhinB", "PushButtonBuhinBOn"},
        {"Zou", "PushButtonZouOn"},       {"WZou", "PushButtonWZouOn"},
        {"Megane", "PushButtonMeganeOn"}, {"Nomi", "PushButtonNomiOn"},
        {"Soul", "PushButtonSoulOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ItemScene s;
        // Sets the flag directly, so items that come out of earlier steps, such as the hammer or
        // the scissors, need no chain of setups.
        s.flag(std::string("doesHave") + c.stem) = true;
        s.item().doesHaveHand = true;
        // No case has the stem Hand, so this selection is wrong for every one of them.
        s.select("Hand");
        s.item().i = 1;
        // The results are dropped here so that the checks below see only what the use itself
        // caused.
        s.sounds();
        s.writes();
        s.call(c.op);
        // Outlasts the longest settle in the milestone table, 14 for the wiped mannequin, so a
        // late effect would be noticed too.
        s.f.wait(15);
        EXPECT_EQ(s.item().i.get(), 1);
        EXPECT_TRUE(s.sounds().empty());
        EXPECT_TRUE(s.writes().empty());
        // The item must not be used up: for Hasa, the object HasaI is still shown.
        EXPECT_TRUE(s.shown(std::string(c.stem) + "I"));
    }
}

TEST(Uses, ThoseThatNeedAStateDoNothingBeforeIt) {
    for (const char* op : {"PushButtonHandleR", "PushButtonLeftDoorOp", "PushButtonBDoorOp",
                           "PushButtonHasamiOwa"}) {
        SCOPED_TRACE(op);
        ItemScene s;
        s.item().i = 1;
        // Gives both objects a known state, so an operation that wrongly ran and showed White or
        // hid HasaI would be caught.
        s.f.obj("White").hide();
        s.f.obj("HasaI").show();
        s.sounds();
        s.call(op);
        // Longer than the slowest of the four, the crank, which has a settle of 9.5.
        s.f.wait(10);
        EXPECT_FALSE(s.shown("White"));
        EXPECT_TRUE(s.shown("HasaI"));
        EXPECT_TRUE(s.sounds().empty());
        EXPECT_EQ(s.item().i.get(), 1);
    }
}

}  // namespace
}  // namespace se
