// The window's clicks, touches and keys reach the same operations a script's `tap` reaches, at
// any window shape and pixel density, through the letterbox.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "engine/render/overlays.h"
#include "engine/window/input_router.h"
#include "tests/frontend/recorder.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// The camera looks down +z at a hit box; buttons, a slider and the keys' targets lie on screen.
const std::string kWindowInputScene = test::sceneText(R"(
  {"name": "Holder", "behaviours": [{"type": "Recorder"}]},
  {"name": "Box", "position": [0.6, -0.4, 5], "collider": {"size": [1, 1, 1]}, "onTap": "Recorder.PushButtonBox"},
  {"name": "Btn", "ui": {"kind": "button", "rect": [100, 1600, 300, 200]}, "onTap": "Recorder.PushButtonBtn"},
  {"name": "Vol", "ui": {"kind": "slider", "rect": [100, 300, 800, 100], "min": -80, "max": 0, "value": 0,
                         "onChange": "Recorder.SetVolume"}},
  {"name": "Right", "ui": {"kind": "button", "rect": [900, 1000, 160, 160]}, "onTap": "Recorder.PushButtonRight"},
  {"name": "Back", "ui": {"kind": "button", "rect": [440, 1700, 200, 160]}, "onTap": "Recorder.PushButtonBack"},
  {"name": "Menu", "ui": {"kind": "button", "rect": [900, 40, 140, 140]}, "onTap": "Recorder.PushButtonMenu"},
  {"name": "CloseX", "ui": {"kind": "button", "rect": [700, 1700, 160, 160], "order": 5},
   "onTap": "Recorder.PushButtonPanelF"},
  {"name": "Scene", "ui": {"kind": "button", "rect": [100, 1000, 300, 200]}, "onTap": "Recorder.PushButtonScene"}
)");

// The scene names Recorder as a behaviour and in its onTap and onChange entries, so every fixture
// built on that scene needs this option to register the type.
test::FixtureOptions withRecorder() {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<test::Recorder>(); };
    return o;
}

// Builds a left-button press or release, depending on `type`. SDL gives mouse positions as whole
// window points, so the float position is rounded to the nearest one; callers must already have
// turned pixels into points.
SDL_Event mouse(Uint32 type, glm::vec2 points) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(std::lround(points.x));
    e.button.y = static_cast<Sint32>(std::lround(points.y));
    return e;
}

// A move with the left button held: the mask in `state` is what tells a drag from a bare hover.
SDL_Event motion(glm::vec2 points) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(points.x));
    e.motion.y = static_cast<Sint32>(std::lround(points.y));
    return e;
}

// SDL reports touches as fractions of the window, 0 to 1 on each axis, so unlike `mouse` this
// needs no rounding and does not depend on pixel density.
SDL_Event finger(Uint32 type, glm::vec2 normalised) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    return e;
}

// Only the key code is filled in, so these tests cover keys by their symbol, not by scancode or
// modifier.
SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

// One window as SDL describes it: `points` is the unit of mouse events, `pixels` the size of the
// drawing area. They differ only on a high-density display.
struct Surface {
    const char* what;
    glm::ivec2 points, pixels;
};

const Surface kSurfaces[] = {
    {"the reference size", {1080, 1920}, {1080, 1920}},
    {"a landscape window (bars left and right)", {1600, 900}, {1600, 900}},
    {"a tall narrow window (bars above and below)", {600, 1600}, {600, 1600}},
    {"a high-density display (two pixels per point)", {800, 600}, {1600, 1200}},
};

// The window point at which the player sees a reference point.
glm::vec2 pointOf(const InputRouter& in, const Surface& s, glm::vec2 ref) {
    // The letterbox works in pixels while clicks arrive in points, hence the scaling by points
    // over pixels. On the high-density surface the factor is 800/1600 = 0.5, so a spot drawn at
    // pixel 600 is clicked at point 300.
    return in.letterbox().toTarget(ref) * glm::vec2(s.points) / glm::vec2(s.pixels);
}

TEST(WindowInput, ClicksAndTouchesReachWhatAScriptTapReaches) {
    for (const char* target : {"Box", "Btn"})
        for (const Surface& s : kSurfaces) {
            SCOPED_TRACE(std::string(target) + " in " + s.what);
            // A new fixture for each target and surface keeps the call count below from carrying
            // over.
            test::Fixture f{kWindowInputScene, withRecorder()};
            // What a script's tap on the target runs.
            const auto ref = f.rt().tapPointOf(f.rt().find(target), nullptr);
            ASSERT_TRUE(ref);
            // This tap really runs the operation and so leaves the first entry in the recorder.
            // Exactly one operation must have run, since two empty lists would also compare equal
            // further down.
            const auto scripted = f.rt().tapAt(ref->x, ref->y).ran;
            ASSERT_EQ(scripted.size(), 1u);

            InputRouter in(f.rt(), {});
            in.setSurface(s.points, s.pixels);
            const glm::vec2 p = pointOf(in, s, *ref);
            in.handle(mouse(SDL_MOUSEBUTTONDOWN, p));
            in.handle(mouse(SDL_MOUSEBUTTONUP, p));
            ASSERT_TRUE(in.lastTap());
            EXPECT_EQ(in.lastTap()->ran, scripted) << "the click";

            // Target pixels divided by the surface's pixels give the 0 to 1 fraction a touch
            // carries; density cancels out, so points play no part here.
            const glm::vec2 n = in.letterbox().toTarget(*ref) / glm::vec2(s.pixels);
            in.handle(finger(SDL_FINGERDOWN, n));
            in.handle(finger(SDL_FINGERUP, n));
            EXPECT_EQ(in.lastTap()->ran, scripted) << "the touch";
            // One call each from the script, the click and the touch. The count matters because
            // `lastTap` still holds the click's result if the touch does nothing, and the
            // comparison above would then pass anyway.
            EXPECT_EQ(f.behaviour<test::Recorder>().calls.size(), 3u);
        }
}

TEST(WindowInput, TheBarsAndADragTapNothing) {
    test::Fixture f{kWindowInputScene, withRecorder()};
    InputRouter in(f.rt(), {});
    in.setSurface({1600, 900}, {1600, 900});
    // Ten points from the left edge is inside the left bar: the picture is only 1080 * 900 / 1920,
    // about 506 points, wide in a 1600 point window. The height is level with "Btn", so only the
    // bar keeps this click from landing on it.
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, {10, 800}));
    in.handle(mouse(SDL_MOUSEBUTTONUP, {10, 800}));
    const glm::vec2 btn = in.letterbox().toTarget({250, 1700});
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, btn));
    // At this size 100 points are about 213 reference units, so the release lies near y = 1487,
    // well above the button's top edge at 1600.
    in.handle(mouse(SDL_MOUSEBUTTONUP, btn + glm::vec2(0, -100)));
    EXPECT_FALSE(in.lastTap());
    EXPECT_TRUE(f.behaviour<test::Recorder>().calls.empty());
}

TEST(WindowInput, APressOnASliderDragsIt) {
    test::Fixture f{kWindowInputScene, withRecorder()};
    InputRouter in(f.rt(), {});
    // Exactly half the reference size, so the slider positions used here fall on whole points and
    // rounding cannot shift the values.
    in.setSurface({540, 960}, {540, 960});
    const ObjectId vol = f.rt().find("Vol");
    // The slider spans x = 100 to 900 for values -80 to 0. A press at its left end gives -80 at
    // once, before any movement; x = 500 is halfway, (500 - 100) / 800 = 0.5, which gives -40.
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, in.letterbox().toTarget({100, 350})));
    EXPECT_FLOAT_EQ(f.rt().sliderValue(vol), -80);
    in.handle(motion(in.letterbox().toTarget({500, 350})));
    in.handle(mouse(SDL_MOUSEBUTTONUP, in.letterbox().toTarget({500, 350})));
    EXPECT_FLOAT_EQ(f.rt().sliderValue(vol), -40);
    // One report for the press and one for the move: the release at the same place must not add a
    // third.
    EXPECT_EQ(f.behaviour<test::Recorder>().volumes, (std::vector<float>{-80, -40}));
    EXPECT_TRUE(f.behaviour<test::Recorder>().calls.empty()) << "a drag on a slider is no tap";
}

TEST(WindowInput, KeysTapTheButtonsTheyStandFor) {
    test::Fixture f{kWindowInputScene, withRecorder()};
    KeyTargets keys;
    // Back buttons are given by object name, while the close and menu entries name the operation a
    // button runs. "CloseX" is therefore found through its onTap, not through its name.
    keys.backButtons = {"Back"};
    keys.closeOperations = {"Recorder.PushButtonPanelF"};
    keys.menuOperations = {"Recorder.PushButtonMenu"};
    InputRouter in(f.rt(), keys);
    auto& calls = f.behaviour<test::Recorder>().calls;

    in.handle(key(SDLK_RIGHT));
    in.handle(key(SDLK_LEFT));  // no button "Left" in this scene: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"PushButtonRight"}));
    f.obj("Right").hide();
    in.handle(key(SDLK_RIGHT));
    EXPECT_EQ(calls.size(), 1u) << "a hidden turn button is not tapped";

    // Escape closes what lies on top first, then goes back, then opens the menu.
    calls.clear();
    // Each press is followed by hiding the button it reached, so the next press has to fall
    // through to the next choice in the order.
    in.handle(key(SDLK_ESCAPE));
    f.obj("CloseX").hide();
    in.handle(key(SDLK_ESCAPE));
    f.obj("Back").hide();
    in.handle(key(SDLK_ESCAPE));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"PushButtonPanelF", "PushButtonBack", "PushButtonMenu"}));

    // These keys tap nothing in the game; the router hands the caller an action to carry out.
    EXPECT_EQ(in.handle(key(SDLK_TAB)), WindowAction::ToggleOutline);
    EXPECT_EQ(in.handle(key(SDLK_F12)), WindowAction::Screenshot);
    EXPECT_EQ(in.handle(key(SDLK_F11)), WindowAction::ToggleFullscreen);
}

// The skip control: shown a second into a timed sequence, in the corner above the game's own
// buttons, taken by a click on it or by S; a tap anywhere else is the game's as always.
TEST(WindowInput, TheSkipControlPlaysTheSequenceToItsEndOnlyOnceShown) {
    test::Fixture f{kWindowInputScene, withRecorder()};
    InputRouter in(f.rt(), {});
    auto& calls = f.behaviour<test::Recorder>().calls;
    // No surface is set in this test, so the letterbox's result is used directly as window points,
    // without the scaling `pointOf` does.
    auto click = [&](glm::vec2 ref) {
        const glm::vec2 p = in.letterbox().toTarget(ref);
        in.handle(mouse(SDL_MOUSEBUTTONDOWN, p));
        in.handle(mouse(SDL_MOUSEBUTTONUP, p));
    };
    // Runs whole frames, with `watch` after each one so that the pointer sees the state that frame
    // left. The skip control's timing is followed this way; advancing the runtime alone would not
    // be enough to test it.
    auto play = [&](double seconds) {
        for (int i = 0; i < std::lround(seconds / Runtime::kFrame); ++i) {
            f.rt().frame(Runtime::kFrame);
            in.pointer().watch();
        }
    };
    const Rect c = skipControl();
    const glm::vec2 corner{c.x + c.w / 2, c.y + c.h / 2};

    // Taken before the tap that starts the sequence, so the final check measures its whole length.
    const double tapped = f.rt().time();
    click({250, 1100});
    play(0.5);
    EXPECT_EQ(in.pointer().skipLabel(), "");
    // The corner lies over the "Menu" button, which makes this click a useful probe: it records
    // PushButtonMenu while the control is absent, and must not record it once the control is
    // shown.
    click(corner);
    EXPECT_EQ(calls, (std::vector<std::string>{"PushButtonScene", "PushButtonMenu"}))
        << "before its first second the corner is the game's";
    in.handle(key(SDLK_s));
    EXPECT_EQ(calls.size(), 2u) << "nor does the key skip yet";

    // Brings the total to about 1.1 s, just past the first second but well before SceneMid at 2 s.
    // Both remaining steps must therefore come from the skip itself.
    play(0.6);
    EXPECT_NE(in.pointer().skipLabel(), "");
    click(corner);
    EXPECT_EQ(calls, (std::vector<std::string>{"PushButtonScene", "PushButtonMenu", "SceneMid",
                                               "SceneEnd"}));
    // SceneMid is due 2 s after the tap and schedules SceneEnd 3 s later, so game time must have
    // moved on by 5 s, give or take one frame. Running the steps without advancing the clock would
    // fail here.
    EXPECT_NEAR(f.rt().time() - tapped, 5.0, Runtime::kFrame + 1e-9)
        << "every frame of the sequence played, none beyond";
    EXPECT_EQ(in.pointer().skipLabel(), "") << "nothing left to skip";

    calls.clear();
    click({250, 1100});
    play(1.0);
    in.handle(key(SDLK_s));
    EXPECT_EQ(calls, (std::vector<std::string>{"PushButtonScene", "SceneMid", "SceneEnd"}));
}

// The pressed look: held from a press on a button until the release, the cancel, or while the
// pointer is off the button; the tap fires on the release exactly as without it, and holding a
// button changes nothing of the game.
TEST(WindowInput, AButtonLooksPressedOnlyWhileHeld) {
    enum class Do { Down, Move, Up, FingerDown, FingerUp, Cancel };
    struct Step {
        Do what;
        glm::vec2 ref;
    };
    // Each case is a list of inputs and the state expected after the last of them.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* pressed;  // held down after the last step, "" for none
        bool tapped;          // the button's operation ran
    };
    // "Btn" covers x 100 to 400 and y 1600 to 1800. `nearEdge` is 10 units inside its left side
    // and `justOff` 15 outside, a move of 25 in all that still counts as a tap. `farOff` is 150
    // above the top and 250 from the press, which does not.
    const glm::vec2 btn{250, 1700}, nearEdge{110, 1700}, justOff{85, 1700}, farOff{250, 1450};
    const Case cases[] = {
        {"down", {{Do::Down, btn}}, "Btn", false},
        {"down then up taps", {{Do::Down, btn}, {Do::Up, btn}}, "", true},
        {"a finger down", {{Do::FingerDown, btn}}, "Btn", false},
        {"a finger down then up taps", {{Do::FingerDown, btn}, {Do::FingerUp, btn}}, "", true},
        {"moving within", {{Do::Down, btn}, {Do::Move, btn + glm::vec2(40, 40)}}, "Btn", false},
        {"leaving", {{Do::Down, btn}, {Do::Move, farOff}}, "", false},
        {"leaving and coming back",
         {{Do::Down, btn}, {Do::Move, farOff}, {Do::Move, btn}},
         "Btn",
         false},
        {"leaving far, up there: no tap, as before",
         {{Do::Down, btn}, {Do::Move, farOff}, {Do::Up, farOff}},
         "",
         false},
        {"just off the edge, up there: still a tap, as before",
         {{Do::Down, nearEdge}, {Do::Move, justOff}, {Do::Up, justOff}},
         "",
         true},
        {"cancel", {{Do::Down, btn}, {Do::Cancel, btn}}, "", false},
        {"cancel, then up taps nothing",
         {{Do::Down, btn}, {Do::Cancel, btn}, {Do::Up, btn}},
         "",
         false},
        {"a press on the scene holds no button", {{Do::Down, {250, 1100}}}, "Scene", false},
        {"a press on a slider holds no button", {{Do::Down, {900, 350}}}, "", false},
        {"a press in the world holds no button", {{Do::Down, {0, 0}}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Fixture f{kWindowInputScene, withRecorder()};
        InputRouter in(f.rt(), {});
        in.setSurface({1080, 1920}, {1080, 1920});
        const std::uint64_t revision = f.rt().revision();
        for (const Step& s : c.steps) {
            // The surface equals the reference size, so reference positions serve as window points
            // unchanged and only touches need dividing: (250, 1700) becomes about (0.23, 0.89).
            const glm::vec2 n = s.ref / glm::vec2(1080, 1920);
            switch (s.what) {
                case Do::Down:
                    in.handle(mouse(SDL_MOUSEBUTTONDOWN, s.ref));
                    break;
                case Do::Move:
                    in.handle(motion(s.ref));
                    break;
                case Do::Up:
                    in.handle(mouse(SDL_MOUSEBUTTONUP, s.ref));
                    break;
                case Do::FingerDown:
                    in.handle(finger(SDL_FINGERDOWN, n));
                    break;
                case Do::FingerUp:
                    in.handle(finger(SDL_FINGERUP, n));
                    break;
                case Do::Cancel:
                    // Cancelling goes straight to the pointer, not through an SDL event, and
                    // ignores the step's position.
                    in.pointer().cancel();
                    break;
            }
            // Checked after each step, so a change that a later step undoes is still caught. Cases
            // that tap are left out because their operation may change the game. The slider case
            // presses at x = 900, the end that stands for 0, which is the value the scene gives
            // it.
            if (!c.tapped) {
                EXPECT_EQ(f.rt().revision(), revision) << "holding changed the game";
            }
        }
        // An empty name stands for no button and is compared with a default ObjectId instead of
        // being looked up.
        const ObjectId want = *c.pressed ? f.rt().find(c.pressed) : ObjectId{};
        EXPECT_EQ(in.pointer().pressedButton(), want);
        const auto& calls = f.behaviour<test::Recorder>().calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "PushButtonBtn"), c.tapped ? 1 : 0);
    }
}

}  // namespace
}  // namespace se
