// Delayed calls, routines and scene reloads on the runtime's virtual clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/fixture.h"

namespace se {
namespace {

// A behaviour that records which of its steps ran, in order.
class Recorder final : public Behaviour {
  public:
    static constexpr const char* kType = "Recorder";
    // Static, so the record outlives the instance that a reload destroys, and calls of a dropped
    // instance would still show up in it. It also carries over between tests, which therefore have
    // to reset it.
    static inline std::vector<std::string> ran;
    static inline int destroyed = 0;
    const char* typeName() const override { return kType; }
    Recorder() {
        a = step("A", [] { ran.push_back("A"); });
        b = step("B", [] { ran.push_back("B"); });
        c = step("C", [this] {
            ran.push_back("C");
            after(0, a);  // scheduled during a frame: runs in the next one at the earliest
        });
        // B is scheduled before A for the same time, the reverse of their registration, so the
        // order they run in shows which of the two orders breaks a tie.
        op("ScheduleAB", [this] {
            after(1.0, b);
            after(1.0, a);
        });
        op("ScheduleC", [this] { after(0.5, c); });
        op("ScheduleNow", [this] { after(0, a); });
        op("Reload", [this] { world().loadScene("School"); });
        // The routine goes on while its function returns true: the counts 1 and 2 continue, and 3
        // ends it.
        op("Count", [this] { routine([this] { return ++routineSteps < 3; }); });
    }
    void onDestroy() override { ++destroyed; }
    StepId a, b, c;
    Value<int> routineSteps{this, "routineSteps"};
};

test::FixtureOptions withRecorder() {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Recorder>(); };
    return o;
}

const std::string kSchedulerScene =
    test::sceneText(R"({"name": "R", "behaviours": [{"type": "Recorder"}]})");

class Scheduler : public ::testing::Test {
  protected:
    // Runs after the member f is built, so whatever the building recorded is cleared as well.
    void SetUp() override {
        Recorder::ran.clear();
        Recorder::destroyed = 0;
    }
    test::Fixture f{kSchedulerScene, withRecorder()};
};

TEST_F(Scheduler, CallsRunInTimeOrderAndTiesInSchedulingOrder) {
    f.call("Recorder.ScheduleAB");
    f.call("Recorder.ScheduleC");
    f.wait(0.4);
    EXPECT_TRUE(Recorder::ran.empty());
    f.wait(0.1);  // 0.5 s: C is due on this frame
    EXPECT_EQ(Recorder::ran, (std::vector<std::string>{"C"}));
    f.frames(1);  // C's zero-delay call runs in the frame after C
    EXPECT_EQ(Recorder::ran, (std::vector<std::string>{"C", "A"}));
    // The clock stands one frame past 0.5 s here, so this wait ends just after 1.0 s, when B and A
    // are both due.
    f.wait(0.5);
    EXPECT_EQ(Recorder::ran, (std::vector<std::string>{"C", "A", "B", "A"}));
}

// Three frames are played, not one, so that a call which stayed in the queue after running would
// show up as a second "A".
TEST_F(Scheduler, ADelayOfZeroRunsOnTheNextFrameOnce) {
    f.call("Recorder.ScheduleNow");
    EXPECT_TRUE(Recorder::ran.empty());
    f.frames(3);
    EXPECT_EQ(Recorder::ran, (std::vector<std::string>{"A"}));
}

TEST_F(Scheduler, RunToNextCallJumpsTheClock) {
    f.call("Recorder.ScheduleC");
    EXPECT_TRUE(f.rt().runToNextCall());
    EXPECT_NEAR(f.rt().time(), 0.5, 1e-9);
    // C has scheduled A with no delay, but A has to wait for a later frame, so the jump leaves C
    // as the sole entry.
    EXPECT_EQ(Recorder::ran, (std::vector<std::string>{"C"}));
}

TEST_F(Scheduler, ReloadDropsPendingCallsAndRebuildsTheScene) {
    f.call("Recorder.ScheduleAB");
    // Changes the object away from its authored state, so that the check after the reload can tell
    // a rebuilt scene from one left as it was.
    f.obj("R").hide();
    f.call("Recorder.Reload");
    EXPECT_EQ(Recorder::destroyed, 1);
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    EXPECT_TRUE(f.shown("R")) << "the scene comes back in its authored state";
    // Both dropped calls were due at 1.0 s; waiting past that shows that neither runs.
    f.wait(2);
    EXPECT_TRUE(Recorder::ran.empty());
}

TEST_F(Scheduler, RoutinesStepOncePerFrameFromTheCallOn) {
    f.call("Recorder.Count");
    auto& r = f.behaviour<Recorder>();
    EXPECT_EQ(r.routineSteps.get(), 1) << "the first step runs within the call";
    f.frames(5);
    EXPECT_EQ(r.routineSteps.get(), 3);
}

TEST(SurvivingObjects, KeepTheirBehavioursAcrossLoads) {
    Recorder::destroyed = 0;
    test::Fixture f{kSchedulerScene, withRecorder()};
    // Has to come before the reload, which otherwise destroys the behaviour, as the reload test
    // above shows.
    f.rt().keepAcrossLoads(f.obj("R").id());
    f.call("R/Recorder.Reload");
    EXPECT_EQ(Recorder::destroyed, 0);
    // The scene's own copy is built again beside the survivor.
    EXPECT_EQ(f.rt().findAll("R").size(), 2u);
}

TEST(RunRecords, ALongRunKeepsTheNewestLogLinesAndCountsFromItsStart) {
    test::FixtureOptions o = withRecorder();
    o.services.keptRecords = 3;
    test::Fixture f{kSchedulerScene, o};
    for (int i = 0; i < 5; ++i) f.rt().log().info("line " + std::to_string(i));
    EXPECT_EQ(f.rt().logs().size(), 5u);
    EXPECT_EQ(f.rt().logs()[f.rt().logs().first()].text, "line 2");
    EXPECT_EQ(f.logLines(), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
    EXPECT_EQ(f.rt().dump()["log"].size(), 3u);
}

}  // namespace
}  // namespace se
