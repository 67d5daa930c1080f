#pragma once
// 16-bit PCM WAV files: what `school-escape sounds` writes and what a sound of the content may
// name as its file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace se {

// Mono samples as a WAV file in memory.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int sampleRate);

struct WavData {
    std::vector<std::int16_t> samples;  // mono: channels are averaged
    int sampleRate = 0;
};

// Reads a 16-bit PCM WAV; nothing, and why in `problem`, for anything else.
std::optional<WavData> readWav(const std::filesystem::path& path, std::string* problem);
std::optional<WavData> parseWav(const std::vector<std::uint8_t>& bytes, std::string* problem);

}  // namespace se
