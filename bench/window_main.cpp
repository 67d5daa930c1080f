// The window front-end on this machine's software OpenGL: the time from the start of the process
// to the first drawn title frame, then frame times (runtime frame, drawing, and the wait for the
// GPU to finish) at 1080 x 1920 and 540 x 960, in the hall with nothing running, and the peak
// resident size. The window is SDL's hidden offscreen one; each size is drawn into a framebuffer of
// its own, as the screenshots are, so no display is needed. Reported only: there is no target yet
// but for memory. An optional argument gives the number of frames per size (default 240).

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/support/bench_content.h"
#include "bench/support/figures.h"
#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "engine/content/loader.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/window/gl_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace se;
using namespace se::bench;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void frameTimes(Player& p, Renderer& renderer, int width, int height, int frames) {
    OffscreenTarget target(width, height);
    if (!target.complete()) {
        std::cerr << "bench: no offscreen framebuffer of " << width << " x " << height << "\n";
        return;
    }
    Samples s;
    for (int n = 0; n < frames; ++n) {
        s.add(timeMicros([&] {
            p.rt().frame(Runtime::kFrame);
            target.bind();
            renderer.render(p.rt(), target.letterbox());
            glFinish();
        }));
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    printRow(std::cout, "window frame " + size + ", median", s.median() / 1000, "ms", "(report)",
             std::nullopt);
    printRow(std::cout, "window frame " + size + ", p99", s.quantile(0.99) / 1000, "ms", "(report)",
             std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 240;
    preferOffscreenVideo();
    GlWindow window;
    std::string error, notice;
    if (!window.open(WindowOptions{.hidden = true, .width = 64, .height = 64}, &error)) {
        std::cerr << "bench: no OpenGL ES 3.0 window here: " << error << "\n";
        return 1;
    }
    {
        // Start-up as the app does it: the content read and built, the renderer ready, one frame.
        const Content& c = se::bench::content();
        Player p(c);
        Renderer renderer(*c.def);
        if (!renderer.init(&error, &notice)) {
            std::cerr << "bench: the renderer cannot start: " << error << "\n";
            return 1;
        }
        {
            OffscreenTarget first(1080, 1920);
            p.rt().frame(Runtime::kFrame);
            first.bind();
            renderer.render(p.rt(), first.letterbox());
            glFinish();
            printRow(std::cout, "window start to first title frame", msSince(t0), "ms", "(report)",
                     std::nullopt);
        }
        p.continueFromFullSave();
        p.settle();
        frameTimes(p, renderer, 1080, 1920, frames);
        frameTimes(p, renderer, 540, 960, frames);
        const double mb = peakResidentMb();
        printRow(std::cout, "peak resident size, window", mb, "MB", "< 200 MB", mb < 200);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The driver and SDL free some of their own memory only after the exit handlers have torn the
    // driver down, so leaks are looked for now, with everything of ours gone and the context
    // still open (as the render tests do), and not again at exit.
    __lsan_do_leak_check();
#endif
    return 0;
}
