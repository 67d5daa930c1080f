#pragma once
// The content's sounds that have no file are made here from their frequency, length and wave,
// so every sound slot can be told apart by ear without a single asset.

#include <cstdint>
#include <string>
#include <vector>

namespace se {

enum class Wave { Sine, Square, Triangle, Noise };

// "sine", "square", "triangle", "noise"; anything else is a sine.
Wave waveNamed(const std::string& name);

// Mono 16-bit samples with a short fade in and out so a one-shot does not click.
std::vector<std::int16_t> synthesize(Wave wave, float frequency, float seconds, int sampleRate);

// The samples as a WAV file in memory, which the mixer loads and converts to the device's format.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace se
