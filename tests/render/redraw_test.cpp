// Drawing only what changed: the runtime's revision moves on with every change a player could
// see and stays put otherwise (or the window would never go idle), and the window's loop draws
// a still scene once while its clock keeps stepping.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/window/play_window.h"
#include "engine/window/redraw_gate.h"
#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// The objects are listed without enclosing brackets, for sceneText to place in a scene. The cases
// that expect no change repeat these starting values: material "m", the text "hello", and the
// origin, where Box stands because it is given no position. Editing a value here means editing its
// case too.
const std::string kObjects = R"(
  {"name": "Box", "mesh": "box", "material": "m"},
  {"name": "Fade", "ui": {"kind": "image", "rect": [0, 0, 100, 100], "color": [0, 0, 0, 0.5]}},
  {"name": "Note", "ui": {"kind": "text", "rect": [0, 0, 100, 100], "text": "hello"}},
  {"name": "Spinner", "mesh": "box", "material": "m", "animator": {"clip": "spin", "enabled": true}})";
// Ends in a comma, so it has to be followed by another key of the scene. No object starts with
// material "n"; it is there for Box to change to.
const std::string kExtra = R"(
  "materials": {"m": {"color": [1, 0, 0]}, "n": {"color": [0, 1, 0]}},
  "clips": {"spin": {"loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]}]}},)";

struct Change {
    const char* what;
    std::function<void(test::Fixture&)> act;
    // Whether the revision must move. The false cases matter as much as the true ones: a setter
    // that counted a repeated value would keep the window drawing.
    bool visible;
};

const Change kChanges[] = {
    {"hiding a shown object", [](test::Fixture& f) { f.obj("Box").hide(); }, true},
    {"showing a shown object", [](test::Fixture& f) { f.obj("Box").setShown(true); }, false},
    {"moving an object",
     [](test::Fixture& f) {
         f.obj("Box").setLocalPosition({1, 0, 0});
     },
     true},
    {"moving it where it is",
     [](test::Fixture& f) {
         f.obj("Box").setLocalPosition({0, 0, 0});
     },
     false},
    {"scaling an object",
     [](test::Fixture& f) {
         f.obj("Box").setLocalScale({2, 2, 2});
     },
     true},
    {"a new material",
     [](test::Fixture& f) { f.rt().setMaterial(f.obj("Box").id(), f.rt().materialNamed("n")); },
     true},
    {"the same material",
     [](test::Fixture& f) { f.rt().setMaterial(f.obj("Box").id(), f.rt().materialNamed("m")); },
     false},
    {"a fade that darkens",
     [](test::Fixture& f) {
         f.obj("Fade").setColor({0, 0, 0, 0.8f});
     },
     true},
    {"a fade to a full black",
     [](test::Fixture& f) {
         // From the authored alpha of 0.5 to past one the picture still darkens, so this counts;
         // going further past one does not, as RevisionOfAFade checks.
         f.obj("Fade").setColor({0, 0, 0, 1.2f});
     },
     true},
    {"a new text", [](test::Fixture& f) { f.rt().setText(f.obj("Note").id(), "bye"); }, true},
    {"the same text", [](test::Fixture& f) { f.rt().setText(f.obj("Note").id(), "hello"); }, false},
    {"a brighter ambient light", [](test::Fixture& f) { f.rt().setAmbientIntensity(2.5f); }, true},
    {"another language", [](test::Fixture& f) { f.rt().setLanguage("ja"); }, true},
    {"a frame of a still scene", [](test::Fixture& f) { f.rt().frame(Runtime::kFrame); }, false},
};

class Revision : public ::testing::TestWithParam<Change> {};

TEST_P(Revision, MovesOnExactlyWithVisibleChanges) {
    const Change& c = GetParam();
    test::Fixture f{test::sceneText(kObjects, kExtra)};
    ASSERT_TRUE(f.ok()) << f.diagnostics().text();
    // The spinner turns every frame; stop it so only the change under test can count.
    f.rt().setAnimatorEnabled(f.obj("Spinner").id(), false);
    // These frames run before the revision is read, so changes made by loading, by stopping the
    // spinner or by the first frames are not counted against the case.
    f.frames(2);
    const auto before = f.rt().revision();
    c.act(f);
    // Only whether the revision differs is compared, not by how much, so one action may move it
    // several times.
    EXPECT_EQ(f.rt().revision() != before, c.visible) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Changes, Revision, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RevisionOfAFade, StaysOnceTheAlphaIsPastOne) {
    test::Fixture f{test::sceneText(kObjects, kExtra)};
    f.obj("Fade").setColor({0, 0, 0, 1.2f});
    const auto before = f.rt().revision();
    // The stored alpha differs each time, yet each value from 1.5 to 7 shows the same full black
    // as 1.2, so none may move the revision.
    for (float a : {1.5f, 2.0f, 7.0f}) f.obj("Fade").setColor({0, 0, 0, a});
    EXPECT_EQ(f.rt().revision(), before);
    // Just below one the fade lets a little through again, which is a visible change.
    f.obj("Fade").setColor({0, 0, 0, 0.99f});
    EXPECT_NE(f.rt().revision(), before);
}

// The gate compares each call with the one before, so the order of these lines matters: each step
// alters one thing and leaves the rest as the last call had it.
TEST(RedrawGate, DrawsAgainOnlyWhenTheFrameDiffers) {
    RedrawGate gate;
    Overlays o;
    EXPECT_TRUE(gate.needsDraw(1, {100, 200}, o));
    EXPECT_FALSE(gate.needsDraw(1, {100, 200}, o));
    EXPECT_TRUE(gate.needsDraw(2, {100, 200}, o)) << "a new revision";
    EXPECT_TRUE(gate.needsDraw(2, {120, 200}, o)) << "a resized window";
    o.toast = "Screenshot saved";
    EXPECT_TRUE(gate.needsDraw(2, {120, 200}, o)) << "a toast";
    o.ads.fullScreen = FullScreenState{AdKind::Interstitial, "x", 5, 4};
    EXPECT_TRUE(gate.needsDraw(2, {120, 200}, o)) << "an ad";
    o.ads.fullScreen->timeLeft = 3.9;
    EXPECT_TRUE(gate.needsDraw(2, {120, 200}, o)) << "the ad's countdown";
    // With a toast and an ad still up but nothing altered, the gate settles again; an overlay
    // alone does not force drawing.
    EXPECT_FALSE(gate.needsDraw(2, {120, 200}, o));
    // The arguments stay equal to the last call's, so only the invalidation can make the next
    // answer true.
    gate.invalidate();
    EXPECT_TRUE(gate.needsDraw(2, {120, 200}, o)) << "the window system lost the picture";
}

TEST(WindowLoop, DrawsAStillSceneOnceAndAMovingOneEveryFrameThatStepped) {
    GlWindow* window = test::offscreenContext();
    ASSERT_TRUE(window);
    for (bool moving : {false, true}) {
        test::Fixture f{test::sceneText(kObjects, kExtra)};
        ASSERT_TRUE(f.ok()) << f.diagnostics().text();
        f.rt().setAnimatorEnabled(f.obj("Spinner").id(), moving);
        // The window is shared with other tests and with the previous pass; events left in its
        // queue could prompt an extra draw and upset the exact counts below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        PlayWindowConfig config;
        config.say = [](const std::string&) {};
        config.maxFrames = 12;
        LoopCounts counts;
        EXPECT_EQ(playInWindow(*window, f.rt(), nullptr, nullptr, config, &counts), 0);
        EXPECT_EQ(counts.frames, 12);
        // Only a lower bound, since the steps follow the clock and a slow frame may take more than
        // one.
        EXPECT_GE(counts.steps, 12);
        // The still scene is drawn on its first frame and skipped for the other 11; the spinner
        // changes the picture at every step, so all 12 are drawn.
        EXPECT_EQ(counts.drawn, moving ? 12 : 1) << (moving ? "moving" : "still");
    }
}

}  // namespace
}  // namespace se
