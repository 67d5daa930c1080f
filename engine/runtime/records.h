#pragma once
// A bounded record of what a run did (sounds played, log lines), for scripts, dumps and tests.
// A long run keeps only the newest records; indices stay those of the whole run, so a reader
// that keeps a cursor (a script's `expect sound` looks from its previous match on) goes on
// reading from where it was. Records older than `first()` are gone.

#include <cstddef>
#include <deque>
#include <utility>

namespace se {

template <class T>
class Records {
  public:
    explicit Records(std::size_t capacity) : capacity_(capacity) {}

    void push(T record) {
        items_.push_back(std::move(record));
        if (items_.size() > capacity_) {
            items_.pop_front();
            ++dropped_;
        }
    }
    // Indices of the whole run: records [first(), size()) are kept.
    std::size_t first() const { return dropped_; }
    std::size_t size() const { return dropped_ + items_.size(); }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return items_[i - dropped_]; }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t capacity() const { return capacity_; }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<T> items_;
};

}  // namespace se
