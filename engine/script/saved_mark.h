#pragma once
// The small "saved" mark a front-end shows for a moment each time the store acknowledges that a
// milestone is kept (its write has become durable: committed on the desktop, the IndexedDB
// transaction completed in the browser), and only then: a milestone the store could not keep
// shows none. The store may acknowledge on a thread of its own; the front-end asks once a frame.

#include <atomic>
#include <cstdint>

namespace se {

class SavedMark {
  public:
    // How long the mark stays, in the game's seconds.
    static constexpr double kShown = 1.5;

    // The store's acknowledgement of a milestone; any thread.
    void acknowledged() { acks_.fetch_add(1, std::memory_order_relaxed); }

    // Once a frame, with the game's time: whether the mark is on screen now.
    bool showing(double now) {
        const std::uint64_t acks = acks_.load(std::memory_order_relaxed);
        if (acks != seen_) {
            seen_ = acks;
            until_ = now + kShown;
        }
        return now < until_;
    }
    // Whether an acknowledgement came since the last look, for a front-end that tells it once.
    bool takeNew() {
        const std::uint64_t acks = acks_.load(std::memory_order_relaxed);
        const bool fresh = acks != told_;
        told_ = acks;
        return fresh;
    }

  private:
    std::atomic<std::uint64_t> acks_{0};
    std::uint64_t seen_ = 0, told_ = 0;
    double until_ = -1;
};

}  // namespace se
