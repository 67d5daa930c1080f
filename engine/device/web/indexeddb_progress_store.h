#pragma once
// The browser's progress store. Every saved key was read before the game started (web_pre.js), so
// reads are answered from memory; each write or erase is handed to the page, which commits what
// one turn of the game asked for as one IndexedDB transaction with strict durability and reports
// back when it completes. Only then is the change durable, and the store's sink says so, with the
// same "store: write N" sequence the desktop's store logs.
//
// The store itself knows nothing of the browser: the page is a `Channel`, so the logic is the same
// in the tests on the desktop. See docs/web.md.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/store_opener.h"

namespace se {

class IndexedDbProgressStore : public ProgressStore {
  public:
    struct Channel {
        // Queue one change (value nullopt: erase) under its id for the next transaction.
        std::function<void(int id, std::string_view key, std::optional<bool> value)> submit;
        // One line for the player, said at most once per run of the page.
        std::function<void(const std::string& line)> tellPlayer;
    };

    // `savedJson` is what the page read before the start ({"key": 1, ...}); nothing when storage
    // was refused, `refusal` then says why. Rows that are not a key with 0 or 1 are left out of
    // play (and out of the database's changes) with a warning.
    IndexedDbProgressStore(std::optional<std::string_view> savedJson, const std::string& refusal,
                           Channel channel, StoreSinks sinks);

    bool write(std::string_view key, bool value) override;
    bool exists(std::string_view key) const override;
    bool read(std::string_view key) const override;
    void erase(std::string_view key) override;
    std::vector<std::string> keys() const override;

    // The page's reports: the change `id` is durable; storage stopped working (quota, a
    // transaction that keeps failing), so nothing more will be kept.
    void completed(int id);
    void stopped(const std::string& reason);

    // True when changes reach the database (storage was granted and has not stopped).
    bool keeping() const { return keeping_; }
    // Changes handed to the page and not yet completed.
    std::size_t inFlight() const { return inFlight_.size(); }

    static constexpr const char* kNotKeptNotice =
        "Your progress cannot be saved in this browser (private window, blocked or full storage), "
        "so it will be kept only until the page is closed.";

  private:
    void submit(std::string_view key, std::optional<bool> value);
    void tellOnce();

    Channel channel_;
    StoreSinks sinks_;
    std::map<std::string, bool, std::less<>> values_;
    struct Change {
        std::string key;
        std::optional<bool> value;
    };
    std::map<int, Change> inFlight_;
    int nextId_ = 0;
    std::uint64_t durable_ = 0;
    bool keeping_ = true;
    bool told_ = false;
};

}  // namespace se
