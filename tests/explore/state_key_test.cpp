// The explorer's state key: what can change what happens next changes it; clocks, logs and
// sounds do not.

#include <gtest/gtest.h>

#include <functional>

#include "apps/school-escape/explore_state_key.h"
#include "tests/explore/cellar.h"
#include "tests/explore/cellar_scene.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

test::FixtureOptions withCellar() {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<test::Cellar>(); };
    return o;
}

TEST(StateKey, ChangesWithWhatDecidesTheNextMoveAndNotWithTheClock) {
    struct Case {
        const char* what;
        std::function<void(test::Fixture&)> change;
        bool changesKey;
    };
    const Case cases[] = {
        {"an object shown", [](test::Fixture& f) { f.obj("Exit").show(); }, true},
        {"a behaviour's unsaved field",
         [](test::Fixture& f) { f.behaviour<test::Cellar>().holding = true; }, true},
        {"a saved key", [](test::Fixture& f) { f.store().write("doorOpen", true); }, true},
        {"a pending step",
         [](test::Fixture& f) {
             f.call("Cellar.TakeKey");
             f.store().erase("keyTaken");
             f.obj("KeyBox").show();
         },
         true},
        {"an object moved",
         [](test::Fixture& f) {
             f.obj("Door").setLocalPosition({1, 0, 0});
         },
         true},
        {"time passing with nothing pending", [](test::Fixture& f) { f.frames(30); }, false},
        {"a sound and a log line",
         [](test::Fixture& f) {
             f.call("Cellar.Drain");
             f.rt().log().info("x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Fixture f{test::cellarScene(false, false), withCellar()};
        f.rt().prepare();
        const StateKey before = stateKey(f.rt(), f.store(), 0);
        const std::string text = stateText(f.rt(), f.store(), 0);
        c.change(f);
        EXPECT_EQ(!(stateKey(f.rt(), f.store(), 0) == before), c.changesKey);
        EXPECT_EQ(stateText(f.rt(), f.store(), 0) != text, c.changesKey);
    }
}

TEST(StateKey, APendingStepCountsWithHowLongItsSequenceHasRun) {
    test::Fixture f{test::cellarScene(false, false), withCellar()};
    f.call("Cellar.TakeKey");
    EXPECT_FALSE(stateKey(f.rt(), f.store(), 0.5) == stateKey(f.rt(), f.store(), 1.0));
}

}  // namespace
}  // namespace se
