#pragma once
// The runtime's pending delayed calls, kept in the order they will run: by due time, ties in the
// order they were scheduled. A call scheduled during a frame must wait for a later frame, so it
// waits aside until the frame that may run it begins; what is left in the queue is exactly what
// the current frame may run, and the next one due is always at its front.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace se {

class Behaviour;

struct DelayedCall {
    double due;
    std::uint64_t seq;    // scheduling order, for ties
    std::uint64_t frame;  // the frame it was scheduled in: it runs in a later one
    Behaviour* owner;
    StepId step;
};

class DelayedCalls {
  public:
    void schedule(double due, std::uint64_t frame, Behaviour* owner, StepId step);
    // Takes the next call that frame `frame` may run at time `now`, if any.
    std::optional<DelayedCall> takeDue(double now, std::uint64_t frame);
    // The earliest due time of any pending call.
    std::optional<double> nextDue() const;
    // Whether a pending call is due at time `now` (whichever frame it was scheduled in).
    bool dueBy(double now) const;
    // Every pending call in the order it would run.
    std::vector<DelayedCall> inRunOrder() const;
    void clear();
    void eraseIf(const std::function<bool(const DelayedCall&)>& doomed);
    bool empty() const { return queue_.empty() && waiting_.empty(); }

  private:
    void admit(std::uint64_t frame);

    std::vector<DelayedCall> queue_;    // a heap: the next one to run at the front
    std::vector<DelayedCall> waiting_;  // scheduled in the current frame, scheduling order
    std::uint64_t nextSeq_ = 0;
};

}  // namespace se
