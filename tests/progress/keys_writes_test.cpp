// Who writes each progress key, and when.

#include <gtest/gtest.h>

#include "tests/inventory/milestones.h"

namespace se {
namespace {

using test::ItemScene;

TEST(KeyWrites, EachMilestoneWritesExactlyItsKeyOnceAndAtItsMoment) {
    for (const test::Milestone& m : test::milestones()) {
        SCOPED_TRACE(m.label);
        ItemScene s;
        m.setup(s);
        s.writes();
        s.call(test::operationOf(m));
        EXPECT_EQ(s.writes(), m.keysAtOnce);
        s.f.wait(m.settle);
        EXPECT_EQ(s.writes(), m.keysLater);
        // The store only ever learns that a milestone has been reached.
        for (const auto& [key, value] : s.f.store().values) EXPECT_TRUE(value) << key;
    }
}

TEST(KeyWrites, ASecondPickUpTapWritesNothing) {
    ItemScene s;
    s.get("Nend");
    s.writes();
    s.sounds();
    s.get("Nend");
    EXPECT_TRUE(s.writes().empty());
    EXPECT_TRUE(s.sounds().empty());
}

// Three keys do not travel with their flags: two are written before the flag is raised, and
// the staff-room part's flag is raised long before the door writes its key.
struct Lag {
    const char* label;
    std::function<void(ItemScene&)> setup;
    const char* op;
    Flag Item::*flag;
    const char* key;
    double delay;
    bool keyAtOnce;
};

TEST(KeyWrites, KeysThatLagOrLeadTheirFlags) {
    using namespace test::milestone_setup;
    const Lag cases[] = {
        {"handle seated", holding("Handle"), "PushButtonHandleOn", &Item::doesHaveHandleOn,
         "doesHaveHandleOn", 0.5, true},
        {"rag wetted", holding("Zou"), "PushButtonZouOn", &Item::doesHaveWZou, "doesHaveWZou", 1,
         true},
        {"part seated", holding("Buhin"), "PushButtonBuhinOn", &Item::doesHaveBuhinOn,
         "doesHaveBuhinOn", 0.5, false},
    };
    for (const Lag& c : cases) {
        SCOPED_TRACE(c.label);
        ItemScene s;
        c.setup(s);
        s.call(c.op);
        EXPECT_EQ(s.f.store().exists(c.key), c.keyAtOnce);
        EXPECT_FALSE(s.item().*c.flag);
        s.f.wait(c.delay - 0.1);
        EXPECT_FALSE(s.item().*c.flag);
        s.f.wait(0.1);
        EXPECT_TRUE(s.item().*c.flag);
        EXPECT_EQ(s.f.store().exists(c.key), c.keyAtOnce);
    }
}

TEST(KeyWrites, TheStaffRoomKeyWaitsForTheDoor) {
    ItemScene s;
    test::milestone_setup::partSeated(s);
    EXPECT_TRUE(s.item().doesHaveBuhinOn);
    EXPECT_FALSE(s.f.store().exists("doesHaveBuhinOn"));
    s.call("PushButtonLeftDoorOp");
    EXPECT_TRUE(s.f.store().exists("doesHaveBuhinOn"));
}

TEST(KeyWrites, TheChalkStaysStoredAfterTheRedPenDropsIt) {
    ItemScene s;
    s.get("Choke");
    s.get("Red");
    EXPECT_FALSE(s.item().doesHaveChoke);
    EXPECT_TRUE(s.f.store().exists("doesHaveChoke"));
}

}  // namespace
}  // namespace se
