// The sound: making every sound of the content (what opening the audio device costs at start-up)
// and one frame of the mixer with the game's music and effects playing.

#include <benchmark/benchmark.h>

#include "bench/support/bench_content.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_bank.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"

namespace se::bench {
namespace {

// A device that takes everything and plays nothing: only the mixer's own work is measured.
struct NullDevice final : SoundDevice {
    int buffers = 0, voices = 0;
    Buffer upload(const std::vector<std::int16_t>&, int) override { return buffers++; }
    Voice start(Buffer, float, bool) override { return voices++; }
    void setGain(Voice, float) override {}
    bool playing(Voice) const override { return true; }
    void stop(Voice) override {}
    void setPaused(bool) override {}
};

void BM_MakeSounds(benchmark::State& state) {
    const Content& c = content();
    const auto music = musicSounds(*c.def);
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& s : c.def->sounds) {
            std::string problem;
            samples += makeClip(s, c.def->root, music.count(s.name) > 0, &problem).samples.size();
        }
    }
    state.counters["sounds"] = static_cast<double>(c.def->sounds.size());
    state.counters["MB"] = static_cast<double>(samples * 2) / 1e6;
}
BENCHMARK(BM_MakeSounds)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SoundMixerFrame(benchmark::State& state) {
    const Content& c = content();
    MemoryProgressStore store;
    Services services;
    services.store = &store;
    Runtime rt(*c.def, c.types, services);
    content::Diagnostics diag;
    if (!rt.start(diag)) {
        state.SkipWithError("the content does not build");
        return;
    }
    // Tones stand in for the sounds: the frame's work does not depend on what they sound like.
    content::SceneDef tones = *c.def;
    for (auto& s : tones.sounds) s.recipe.clear(), s.seconds = 0.05f;
    AudioOutput audio(tones, [](const std::string&) {});
    audio.open(std::make_unique<NullDevice>());
    rt.addListener(&audio);
    audio.startMusic();
    for (auto _ : state) {
        rt.frame(Runtime::kFrame);
        audio.update(rt);
    }
}
BENCHMARK(BM_SoundMixerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
