#pragma once
// A progress store that lives only in memory, for unit tests of the game's behaviours: it keeps
// exactly the semantics the game relies on (replace on write, erase of a missing key is no error,
// keys in name order) with no file behind it.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress_store.h"

namespace se {

class MemoryProgressStore final : public ProgressStore {
  public:
    // Nothing is ever durable here, but the game treats a memory store as a working one, so a
    // write always reports success.
    bool write(std::string_view key, bool value) override {
        values_.insert_or_assign(std::string(key), value);
        return true;
    }

    bool exists(std::string_view key) const override { return values_.find(key) != values_.end(); }

    bool read(std::string_view key) const override {
        auto it = values_.find(key);
        return it != values_.end() && it->second;
    }

    void erase(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }

    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        out.reserve(values_.size());
        for (const auto& [key, value] : values_) out.push_back(key);
        return out;
    }

  private:
    // std::less<> lets the game look keys up by string_view without building a string per call.
    std::map<std::string, bool, std::less<>> values_;
};

}  // namespace se
