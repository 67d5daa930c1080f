/*
 * Writes mono 16-bit samples as a WAV file in memory, and reads WAV bytes back into mono samples.
 * Reading walks the chunks in file order, keeps the format when it meets it, and returns at the
 * first sound data. Failures come back as an empty optional, with a reason if the caller gave a
 * place for one.
 */
#include "engine/audio/wav.h"

#include <fstream>
#include <iterator>

namespace se {

namespace {

// Little-endian fields written in place into a buffer of the right size.
struct Writer {
    // Held by reference and written without a bounds check, so the buffer must have its full size
    // before the first field.
    std::vector<std::uint8_t>& out;
    std::size_t at = 0;
    void u16(std::uint16_t v) {
        out[at++] = static_cast<std::uint8_t>(v & 0xff);
        out[at++] = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xffff));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
    }
};

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    // Starts from the last byte, the highest: 0x34 0x12 gives 0x1234. The caller checks that the
    // bytes exist.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

bool fail(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return false;
}

}  // namespace

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate) {
    constexpr std::size_t kHeader = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(kHeader + dataBytes);
    Writer w{out};
    w.tag("RIFF");
    // The size that follows this field, so the 44-byte header less its first 8. Two samples make 4
    // data bytes, 40 here and 48 in the whole file.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(static_cast<std::uint32_t>(rate));
    w.u32(static_cast<std::uint32_t>(rate) * 2);
    w.u16(2);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    for (std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
    return out;
}

std::optional<WavData> parseWav(const std::vector<std::uint8_t>& b, std::string* problem) {
    auto tagAt = [&](std::size_t at, const char* t) {
        return at + 4 <= b.size() && std::equal(t, t + 4, b.begin() + static_cast<long>(at));
    };
    if (!tagAt(0, "RIFF") || !tagAt(8, "WAVE")) {
        fail(problem, "not a WAV file");
        return std::nullopt;
    }
    int channels = 0, bits = 0, rate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps this subtraction from wrapping. A chunk that claims more than
        // is left ends the walk, so a cut-off data chunk is refused, not partly read.
        if (size > b.size() - body) break;
        if (tagAt(at, "fmt ") && size >= 16) {
            if (le(b, body, 2) != 1) {
                fail(problem, "not plain PCM");
                return std::nullopt;
            }
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
        } else if (tagAt(at, "data")) {
            // The fields are still zero if no format chunk came first, so data ahead of its format
            // is refused here too.
            if (bits != 16 || channels < 1 || channels > 8 || rate <= 0) {
                fail(problem, "not 16-bit PCM");
                return std::nullopt;
            }
            WavData w;
            w.sampleRate = rate;
            // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames.
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            w.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(le(b, body + 2 * (f * channels + c), 2));
                // Channels are averaged, not just added, so the result always fits 16 bits.
                w.samples[f] = static_cast<std::int16_t>(sum / channels);
            }
            return w;
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one of padding.
        at = body + size + (size & 1);
    }
    fail(problem, "no sound data in the file");
    return std::nullopt;
}

std::optional<WavData> readWav(const std::filesystem::path& path, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(problem, "cannot be read");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return parseWav(bytes, problem);
}

}  // namespace se
