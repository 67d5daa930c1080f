#pragma once
// Short lists written inside a table row, usable at compile time: the objects a column names and
// the other changes of a viewpoint.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace se {

// At most `N` entries, as a row writes them between braces.
template <class T, std::size_t N>
class RowList {
  public:
    static constexpr std::size_t kMax = N;
    constexpr RowList() = default;
    constexpr RowList(std::initializer_list<T> entries) {
        for (const T& e : entries) items_[count_++] = e;
    }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }

  private:
    std::array<T, N> items_{};
    std::size_t count_ = 0;
};

// The objects a column names, as a row writes them: `{"RDown", "RRight", "RBackB"}`.
class Names : public RowList<const char*, 20> {
  public:
    using RowList::RowList;
    constexpr bool contains(std::string_view name) const {
        for (const char* n : *this)
            if (name == n) return true;
        return false;
    }
};

}  // namespace se
