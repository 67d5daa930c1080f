#pragma once
// Names of a table (anything whose entries have a `name`) mapped to their places, for look-ups in
// one step. The first entry of a name wins, as a walk from the front would find it.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace se {

class NameIndex {
  public:
    NameIndex() = default;
    template <class List>
    explicit NameIndex(const List& list) {
        map_.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            map_.try_emplace(list[i].name, static_cast<int>(i));
    }
    // The place of the name, or -1.
    int find(std::string_view name) const {
        auto it = map_.find(name);
        return it == map_.end() ? -1 : it->second;
    }
    // The index's own copy of a name it holds; it stays put while the index lives.
    std::string_view key(std::string_view name) const { return map_.find(name)->first; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> map_;
};

}  // namespace se
