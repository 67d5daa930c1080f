/*
 * Answers reads from a map in memory, filled once from the saved JSON, and while storage is kept
 * sends changes on to the page, each under a fresh number. The page reports back later: a
 * completion settles one change, a stop drops those still waiting and ends the sending. Memory
 * goes on serving reads and writes after a stop.
 */
#include "engine/device/web/indexeddb_progress_store.h"

#include <nlohmann/json.hpp>

namespace se {

namespace {

// The keys the game writes are short names of letters and digits; anything else in the database
// was not written by this game.
bool plausibleKey(const std::string& key) {
    if (key.empty() || key.size() > 128) return false;
    // Without the cast, bytes above 0x7f would count as negative where char is signed and be
    // refused as control characters.
    for (const char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

IndexedDbProgressStore::IndexedDbProgressStore(std::optional<std::string_view> savedJson,
                                               const std::string& refusal, Channel channel,
                                               StoreSinks sinks)
    : channel_(std::move(channel)), sinks_(std::move(sinks)) {
    if (!savedJson) {
        keeping_ = false;
        if (sinks_.onWarning) sinks_.onWarning("store: no saves in this browser: " + refusal);
        tellOnce();
        return;
    }
    const auto rows = nlohmann::json::parse(*savedJson, nullptr, false);
    if (!rows.is_object()) {
        // The page always hands an object; anything else is a fault of ours, not of the saves,
        // which stay untouched in the database.
        if (sinks_.onWarning)
            sinks_.onWarning("store: the saves read by the page are not an object");
        return;
    }
    int damaged = 0;
    for (const auto& [key, value] : rows.items()) {
        // The order matters: get<int> runs only once the value is known to be an integer, so a row
        // holding a string is counted as damaged instead of throwing.
        const bool good = plausibleKey(key) && value.is_number_integer() &&
                          (value.get<int>() == 0 || value.get<int>() == 1);
        if (!good) {
            ++damaged;
            continue;
        }
        values_.emplace(key, value.get<int>() == 1);
    }
    if (damaged && sinks_.onWarning)
        sinks_.onWarning("store: " + std::to_string(damaged) +
                         " saved row(s) are not a key with 0 or 1 and were left out");
}

void IndexedDbProgressStore::submit(std::string_view key, std::optional<bool> value) {
    if (!keeping_ || !channel_.submit) return;
    const int id = ++nextId_;
    // Recorded before the call, so a completion that comes back during it still finds its change.
    inFlight_.emplace(id, Change{std::string(key), value});
    channel_.submit(id, key, value);
}

bool IndexedDbProgressStore::write(std::string_view key, bool value) {
    values_.insert_or_assign(std::string(key), value);
    submit(key, value);
    // True means the value is in memory; completed() tells later that it was stored.
    return true;
}

bool IndexedDbProgressStore::exists(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool IndexedDbProgressStore::read(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second;
}

void IndexedDbProgressStore::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Sent even when memory lacks the key, since a row left out as damaged may still lie in the
    // database.
    submit(key, std::nullopt);
}

std::vector<std::string> IndexedDbProgressStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void IndexedDbProgressStore::completed(int id) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) return;
    const Change change = std::move(it->second);
    // Taken out before the sink runs, so the sink may write again and a repeated id is ignored.
    inFlight_.erase(it);
    // An erase is durable too, but only writes are milestones the tests count.
    if (change.value && sinks_.onWriteCompleted)
        sinks_.onWriteCompleted(change.key, *change.value, ++durable_);
}

void IndexedDbProgressStore::stopped(const std::string& reason) {
    if (!keeping_) return;
    keeping_ = false;
    if (sinks_.onWarning)
        sinks_.onWarning("store: " + std::to_string(inFlight_.size()) +
                         " change(s) not kept; storage stopped: " + reason);
    // Cleared after the count above; a late completion then finds nothing and is not reported as
    // durable.
    inFlight_.clear();
    tellOnce();
}

void IndexedDbProgressStore::tellOnce() {
    if (told_) return;
    told_ = true;
    if (channel_.tellPlayer) channel_.tellPlayer(kNotKeptNotice);
}

}  // namespace se
