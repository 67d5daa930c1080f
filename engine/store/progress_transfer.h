#pragma once
// Saved progress moved to another device or browser as a file: every key as the store holds it,
// with the row checksum the store keeps beside it, under a header that names the file's version
// and the game, and a checksum of the whole that closes it:
//
//     school-escape progress 1
//     game School
//     key doesHaveStart 1 5c2a0e1f
//     end 0b7d4a3c
//
// A file that is damaged (a checksum that does not match, a line out of place), foreign (another
// game, another kind of file, a version this game does not read) or unreasonable (over 1 MiB) is
// refused with one line, and the progress in the store is not touched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress_store.h"

namespace se {

inline constexpr int kProgressFileVersion = 1;
inline constexpr std::size_t kMaxProgressFileBytes = 1u << 20;

struct ProgressRow {
    std::string key;
    bool value;
    bool operator==(const ProgressRow&) const = default;
};

std::string exportProgress(const ProgressStore& store, std::string_view gameId);

// The rows of an exported file, or nothing with the reason in `error`.
std::optional<std::vector<ProgressRow>> readProgressFile(std::string_view text,
                                                         std::string_view gameId,
                                                         std::string* error);

// Makes the store hold exactly the rows: keys it holds beyond them are erased. False, with the
// reason, when a write could not be made durable (the store keeps and retries it).
bool importProgress(ProgressStore& store, const std::vector<ProgressRow>& rows, std::string* error);

}  // namespace se
