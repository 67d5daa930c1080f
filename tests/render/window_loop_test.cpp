// The window's frame loop, run headless for one frame: losing the focus pauses the game and
// regaining it resumes it (the moment a loaded interstitial may show), and the screenshot key
// saves what the player sees.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/window/play_window.h"
#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Keeps each pause call in order, so the test can check the sequence and not just the final state.
class PauseRecorder final : public Behaviour {
  public:
    static constexpr const char* kType = "PauseRecorder";
    const char* typeName() const override { return kType; }
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

// SDL_PushEvent returns 1 only when the event was queued; 0 means an event filter dropped it. The
// assertion leaves push alone, so the calling test still runs on.
void push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    // SDL_Event is a union: in a window event these bytes belong to the window's own fields, so
    // the key is set for key events only.
    if (type == SDL_KEYDOWN) e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowLoop, FocusPausesAndResumesAndF12SavesTheScreen) {
    GlWindow* window = test::offscreenContext();
    ASSERT_TRUE(window);
    test::FixtureOptions o;
    // The scene below names this type, so the fixture is given it along with the scene.
    o.extraTypes = [](BehaviourTypes& t) { t.add<PauseRecorder>(); };
    test::Fixture f{
        test::sceneText(R"({"name": "App", "behaviours": [{"type": "PauseRecorder"}]})"), o};

    const auto dir =
        std::filesystem::temp_directory_path() / ("se-window-loop-" + std::to_string(::getpid()));
    // Pictures are counted below, so leftovers under a reused process id must go.
    std::filesystem::remove_all(dir);
    // The queue is shared by the whole process; a stale focus or quit event would change the
    // result.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_KEYDOWN, 0, SDLK_F12);
    // Queued last, behind the events under test.
    push(SDL_QUIT);
    std::vector<std::string> said;
    PlayWindowConfig config;
    config.screenshotDir = dir;
    config.say = [&](const std::string& l) { said.push_back(l); };
    EXPECT_EQ(playInWindow(*window, f.rt(), nullptr, nullptr, config), 0);

    EXPECT_EQ(f.behaviour<PauseRecorder>().pauses, (std::vector<bool>{true, false}));
    int pictures = 0;
    // The iterator throws if the loop never made the directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        Image img;
        EXPECT_TRUE(loadPng(entry.path(), &img, nullptr));
        EXPECT_GT(img.width, 0);
        ++pictures;
    }
    EXPECT_EQ(pictures, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace se
