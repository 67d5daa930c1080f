#pragma once
// The game in a window: the frame loop that advances the runtime (and the simulated ads) by real
// frame time at a fixed rate, draws only the frames that differ from the one on screen and sleeps
// until the next event or step in between, plays the sounds, and turns the window's events into
// taps and keys. Losing the focus pauses the game (the app goes to the background); regaining it
// resumes the game, which is the moment an interstitial that has loaded may show.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/ads/simulated_ads.h"
#include "engine/audio/audio_output.h"
#include "engine/runtime/runtime.h"
#include "engine/script/saved_mark.h"
#include "engine/window/gl_window.h"
#include "engine/window/input_router.h"

namespace se {

struct PlayWindowConfig {
    KeyTargets keys;
    std::filesystem::path screenshotDir;          // where F12 puts its pictures
    std::function<void(const std::string&)> say;  // lines for the player (stdout by default)
    std::function<void()> afterFrame;             // once a frame, after the runtime and sound
    long maxFrames = 0;  // stop after this many frames (benchmarks and tests); 0 plays on
    std::function<void(long steps)> onStep;  // after each turn of the loop, with the steps so far
    SavedMark* saved = nullptr;              // the store's acknowledgements, shown as a small mark
    std::function<void(bool closed)> onAdTap;  // taps an advertisement took (PointerInput)
};

// What a run of the loop did.
struct LoopCounts {
    long steps = 0;   // fixed steps of the game's clock
    long frames = 0;  // turns of the loop that ran at least one step
    long drawn = 0;   // frames drawn and swapped
};

// The keys, as the window explains them once at the start and on F1.
std::string windowKeyHelp();

// Plays until the player closes the window; returns the exit status (2 when the renderer cannot
// start). `ads` and `audio` may be null.
int playInWindow(GlWindow& window, Runtime& rt, SimulatedAds* ads, AudioOutput* audio,
                 const PlayWindowConfig& config, LoopCounts* counts = nullptr);

}  // namespace se
