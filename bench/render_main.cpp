// The renderer on this machine's software OpenGL, at the phone sizes 720 x 1280 and 1080 x 1920
// offscreen: the frame time of a still viewpoint and of a moving cut-scene (the opening), the
// time the materials' surfaces take to generate; and the figures of the table: the window's CPU
// on a still viewpoint and its peak resident size at 1080 x 1920 (measured first), draw calls
// (every pass: shadows, scene, post, UI) and triangles of the busiest viewpoint. An optional first
// argument "--quick" runs each benchmark once, for the smoke test.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "apps/school-escape/school_navigation.h"
#include "bench/support/bench_content.h"
#include "bench/support/figures.h"
#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/window/gl_window.h"
#include "engine/window/play_window.h"

namespace se::bench {
namespace {

GlWindow* window() {
    static std::unique_ptr<GlWindow> w;
    if (!w) {
        preferOffscreenVideo();
        w = std::make_unique<GlWindow>();
        std::string error;
        if (!w->open(WindowOptions{.hidden = true, .width = 1080, .height = 1920}, &error)) {
            std::cerr << "bench: no OpenGL ES 3.0 window here: " << error << "\n";
            std::exit(1);
        }
    }
    return w.get();
}

Renderer& renderer() {
    static std::unique_ptr<Renderer> r;
    if (!r) {
        window();
        r = std::make_unique<Renderer>(*content().def);
        std::string error, notice;
        if (!r->init(&error, &notice)) {
            std::cerr << "bench: the renderer cannot start: " << error << "\n";
            std::exit(1);
        }
    }
    return *r;
}

// Set by --quick: each benchmark runs once, and cold, for the smoke test.
bool quickRun = false;

double drawMicros(Player& p, OffscreenTarget& target) {
    return timeMicros([&] {
        target.bind();
        renderer().render(p.rt(), target.letterbox());
        glFinish();
    });
}

void BM_RenderStill(benchmark::State& state) {
    Renderer& r = renderer();
    (void)r;
    OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Player p(content());
    p.continueFromFullSave();
    p.settle();
    // The first frame at a size makes what the viewpoint shows for the first time (its figures,
    // the driver's shader variants for this target); it is the start-up's, not a frame's.
    if (!quickRun) drawMicros(p, target);
    Samples s;
    for (auto _ : state) {
        const double t = drawMicros(p, target);
        s.add(t);
        state.SetIterationTime(t / 1e6);
    }
    s.report(state);
}
BENCHMARK(BM_RenderStill)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The opening: the camera and the mannequin move every frame, so every frame is drawn.
void BM_RenderCutScene(benchmark::State& state) {
    renderer();
    OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::unique_ptr<Player> p;
    Samples s;
    // The opening's first frame once untimed, so that its figures and the driver's shader
    // variants for this target are made before the frames are timed.
    if (!quickRun) {
        Player first(content());
        std::string why;
        first.rt().call("Item.PushButtonOpning", &why);
        first.rt().frame(Runtime::kFrame);
        drawMicros(first, target);
    }
    for (auto _ : state) {
        if (!p || p->rt().pendingCalls().empty()) {
            p = std::make_unique<Player>(content());
            std::string why;
            p->rt().call("Item.PushButtonOpning", &why);
        }
        p->rt().frame(Runtime::kFrame);
        const double t = drawMicros(*p, target);
        s.add(t);
        state.SetIterationTime(t / 1e6);
    }
    s.report(state);
}
BENCHMARK(BM_RenderCutScene)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MaterialGeneration(benchmark::State& state) {
    window();
    for (auto _ : state) {
        SurfaceLibrary surfaces;
        surfaces.build(*content().def, nullptr);
        state.SetIterationTime(surfaces.buildMilliseconds() / 1e3);
    }
}
BENCHMARK(BM_MaterialGeneration)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every wall and viewpoint of the navigation tree from a full save, drawn once: the most draw
// calls and triangles any of them takes. Neither depends on the picture's size, so the smoke run
// draws them small: the software driver's time grows with the pixels, not with the calls.
void busiestViewpoint(int width, int height) {
    OffscreenTarget target(width, height);
    Player p(content());
    p.continueFromFullSave();
    p.settle();
    long draws = 0, triangles = 0;
    std::string drawsAt, trianglesAt, over;
    auto measure = [&](const std::string& name) {
        p.settle(5);
        gl::drawCounts() = {};
        drawMicros(p, target);
        const gl::DrawCounts c = gl::drawCounts();
        if (c.draws > draws) draws = c.draws, drawsAt = name;
        if (c.triangles > triangles) triangles = c.triangles, trianglesAt = name;
        if (c.triangles > 150000) over += " " + name + " " + std::to_string(c.triangles);
    };
    const NavigationTree tree = navigationOf(*content().def);
    std::function<void(const std::string&)> visit = [&](const std::string& parent) {
        for (const NavEdge& e : tree.edges()) {
            if (parent != e.parent) continue;
            std::string why;
            if (!p.rt().call("move." + e.viewpoint, &why)) continue;
            measure(e.viewpoint);
            visit(e.viewpoint);
            p.rt().call("move." + e.backTo, &why);
        }
    };
    for (const NavWall& w : tree.walls()) {
        measure(w.name);
        visit(w.name);
        std::string why;
        p.rt().call(std::string("move.") + kTurnRightOp, &why);
    }
    printRow(std::cout, "draw calls, busiest viewpoint (" + drawsAt + ")",
             static_cast<double>(draws), "", "<= 400", draws <= 400);
    printRow(std::cout, "triangles, busiest viewpoint (" + trianglesAt + ")",
             static_cast<double>(triangles), "", "<= 150000", triangles <= 150000);
    if (!over.empty()) std::cout << "viewpoints over 150000 triangles:" << over << "\n";
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The window's own loop at 1080 x 1920 on a still viewpoint: its CPU time over the wall time from
// the 30th step on, once the renderer has started and drawn its one frame.
void idleWindow(double seconds) {
    Player p(content());
    p.continueFromFullSave();
    p.settle();
    PlayWindowConfig config;
    config.say = [](const std::string&) {};
    config.maxFrames = 30 + static_cast<long>(seconds * 60);
    double cpu0 = 0;
    auto t0 = std::chrono::steady_clock::now();
    bool measuring = false;
    config.onStep = [&](long steps) {
        if (measuring || steps < 30) return;
        measuring = true;
        cpu0 = cpuSeconds();
        t0 = std::chrono::steady_clock::now();
    };
    LoopCounts counts;
    playInWindow(*window(), p.rt(), nullptr, nullptr, config, &counts);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double share = 100 * (cpuSeconds() - cpu0) / std::max(1e-3, wall);
    printRow(std::cout,
             "window CPU on a still viewpoint (" + std::to_string(counts.drawn) + " of " +
                 std::to_string(counts.steps) + " steps drawn)",
             share, "% of a core", "< 2%", share < 2);
    const double mb = peakResidentMb();
    printRow(std::cout, "peak resident size, window at 1080 x 1920", mb, "MB", "< 200 MB",
             mb < 200);
}

}  // namespace
}  // namespace se::bench

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    se::bench::quickRun = quick;
    std::vector<char*> args(argv, argv + argc);
    std::string once = "--benchmark_min_time=0.01";
    if (quick) args[1] = once.data();
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    // The window first, so its peak resident size is its own and not the benchmarks' targets'.
    se::bench::idleWindow(quick ? 0.5 : 5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (quick)
        se::bench::busiestViewpoint(180, 320);
    else
        se::bench::busiestViewpoint(1080, 1920);
    // The window and renderer live until exit; leaks are looked for while the driver is loaded.
    { const se::LeakCheckBeforeWindowCloses leakCheck; }
    return 0;
}
