#pragma once
// A plain tone from a frequency, a length and a wave: what a sound of the content is when it
// names neither a file nor a recipe (the small scenes of the tests).

#include <cstdint>
#include <string>
#include <vector>

namespace se {

enum class Wave { Sine, Square, Triangle, Noise };

// "sine", "square", "triangle", "noise"; anything else is a sine.
Wave waveNamed(const std::string& name);

// Mono 16-bit samples with a short fade in and out so a one-shot does not click.
std::vector<std::int16_t> synthesize(Wave wave, float frequency, float seconds, int sampleRate);

}  // namespace se
