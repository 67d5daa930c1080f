// One frame of the runtime (behaviours, scheduler, animation sampling, trigger contacts; no
// rendering): in the hall with nothing running, and while a cut-scene runs.

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "game/flow/item.h"

namespace se::bench {
namespace {

void BM_FrameIdle(benchmark::State& state) {
    Player p(content());
    p.continueFromFullSave();
    p.settle();
    Samples s;
    for (auto _ : state) {
        const double t = timeMicros([&] { p.rt().frame(Runtime::kFrame); });
        s.add(t);
        state.SetIterationTime(t / 1e6);
    }
    s.report(state);
}
BENCHMARK(BM_FrameIdle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Times every frame while `begin` has something pending; `next` is asked for the next part once
// nothing is (a dialogue tap) and answers false when the cut-scene is over.
void timeCutScene(benchmark::State& state, const std::function<void(Player&)>& begin,
                  const std::function<bool(Player&)>& next) {
    std::unique_ptr<Player> p;
    Samples s;
    for (auto _ : state) {
        while (!p || p->rt().pendingCalls().empty()) {
            if (p && next(*p)) continue;
            p = std::make_unique<Player>(content());
            begin(*p);
            if (p->rt().pendingCalls().empty()) break;
        }
        if (p->rt().pendingCalls().empty()) {
            state.SkipWithError("the cut-scene does not start");
            break;
        }
        const double t = timeMicros([&] { p->rt().frame(Runtime::kFrame); });
        s.add(t);
        state.SetIterationTime(t / 1e6);
    }
    s.report(state);
}

Item& itemOf(Player& p) {
    std::string why;
    return *static_cast<Item*>(p.rt().findBehaviour("Item", &why));
}

// The longest timed chain of the game: the ending's second run, 51.5 s from the third tap of the
// conversation to the last screen.
void BM_FrameEnding(benchmark::State& state) {
    timeCutScene(
        state,
        [](Player& p) {
            p.continueFromFullSave();
            itemOf(p).doesHaveSoulS = true;
            p.run({Step::Kind::Call, "Item.PushButtonSoulOn"});
            p.runToIdle();
            for (int tap = 0; tap < 3; ++tap) p.run({Step::Kind::Call, "Item.PushButtonBCKaiwa"});
        },
        [](Player&) { return false; });
}
BENCHMARK(BM_FrameEnding)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The opening, which plays walking clips and animators between its dialogue taps.
void BM_FrameOpening(benchmark::State& state) {
    int taps = 0;
    timeCutScene(
        state,
        [&](Player& p) {
            taps = 0;
            p.run({Step::Kind::Call, "Item.PushButtonOpning"});
        },
        // Six taps take the dialogue from its first line to the hall.
        [&](Player& p) {
            return ++taps <= 6 && p.run({Step::Kind::Call, "Item.PushButtonKaiOne"});
        });
}
BENCHMARK(BM_FrameOpening)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
