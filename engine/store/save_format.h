#pragma once
// What a saved row must be for the game to take it as progress, shared by every store (the SQLite
// file on the desktop, IndexedDB in the browser) and free of any database: the format version,
// the rule for a key, and the checksum each row carries so that a row damaged on disk (a flipped
// bit in a key name, a value that is not 0 or 1) is found instead of being read as a milestone.
// docs/store.md says how the version moves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace se::save_format {

// Version 1 rows were (key, value); version 2 adds the checksum. A store reads every version up to
// this one and writes only this one.
inline constexpr int kVersion = 2;
// The oldest version still read; its rows carry no checksum and are checked by their shape only.
inline constexpr int kOldestReadable = 1;

inline constexpr std::size_t kMaxKeyLength = 128;

// A key is 1 to kMaxKeyLength ASCII letters, digits, '_', '.' or '-': every flag the game keeps
// is one, and nothing else is taken as progress.
bool isValidKey(std::string_view key);

// CRC-32 (the IEEE polynomial, as zlib computes it).
std::uint32_t crc32(std::string_view bytes);

// The checksum stored beside a row: CRC-32 of the key, a zero byte and the value as '0' or '1'.
std::uint32_t rowChecksum(std::string_view key, bool value);

// A row as a store read it back. `value` is the stored integer when it was one.
struct StoredRow {
    std::string_view key;
    std::optional<std::int64_t> value;
    // Absent in version 1 rows; otherwise the stored integer, when it was one.
    std::optional<std::int64_t> checksum;
};

// Why a row is not what the game wrote, or nothing when it is good. `version` is the store's.
std::optional<std::string> rowProblem(const StoredRow& row, int version);

}  // namespace se::save_format
