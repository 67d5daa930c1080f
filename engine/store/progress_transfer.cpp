/*
 * Writes a store's progress as a text file with checksums, reads such a file back into rows and
 * puts rows into a store. readProgressFile checks the size, the header and the whole-file checksum
 * before it looks at single lines, and never touches a store. importProgress does no checking of
 * its own, so callers pass it rows only after readProgressFile has accepted the entire file.
 */
#include "engine/store/progress_transfer.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/store/save_format.h"

namespace se {

namespace {

// The trailing space is part of the match; the version number follows directly.
constexpr std::string_view kMagic = "school-escape progress ";

// Pads to eight digits, the one length parseHex8 accepts; the ninth byte of buf is the terminating
// zero.
std::string hex8(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Accepts just the form hex8 writes: eight digits, lower case. Eight digits of four bits fill the
// 32-bit result exactly, so it cannot overflow.
std::optional<std::uint32_t> parseHex8(std::string_view s) {
    if (s.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return std::nullopt;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// Splits at every single space, so two spaces in a row give an empty word, which upsets the word
// count the caller checks. The views point into line and live only as long as its text.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        out.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

}  // namespace

std::string exportProgress(const ProgressStore& store, std::string_view gameId) {
    std::string body = std::string(kMagic) + std::to_string(kProgressFileVersion) + "\n";
    body += "game " + std::string(gameId) + "\n";
    for (const std::string& key : store.keys()) {
        const bool value = store.read(key);
        body += "key " + key + (value ? " 1 " : " 0 ") +
                hex8(save_format::rowChecksum(key, value)) + "\n";
    }
    // The checksum covers body with its last newline, and readProgressFile must cut at the same
    // place.
    return body + "end " + hex8(save_format::crc32(body)) + "\n";
}

std::optional<std::vector<ProgressRow>> readProgressFile(std::string_view text,
                                                         std::string_view gameId,
                                                         std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<std::vector<ProgressRow>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > kMaxProgressFileBytes) return refuse("the file is larger than 1 MiB");
    if (text.substr(0, kMagic.size()) != kMagic) return refuse("it is not a progress file");
    // The closing line names the checksum of everything before it.
    const std::size_t endAt = text.rfind("\nend ");
    if (endAt == std::string_view::npos) return refuse("it is cut short (no closing line)");
    // Keeps the newline before "end " in the body, as exportProgress summed it. It also means
    // every body line ends in a newline, so the search in the loop below always finds one.
    const std::string_view body = text.substr(0, endAt + 1);
    std::string_view closing = text.substr(endAt + 1);
    if (!closing.empty() && closing.back() == '\n') closing.remove_suffix(1);
    // The closing part starts with the "end " just found, so skipping four characters stays within
    // it.
    const auto sum = parseHex8(closing.substr(4));
    if (!sum || closing.find('\n') != std::string_view::npos)
        return refuse("its closing line is damaged");
    if (*sum != save_format::crc32(body)) return refuse("it is damaged (its checksum differs)");

    std::vector<ProgressRow> rows;
    std::size_t number = 0, at = 0;
    while (at < body.size()) {
        const std::size_t nl = body.find('\n', at);
        const std::string_view line = body.substr(at, nl - at);
        at = nl + 1;
        ++number;
        const auto w = words(line);
        if (number == 1) {
            if (line != std::string(kMagic) + std::to_string(kProgressFileVersion))
                return refuse("it is of a version this game does not read (" +
                              std::string(line.substr(kMagic.size())) + ")");
        } else if (number == 2) {
            if (w.size() != 2 || w[0] != "game") return refuse("line 2 does not name its game");
            if (w[1] != gameId)
                return refuse("it holds the progress of another game (" + std::string(w[1]) + ")");
        } else {
            const std::string where = "line " + std::to_string(number);
            if (w.size() != 4 || w[0] != "key" || (w[2] != "0" && w[2] != "1"))
                return refuse(where + " is not a key");
            if (!save_format::isValidKey(w[1])) return refuse(where + " names no key of a save");
            const bool value = w[2] == "1";
            const auto row = parseHex8(w[3]);
            if (!row || *row != save_format::rowChecksum(w[1], value))
                return refuse(where + " is damaged (its key's checksum differs)");
            // A repeated key is not refused; its rows stay in file order, and importProgress
            // writes them in that order.
            rows.push_back({std::string(w[1]), value});
        }
    }
    // A body of only the version line reaches this point with number at 1. A file with both header
    // lines and no keys is accepted and gives an empty list.
    if (number < 2) return refuse("it does not name its game");
    return rows;
}

bool importProgress(ProgressStore& store, const std::vector<ProgressRow>& rows,
                    std::string* error) {
    // keys() returns a list of its own, so erasing while looping does not disturb the loop. An
    // empty rows list clears the store.
    for (const std::string& key : store.keys()) {
        const bool kept = std::any_of(rows.begin(), rows.end(),
                                      [&](const ProgressRow& r) { return r.key == key; });
        if (!kept) store.erase(key);
    }
    bool durable = true;
    // The write stands before && so that it still runs after an earlier one has failed; the other
    // way round, the first failure would skip all remaining rows.
    for (const ProgressRow& r : rows) durable = store.write(r.key, r.value) && durable;
    if (!durable && error) *error = "some keys are not saved yet; the game retries them";
    return durable;
}

}  // namespace se
