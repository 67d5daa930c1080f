// The game manager's start-up and its per-frame consumption of a rewarded-video reward.

#include <gtest/gtest.h>

#include <thread>

#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Hint starts hidden and HintA shown, the reverse of what a reward leaves, so the reward test sees
// both of them switch.
const std::string kScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "Hint", "shown": false},
  {"name": "HintA", "shown": true}
)");

// Turns each entry of the shared flag list into a quoted key, Choke giving "doesHaveChoke", so a
// flag added to the list is covered here as well.
#define SE_FLAG_NAME(X) "doesHave" #X,
const char* kFlags[] = {SE_PROGRESS_FLAGS(SE_FLAG_NAME)};
#undef SE_FLAG_NAME

TEST(ItemStartUp, ClearsEveryFlagAndCounterWhateverTheStoreHolds) {
    test::Fixture f{kScene};
    for (const char* key : kFlags) f.store().values[key] = true;
    auto& item = f.behaviour<Item>();
    item.doesHaveChoke = true;  // as a content value or an earlier run might leave it
    item.i = 3;
    f.frames(1);
    // Walks the registered values instead of kFlags, so every registered Bool has to be false. The
    // kind is checked before the target is read as a bool.
    for (const auto& v : item.registry().values) {
        if (v.kind == ValueKind::Bool) {
            EXPECT_FALSE(*static_cast<const bool*>(v.target)) << v.name;
        }
    }
    EXPECT_EQ(item.i.get(), 0);
    EXPECT_EQ(item.k.get(), 0);
    EXPECT_EQ(item.e.get(), 0);
    EXPECT_TRUE(f.store().writes.empty()) << "start-up writes nothing";
    EXPECT_EQ(item.SoutiM, f.obj("GameManager"));
}

TEST(ItemReward, ARewardFromAnotherThreadOpensTheGateOnTheNextFrameOnce) {
    test::Fixture f{kScene};
    f.frames(1);
    auto& item = f.behaviour<Item>();
    std::thread network([&] {
        item.isRewarded.raise();
        item.isRewarded.raise();  // two reward events before one frame: one result
    });
    // Joining first makes sure both raises have happened before the counter is read.
    network.join();
    EXPECT_EQ(item.i.get(), 0) << "nothing happens until the next frame";
    f.frames(1);
    EXPECT_EQ(item.i.get(), 1);
    EXPECT_TRUE(f.shown("Hint"));
    EXPECT_FALSE(f.shown("HintA"));
    // Undoes the reward's effects by hand; a reward still pending would bring them back within the
    // next three frames.
    f.obj("Hint").hide();
    item.i = 0;
    f.frames(3);
    EXPECT_EQ(item.i.get(), 0) << "the reward is consumed once";
    EXPECT_FALSE(f.shown("Hint"));
}

}  // namespace
}  // namespace se
