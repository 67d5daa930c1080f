// Quiet frames: where nothing but clocks and clips would move, a headless walk plays many frames
// at the cost of one. The explorer leaves the game six seconds to come to rest after every tap,
// and most of those frames are quiet.

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

bool Runtime::runningClipShows(const content::ClipDef& clip) const {
    return std::any_of(clip.tracks.begin(), clip.tracks.end(), [](const content::TrackDef& t) {
        return t.property == content::TrackProperty::Shown;
    });
}

bool Runtime::framesWouldIdle(std::vector<Slot*>& lookOnly) {
    if (reloadPending_ || !doomed_.empty()) return false;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        if (!posted_.empty()) return false;
    }
    for (const auto& s : slots_) {
        if (!s->routines.empty()) return false;
        if (!liveIndex(s->node)) continue;
        if (!s->started) return false;
        if (!s->b->ticks() || s->b->idleUpdate()) continue;
        if (!s->b->lookOnlyUpdate()) return false;
        lookOnly.push_back(s.get());
    }
    // A contact can begin or end only where a trigger with behaviours and a tagged hit box are
    // both live; a hidden rock cannot touch its volume.
    if (!contacts_.empty()) return false;
    const auto armed = [&](int i) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        return n.alive && n.colliderOn && liveIndex(i);
    };
    const bool trigger = std::any_of(triggers_.begin(), triggers_.end(), [&](int i) {
        return !nodes_[static_cast<std::size_t>(i)].behaviours.empty() && armed(i);
    });
    if (trigger && std::any_of(tagged_.begin(), tagged_.end(), armed)) return false;
    // A clip that shows or hides changes what is live, and with it what the next frame starts,
    // updates and samples: such frames are played one by one.
    for (const Playback& p : playbacks_)
        if (runningClipShows(def_->clips[p.clip.index])) return false;
    for (int i : animated_) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (n.alive && n.animatorOn && n.animatorClip.valid() && liveIndex(i) &&
            runningClipShows(def_->clips[n.animatorClip.index]))
            return false;
    }
    return true;
}

void Runtime::clockAnimation(double dt) {
    // As sampleAnimation, but a clip is sampled only where it ends: until the last frame of the
    // skip nothing looks at a pose, and the last frame samples every clip where it has got to.
    for (std::size_t i = 0; i < playbacks_.size();) {
        Playback& p = playbacks_[i];
        const auto& clip = def_->clips[p.clip.index];
        p.t += static_cast<float>(dt);
        if (!clip.loop && p.t >= clip.length) {
            sampleClip(p.node, clip, clip.length);
            playbacks_.erase(playbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (int i : animated_) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        if (!n.alive || !n.animatorOn || !n.animatorClip.valid() || !liveIndex(i)) continue;
        n.animatorTime += static_cast<float>(dt);
    }
}

int Runtime::skipQuietFrames(int most) {
    std::vector<Slot*> lookOnly;
    if (most <= 0 || inFrame_ || !framesWouldIdle(lookOnly)) return 0;
    // A frame of kFrame moves the listeners' clocks as much as the game's; one frame is kept in
    // hand so that the rounding of their sums cannot bring an event into a skipped frame.
    int n = most;
    for (const auto* l : listeners_) {
        const double quiet = l->quietSeconds();
        if (std::isinf(quiet)) continue;
        n = std::min(n, std::max(0, static_cast<int>(std::floor(quiet / kFrame)) - 1));
    }
    // The frame in which the next delayed call falls due runs it, and is not skipped: the clock
    // is summed frame by frame, as frame() sums it, to find it.
    if (!calls_.empty()) {
        double t = time_;
        int quiet = 0;
        while (quiet < n) {
            t += kFrame;
            if (calls_.dueBy(t)) break;
            ++quiet;
        }
        n = quiet;
    }
    for (int i = 0; i < n; ++i) {
        inFrame_ = true;
        ++frames_;
        time_ += kFrame;
        lastDt_ = kFrame;
        for (auto* l : listeners_) l->onFrame(kFrame);
        // Nothing of a quiet frame can show, hide or start anything, so the same slots update
        // in every frame of the stretch, in the order a frame updates them.
        for (Slot* s : lookOnly) s->b->update();
        if (i + 1 < n)
            clockAnimation(kFrame);
        else
            sampleAnimation(kFrame);
        inFrame_ = false;
    }
    return n;
}

}  // namespace se
