/*
 * Runs the game in a window until a quit, a stop request or the frame limit ends the loop. Each
 * turn drains SDL's events through the InputRouter, changes the real time gone by into whole steps
 * with the FixedClock, runs the runtime that many frames, then updates the sound. It then gathers
 * what lies over the scene into one Overlays value, and the RedrawGate judges from that, the
 * runtime's revision and the pixel size whether to render and swap. The rest of the turn is spent
 * waiting for the next step or an event.
 */
#include "engine/window/play_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <system_error>
#include <utility>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/signals/stop_request.h"
#include "engine/window/fixed_clock.h"
#include "engine/window/redraw_gate.h"
#include "engine/window/tap_targets.h"

namespace se {

namespace {

constexpr double kToastSeconds = 2.5;
// A window's steps are a script's frames, so a recorded session replays frame for frame.
static_assert(FixedClock::kStep == Runtime::kFrame);

std::filesystem::path screenshotPath(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path p = dir / (std::string("school-escape-") + stamp + ".png");
    // The stamp counts whole seconds, so a second picture within the same second gets -2, the next
    // -3, and an existing file is not overwritten.
    for (int i = 2; std::filesystem::exists(p); ++i)
        p = dir / (std::string("school-escape-") + stamp + "-" + std::to_string(i) + ".png");
    return p;
}

// Fills in what depends on the ads and the outline switch; the loop itself adds the toast, skip
// label, pressed button and saved mark.
Overlays overlaysFor(const Runtime& rt, const SimulatedAds* ads, bool outline) {
    Overlays o;
    if (ads) {
        o.ads.banners = ads->banners();
        o.ads.fullScreen = ads->fullScreen();
    }
    // Only what a finger can tap: nothing under an ad, which takes the taps that land on it.
    if (outline)
        for (const TapTarget& t : tapTargets(rt))
            if (adOver(ads, t.point).empty()) o.outlines.push_back({{t.x, t.y, t.w, t.h}, t.label});
    return o;
}

// Has to run between render and swap, since the back buffer's content is undefined after a swap.
// The toast is set only once the picture has been read, so the message about a screenshot is not
// in that screenshot.
void saveScreenshot(const Letterbox& box, const PlayWindowConfig& config,
                    const std::function<void(const std::string&)>& say, std::string& toast,
                    double& toastLeft) {
    const Image img = readFramebuffer(box.x, box.glY(), box.width, box.height);
    // The overload with an error code keeps a folder that cannot be made from throwing; savePng's
    // result then decides what the player is told.
    std::error_code ec;
    std::filesystem::create_directories(config.screenshotDir, ec);
    const auto path = screenshotPath(config.screenshotDir);
    std::string why;
    if (savePng(path, img, &why)) {
        say("school-escape: screenshot saved to " + path.string());
        toast = "Screenshot saved";
    } else {
        say("school-escape: the screenshot was not saved: " + why);
        toast = "Screenshot not saved";
    }
    toastLeft = kToastSeconds;
}

}  // namespace

std::string windowKeyHelp() {
    return "Keys: Left/Right turn in the hall, Esc goes back or opens the menu, Tab shows what can "
           "be tapped, S skips a scene once its Skip button shows, "
           "F11 full screen, F12 screenshot, Ctrl+Q quits.";
}

// The window must be open already, because the renderer needs its GL context. The renderer is
// local and the window belongs to the caller, so the renderer is destroyed while that context
// still exists.
int playInWindow(GlWindow& window, Runtime& rt, SimulatedAds* ads, AudioOutput* audio,
                 const PlayWindowConfig& config, LoopCounts* counts) {
    LoopCounts ownCounts;
    LoopCounts& n = counts ? *counts : ownCounts;
    auto say =
        config.say ? config.say : [](const std::string& line) { std::cout << line << std::endl; };
    Renderer renderer(rt.def());
    std::string error, notice;
    if (!renderer.init(&error, &notice)) {
        say("school-escape: the renderer cannot start: " + error);
        return 2;
    }
    if (!notice.empty()) say(notice);
    say(windowKeyHelp());

    InputRouter input(rt, config.keys, ads);
    if (config.onAdTap) input.pointer().setOnAdTap(config.onAdTap);
    if (audio) audio->startMusic();
    bool paused = false, outline = false, running = true;
    std::string toast;
    double toastLeft = 0;
    // The game's answers to the player's taps show as the toast, for as long as a screenshot's.
    struct ToldToast final : RuntimeListener {
        // Registered only for the life of this local object: the destructor takes it off again, so
        // the runtime keeps no pointer to it after the loop returns.
        explicit ToldToast(Runtime& r) : rt(r) { rt.addListener(this); }
        ~ToldToast() override { rt.removeListener(this); }
        void onTold(const std::string& l) override { line = l; }
        Runtime& rt;
        // Holds one answer; a second one in the same turn replaces the first.
        std::string line;
    } told(rt);
    RedrawGate gate;
    FixedClock clock;
    // Taken after the renderer has started, so its loading time does not count as game time.
    auto last = std::chrono::steady_clock::now();
    while (running) {
        // SIGTERM or Ctrl-C: the loop ends like a quit, and the caller closes the session.
        if (stopRequested()) break;
        bool screenshot = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The window system can lose or resize the picture while nothing in the game has
            // changed, so the gate is told to draw anyway.
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                gate.invalidate();
            // Read again for each event, so a click queued behind a resize is placed by the new
            // size.
            input.setSurface(window.pointSize(), window.pixelSize());
            switch (input.handle(e)) {
                case WindowAction::Quit:
                    running = false;
                    break;
                case WindowAction::ToggleFullscreen:
                    window.toggleFullscreen();
                    break;
                case WindowAction::Screenshot:
                    screenshot = true;
                    break;
                case WindowAction::ToggleOutline:
                    outline = !outline;
                    break;
                case WindowAction::Help:
                    say(windowKeyHelp());
                    break;
                case WindowAction::FocusLost:
                    // More than one event can report the same loss of focus, and the flag makes
                    // the runtime and the sound pause once.
                    if (!paused) {
                        paused = true;
                        rt.setPaused(true);
                        if (audio) audio->setPaused(true);
                    }
                    break;
                case WindowAction::FocusGained:
                    if (paused) {
                        paused = false;
                        rt.setPaused(false);
                        if (audio) audio->setPaused(false);
                    }
                    break;
                case WindowAction::None:
                    break;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        // Moves on while paused too, so the first turn after resuming does not see the whole
        // absence as one long frame.
        last = now;
        // The ads run on the runtime's clock (the session keeps them together), so they pause too;
        // time in the background is not banked.
        const int due = paused ? 0 : clock.advance(dt);
        // A turn that took 50 ms with nothing banked owes 3 steps, which all run before a single
        // draw.
        for (int i = 0; i < due; ++i) rt.frame(FixedClock::kStep);
        // Comes after the steps and before skipLabel is read below, so the skip control follows
        // the time just played.
        input.pointer().watch();
        n.steps += due;
        if (due > 0) ++n.frames;
        if (audio) audio->update(rt);
        if (config.afterFrame) config.afterFrame();
        // Counts real time, so a toast also runs out while the game is paused. Counting down
        // before a new line is taken gives that line its full time.
        toastLeft -= dt;
        if (!told.line.empty()) {
            // The exchange empties the line, so one answer does not restart its toast on the next
            // turn.
            toast = std::exchange(told.line, {});
            toastLeft = kToastSeconds;
        }

        const glm::ivec2 px = window.pixelSize();
        const Letterbox box = Letterbox::fit(px.x, px.y);
        Overlays o = overlaysFor(rt, ads, outline);
        if (toastLeft > 0) o.toast = toast;
        o.skip = input.pointer().skipLabel();
        o.pressed = input.pointer().pressedButton();
        if (config.saved && config.saved->showing(rt.time())) o.saved = rt.resolveText("ui.saved");
        // Everything laid over the scene must be in the overlays by now, or a change to it would
        // not reach the gate. A screenshot forces a render even of an unchanged frame, as the back
        // buffer need not still hold the last one.
        if (gate.needsDraw(rt.revision(), px, o) || screenshot) {
            renderer.render(rt, box, o);
            if (screenshot) saveScreenshot(box, config, say, toast, toastLeft);
            window.swap();
            ++n.drawn;
        }
        // Runs on turns without a step too, so the same count can be passed several times.
        if (config.onStep) config.onStep(n.steps);
        if (config.maxFrames > 0 && n.frames >= config.maxFrames) running = false;
        // Until the next step is due, wait for an event rather than spin; in the background
        // nothing moves, so wait longer.
        const double spent =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
        // The clock was advanced at `now`, so the time used since then comes off: 10 ms to the
        // next step less 4 ms spent leaves 6 ms.
        const double wait = paused ? 0.1 : clock.untilNextStep() - spent;
        // Passing null leaves the event in the queue for the poll above. Rounding up keeps a wait
        // of 0.4 ms from becoming 0, which would spin.
        if (running && wait > 0)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
    return 0;
}

}  // namespace se
