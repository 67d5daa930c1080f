#pragma once
// Loudness as a phone hears it: K-weighted levels in LUFS over 400 ms blocks, and the finishing
// step every sound of the game goes through. A phone's speaker passes little below 300 Hz, so
// each sound is cut there, brought to one loudness (effects by their loudest moment, music over
// its whole length) and kept below full scale, so that no sound is lost or jumps out of the mix.

#include <cstdint>
#include <vector>

#include "engine/audio/dsp.h"

namespace se::audio {

enum class SoundKind { Effect, Music };

constexpr double kTargetLufs = -16;
constexpr float kCeiling = 0.79f;  // -2 dBFS of sample peak: room for peaks between samples

// The loudest 400 ms window (stepped by 10 ms, silence before the start), in LUFS.
double maxMomentaryLufs(const Samples& s);
// Integrated over the whole sound, gated as the broadcast standard gates it, in LUFS.
double integratedLufs(const Samples& s);

// Cut below the speaker's range and above 12 kHz, brought to the target loudness of its kind,
// softly limited; 16-bit samples. A loop comes with `loopTail` seconds more than it plays.
std::vector<std::int16_t> finish(Samples s, SoundKind kind, double loopTail = 0);

}  // namespace se::audio
