#pragma once
// The persistent key-to-boolean store of saved progress.

#include <string>
#include <string_view>
#include <vector>

namespace se {

class ProgressStore {
  public:
    virtual ~ProgressStore() = default;
    // Writes one key as one durable transaction. Returns false when the write could not be made
    // durable yet; the store then keeps the value and retries at the next write, pause or close.
    virtual bool write(std::string_view key, bool value) = 0;
    virtual bool exists(std::string_view key) const = 0;
    // The stored value, or false for a key that is not stored.
    virtual bool read(std::string_view key) const = 0;
    virtual void erase(std::string_view key) = 0;
    // Every stored key in name order (for dumps and checks, not for play).
    virtual std::vector<std::string> keys() const = 0;
    // Called when the app goes to the background: make everything durable.
    virtual void flush() {}
};

}  // namespace se
