// Skipping quiet frames: two runtimes of one scene, one played frame by frame and one that skips
// every quiet stretch it can, must end in the same state (clock, frame count, steps run, every
// pose the clips set, the veil's opacity that its fade grows every frame), and the skip must
// refuse frames in which something would run.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

#include "tests/support/fixture.h"

namespace se {
namespace {

// Moves itself when its step runs; can poll a flag every frame, run a routine, play clips.
class Quiet final : public Behaviour {
  public:
    static constexpr const char* kType = "Quiet";
    const char* typeName() const override { return kType; }
    Quiet() {
        move = step("Move", [this] {
            self().setLocalPosition({0, 0, static_cast<float>(++moves)});
        });
        op("Later", [this] { after(0.5, move); });
        op("Slide", [this] { self().play(slide); });
        op("Blink", [this] { self().play(blink); });
        op("Count", [this] { routine([this] { return ++counted < 30; }); });
        op("Poll", [this] { setTicks(true); });
        op("Raise", [this] { flag = true; });
    }
    void update() override {
        if (flag) self().setLocalScale({2, 2, 2});
    }
    bool idleUpdate() const override { return !flag; }
    StepId move;
    Value<int> moves{this, "moves"}, counted{this, "counted"};
    bool flag = false;
    ClipField slide{this, "slide"}, blink{this, "blink"};
};

const std::string kObjects = R"(
  {"name": "Q", "behaviours": [{"type": "Quiet"}]},
  {"name": "Spinner", "mesh": "box", "animator": {"clip": "spin", "enabled": true}},
  {"name": "Veil", "ui": {"kind": "image", "rect": [0, 0, 1080, 1920]}, "behaviours": [{"type": "Fade"}]})";
const std::string kClips = R"(
  "clips": {
    "slide": {"tracks": [{"property": "position", "keys": [[0, 0, 0, 0], [0.7, 3, 0, 0]]}]},
    "blink": {"tracks": [{"property": "shown", "keys": [[0, 1], [0.3, 0], [0.6, 1]]}]},
    "spin": {"loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]}]}},)";

test::FixtureOptions withQuiet() {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Quiet>(); };
    return o;
}

// Everything of a state that the comparison looks at: the dump and every pose.
nlohmann::json stateOf(Runtime& rt) {
    nlohmann::json s = rt.dump();
    for (ObjectId id : rt.objects()) {
        const Vec3 p = rt.localPosition(id), sc = rt.localScale(id);
        const glm::quat q = rt.localRotation(id);
        s["poses"].push_back({p.x, p.y, p.z, sc.x, sc.y, sc.z, q.w, q.x, q.y, q.z});
        const Color c = rt.imageColor(id);
        s["looks"].push_back({c.r, c.g, c.b, c.a});
    }
    return s;
}

// A listener that watches and says so, or one that does not say.
struct Watcher final : RuntimeListener {
    explicit Watcher(bool says) : says(says) {}
    double quietSeconds() const override {
        return says ? std::numeric_limits<double>::infinity() : 0;
    }
    bool says;
};

struct QuietCase {
    const char* what;
    const char* op;     // run on Q before the frames ("" for none)
    bool skips;         // whether the first frames can be skipped
    bool saysListener;  // the runtimes have a listener that says how long it is quiet
};

const QuietCase kQuietCases[] = {
    {"nothing pending", "", true, true},
    {"a step due in half a second", "Quiet.Later", true, true},
    {"a clip that moves and ends", "Quiet.Slide", true, true},
    {"a behaviour that polls a flag that is down", "Quiet.Poll", true, true},
    {"a routine running", "Quiet.Count", false, true},
    {"a clip that shows and hides", "Quiet.Blink", false, true},
    {"a listener that does not say", "", false, false},
};

class QuietFrames : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietFrames, EndInTheStateOfFramePlayedOneByOne) {
    const QuietCase& c = GetParam();
    test::Fixture slow{test::sceneText(kObjects, kClips), withQuiet()};
    test::Fixture fast{test::sceneText(kObjects, kClips), withQuiet()};
    ASSERT_TRUE(slow.ok()) << slow.diagnostics().text();
    Watcher slowWatch(c.saysListener), fastWatch(c.saysListener);
    slow.rt().addListener(&slowWatch);
    fast.rt().addListener(&fastWatch);
    slow.frames(1);
    fast.frames(1);
    if (*c.op) {
        slow.call(c.op);
        fast.call(c.op);
    }
    constexpr int kFrames = 90;
    slow.frames(kFrames);
    int played = 0, skipped = 0;
    bool first = true;
    while (played < kFrames) {
        const int n = fast.rt().skipQuietFrames(kFrames - played);
        if (first) {
            EXPECT_EQ(n > 0, c.skips) << c.what;
        }
        first = false;
        if (n == 0) fast.frames(1);
        played += n == 0 ? 1 : n;
        skipped += n;
    }
    EXPECT_EQ(played, kFrames);
    EXPECT_EQ(stateOf(fast.rt()), stateOf(slow.rt())) << c.what;
    if (c.skips) {
        EXPECT_GT(skipped, kFrames / 2) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuietFrames, ::testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(QuietFramesStop, BeforeTheFrameOfTheNextStepAndOfARaisedFlag) {
    test::Fixture f{test::sceneText(kObjects, kClips), withQuiet()};
    Watcher watch(true);
    f.rt().addListener(&watch);
    f.frames(1);
    f.call("Quiet.Later");
    // Half a second is 30 frames: 29 are quiet, and the 30th runs the step.
    EXPECT_EQ(f.rt().skipQuietFrames(600), 29);
    EXPECT_EQ(f.rt().skipQuietFrames(600), 0);
    f.frames(1);
    EXPECT_EQ(f.rt().localPosition(f.obj("Q").id()).z, 1);
    f.call("Quiet.Poll");
    EXPECT_EQ(f.rt().skipQuietFrames(10), 10);
    f.call("Quiet.Raise");
    EXPECT_EQ(f.rt().skipQuietFrames(10), 0);
}

}  // namespace
}  // namespace se
