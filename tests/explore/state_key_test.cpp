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

// Compares the explorer's state key, and the text that goes with it, before and after one change
// to a cellar fixture. The table test builds a fixture for each case, takes key and text, applies
// the case's change and takes both again. The second test runs two cellars whose clocks differ and
// compares their keys while the same step is pending in both. The key is computed from the runtime
// and the store together, so a change to either can show. The scenes name the Cellar behaviour,
// which is why its type is registered here through the fixture's extra types.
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
             // The saved key is erased and the box shown again so that the step still waiting, not
             // these two, has to account for the changed key.
             f.store().erase("keyTaken");
             f.obj("KeyBox").show();
         },
         true},
        {"an object moved",
         [](test::Fixture& f) {
             f.obj("Door").setLocalPosition({1, 0, 0});
         },
         true},
        {"a draw from the random source", [](test::Fixture& f) { f.rt().randomSigned(); }, true},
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
        const StateKey before = stateKey(f.rt(), f.store());
        const std::string text = stateText(f.rt(), f.store());
        c.change(f);
        EXPECT_EQ(!(stateKey(f.rt(), f.store()) == before), c.changesKey);
        // The text has to tell two states apart exactly where the key does, or a failure message
        // that prints it would show no difference.
        EXPECT_EQ(stateText(f.rt(), f.store()) != text, c.changesKey);
    }
}

TEST(StateKey, APendingStepCountsWithItsRemainingDelayNotWithTheClock) {
    // The same step, scheduled at once and after half a second, is the same state while it has
    // as long to go, and another one once its delay has run down.
    test::Fixture now{test::cellarScene(false, false), withCellar()};
    test::Fixture later{test::cellarScene(false, false), withCellar()};
    // Puts this clock 30 frames ahead before the step is scheduled, so a key holding an absolute
    // time would differ below.
    later.frames(30);
    now.call("Cellar.TakeKey");
    later.call("Cellar.TakeKey");
    const StateKey fresh = stateKey(now.rt(), now.store());
    EXPECT_TRUE(stateKey(later.rt(), later.store()) == fresh)
        << stateText(now.rt(), now.store()) << "\n---\n"
        << stateText(later.rt(), later.store());
    // Only the waiting step makes these 30 frames count: with nothing pending, the table above
    // expects the same 30 to leave the key alone.
    now.frames(30);
    EXPECT_FALSE(stateKey(now.rt(), now.store()) == fresh);
}

}  // namespace
}  // namespace se
