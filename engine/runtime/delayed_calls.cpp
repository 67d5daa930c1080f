/*
 * Pending calls start in a plain list and move into a binary heap once the frame that scheduled
 * them is over. schedule only appends; takeDue first admits the calls of earlier frames, then pops
 * the front of the heap if it is due. So a call that schedules another with no delay cannot have
 * it run in the same frame. The queries read both containers, because either may hold the earliest
 * call.
 */
#include "engine/runtime/delayed_calls.h"

#include <algorithm>

namespace se {

namespace {

// A call due within a nanosecond of now is due: frame times are sums of doubles.
constexpr double kEpsilon = 1e-9;

// The heap's order: true when `a` runs after `b`.
bool runsAfter(const DelayedCall& a, const DelayedCall& b) {
    // The standard heap functions keep the greatest element in front, so "runs after" must count
    // as greater. With entries due at 2.0, seq 5 stands before seq 7.
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

void DelayedCalls::schedule(double due, std::uint64_t frame, Behaviour* owner, StepId step) {
    waiting_.push_back({due, nextSeq_++, frame, owner, step});
}

void DelayedCalls::admit(std::uint64_t frame) {
    // Waiting calls are in scheduling order, so those of earlier frames come first.
    auto ready = std::find_if(waiting_.begin(), waiting_.end(),
                              [&](const DelayedCall& c) { return c.frame >= frame; });
    for (auto it = waiting_.begin(); it != ready; ++it) {
        queue_.push_back(*it);
        std::push_heap(queue_.begin(), queue_.end(), runsAfter);
    }
    waiting_.erase(waiting_.begin(), ready);
}

std::optional<DelayedCall> DelayedCalls::takeDue(double now, std::uint64_t frame) {
    admit(frame);
    if (queue_.empty() || queue_.front().due > now + kEpsilon) return std::nullopt;
    std::pop_heap(queue_.begin(), queue_.end(), runsAfter);
    DelayedCall c = queue_.back();
    queue_.pop_back();
    return c;
}

std::optional<double> DelayedCalls::nextDue() const {
    std::optional<double> next;
    if (!queue_.empty()) next = queue_.front().due;
    for (const auto& c : waiting_)
        if (!next || c.due < *next) next = c.due;
    return next;
}

bool DelayedCalls::dueBy(double now) const {
    const std::optional<double> next = nextDue();
    return next && *next <= now + kEpsilon;
}

std::vector<DelayedCall> DelayedCalls::inRunOrder() const {
    std::vector<DelayedCall> all = queue_;
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    std::sort(all.begin(), all.end(),
              [](const DelayedCall& a, const DelayedCall& b) { return runsAfter(b, a); });
    return all;
}

void DelayedCalls::clear() {
    queue_.clear();
    waiting_.clear();
}

void DelayedCalls::eraseIf(const std::function<bool(const DelayedCall&)>& doomed) {
    std::erase_if(queue_, doomed);
    // Erasing closes the gaps and can break the heap order, so the heap is rebuilt before anything
    // reads its front. The waiting list needs no repair, as erasing keeps its order.
    std::make_heap(queue_.begin(), queue_.end(), runsAfter);
    std::erase_if(waiting_, doomed);
}

}  // namespace se
