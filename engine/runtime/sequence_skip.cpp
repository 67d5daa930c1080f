#include "engine/runtime/sequence_skip.h"

#include "engine/runtime/runtime.h"

namespace se {

void SequenceSkip::watch(const Runtime& rt) {
    if (!rt.hasPendingCalls()) {
        since_.reset();
        offered_ = false;
        return;
    }
    // First seen after the frame that followed the tap or step that began it: it began when
    // that frame did. Half a frame of slack keeps the sum of 60 steps counting as a second.
    if (!since_ || *since_ > rt.time()) since_ = rt.time() - rt.deltaTime();
    offered_ = rt.time() - *since_ + Runtime::kFrame / 2 >= kOfferAfter;
}

int SequenceSkip::skip(Runtime& rt, const std::function<bool()>& hold) {
    if (!offered_) return 0;
    const double end = rt.time() + kLongest;
    int frames = 0;
    while (rt.hasPendingCalls() && rt.time() < end && !(hold && hold())) {
        rt.frame(Runtime::kFrame);
        ++frames;
    }
    watch(rt);
    return frames;
}

}  // namespace se
