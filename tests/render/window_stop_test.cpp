// SIGTERM or Ctrl-C ends the window's frame loop as a quit does, so that the caller closes the
// session and the store is flushed; the game installs the handler itself, not SDL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "engine/signals/stop_request.h"
#include "engine/window/play_window.h"
#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

TEST(WindowLoop, StopSignalEndsTheLoop) {
    GlWindow* window = test::offscreenContext();
    ASSERT_TRUE(window);
    test::Fixture f{test::sceneText(R"({"name": "App"})")};
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    installStopHandlers();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(stopRequested(), SIGTERM);
    PlayWindowConfig config;
    config.say = [](const std::string&) {};
    // No quit event is queued: only the signal ends the loop.
    EXPECT_EQ(playInWindow(*window, f.rt(), nullptr, nullptr, config), 0);
    clearStopRequest();
}

}  // namespace
}  // namespace se
