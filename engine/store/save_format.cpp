/*
 * Decides whether a stored row can be taken as progress, using a key rule and a table-driven
 * CRC-32. rowProblem ties these together, and its answer is text for a message, or nothing for a
 * good row.
 */
#include "engine/store/save_format.h"

#include <array>

namespace se::save_format {

namespace {

// Entry n is the CRC remainder of the single byte n, worked out low bit first. For n = 128, seven
// shifts leave 1 and the eighth step gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

// Leaves out the inversions at start and end, so calls can be chained over pieces of a message.
std::uint32_t crcUpdate(std::uint32_t crc, std::string_view bytes) {
    for (unsigned char b : bytes) crc = kCrcTable[(crc ^ b) & 0xff] ^ (crc >> 8);
    return crc;
}

bool keyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// A key as it may appear in a message: shown only when it is printable.
std::string shown(std::string_view key) {
    // Other keys are described by length only, which keeps control bytes out of the message.
    if (isValidKey(key)) return "\"" + std::string(key) + "\"";
    return "of " + std::to_string(key.size()) + " bytes";
}

}  // namespace

bool isValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key)
        if (!keyChar(c)) return false;
    return true;
}

std::uint32_t crc32(std::string_view bytes) {
    return crcUpdate(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu;
}

std::uint32_t rowChecksum(std::string_view key, bool value) {
    std::uint32_t crc = crcUpdate(0xFFFFFFFFu, key);
    // The view below needs its explicit length, as the zero byte would end a C string.
    const char tail[2] = {'\0', value ? '1' : '0'};
    crc = crcUpdate(crc, std::string_view(tail, 2));
    return crc ^ 0xFFFFFFFFu;
}

std::optional<std::string> rowProblem(const StoredRow& row, int version) {
    if (!isValidKey(row.key)) return "a key " + shown(row.key) + " that the game never writes";
    if (!row.value || (*row.value != 0 && *row.value != 1))
        return "the key " + shown(row.key) + " with a value that is neither 0 nor 1";
    if (version < 2) return std::nullopt;
    // Reading *row.value is safe only after the check above.
    if (!row.checksum || *row.checksum != rowChecksum(row.key, *row.value == 1))
        return "the key " + shown(row.key) + " whose checksum does not match";
    return std::nullopt;
}

}  // namespace se::save_format
