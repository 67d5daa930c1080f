// The frame loop: start-ups, posted work, delayed calls, updates, routines, animation, contacts.

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

// Drives the scene through time. frame starts behaviours that have become live, runs posted
// functions and due calls, updates behaviours, steps routines, samples animation and reports
// trigger contacts, in that order. A scene load requested on the way sets reloadPending_, which
// cuts the behaviour stages short; finishStep carries out the load and the queued destructions
// once the frame's work is over. advance and runToNextCall are built on frame.
void Runtime::ensureStarted() {
    // A behaviour starts before the first frame in which its object is live, once.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // This refers to the Slot itself, so it stays valid if start adds slots and slots_ moves
        // its pointers.
        Slot& s = *slots_[i];
        if (s.started || !liveIndex(s.node)) continue;
        // Set before start runs, so a nested pass through here cannot start the same behaviour
        // again.
        s.started = true;
        s.b->start();
        if (reloadPending_) return;
    }
}

void Runtime::frame(double dt) {
    // While this is set finishStep returns at once, so code run within the frame cannot have the
    // scene torn down under the loops below.
    inFrame_ = true;
    ++frames_;
    time_ += dt;
    lastDt_ = dt;
    for (auto* l : listeners_) l->onFrame(dt);
    ensureStarted();
    std::vector<std::function<void()>> posted;
    {
        // The list is taken under the lock and run without it, so a posted function may post again
        // without deadlock; that work waits for the next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
    runDueCalls();
    if (!reloadPending_) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = *slots_[i];
            if (s.started && s.b->ticks() && liveIndex(s.node)) s.b->update();
            if (reloadPending_) break;
        }
    }
    if (!reloadPending_) stepRoutines();
    sampleAnimation(dt);
    checkTriggers();
    inFrame_ = false;
    finishStep();
}

// Runs whole frames of kFrame, rounded to the nearest count: 2.4 frames' worth of time gives 2,
// and 0.4 gives none.
void Runtime::advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) frame(kFrame);
}

// Jumps to the next delayed call in a single frame of whatever length that takes. At time 3.0 with
// a call due at 3.5 it runs frame(0.5); an overdue call gives a frame of length 0. Returns false
// when nothing is waiting.
bool Runtime::runToNextCall() {
    const std::optional<double> next = calls_.nextDue();
    if (!next) return false;
    frame(std::max(0.0, *next - time_));
    return true;
}

// Asks for one call at a time, so calls that a step adds or cancels are seen by the next lookup,
// and a requested scene load ends the loop.
void Runtime::runDueCalls() {
    while (!reloadPending_) {
        const std::optional<DelayedCall> c = calls_.takeDue(time_, frames_);
        if (!c) return;
        c->owner->registry().steps[c->step.index].fn();
    }
}

void Runtime::stepRoutines() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        auto& routines = slots_[i]->routines;
        for (std::size_t r = 0; r < routines.size();) {
            // A routine with startFrame 10 takes its first step in frame 11.
            if (routines[r].startFrame >= frames_) {
                ++r;
                continue;
            }
            // Copy the step: it may start another routine and grow the list.
            auto step = routines[r].step;
            if (step()) {
                ++r;
            } else {
                // r stays where it is, since the next routine has moved into this place.
                routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(r));
            }
        }
    }
}

namespace {

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 sampleTrack(const content::TrackDef& track, float t) {
    const auto& k = track.keys;
    if (t <= k.front().t) return k.front().v;
    if (t >= k.back().t) return k.back().v;
    for (std::size_t i = 1; i < k.size(); ++i)
        if (t <= k[i].t) {
            const float span = k[i].t - k[i - 1].t;
            // Visibility steps instead of blending: the earlier key holds up to and including the
            // time of the next inner key.
            if (track.property == content::TrackProperty::Shown) return k[i - 1].v;
            return lerp(k[i - 1].v, k[i].v, span > 0 ? (t - k[i - 1].t) / span : 1.0f);
        }
    return k.back().v;
}

}  // namespace

// clip must be an element of def_->clips, because its position there is worked out from its
// address and used to find the resolved targets.
void Runtime::sampleClip(int nodeIndex, const content::ClipDef& clip, float t) {
    const auto clipIndex = static_cast<std::size_t>(&clip - def_->clips.data());
    for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        int target = clipTargets_[clipIndex][k];
        if (target == -2) continue;
        if (target == -1) target = nodeIndex;
        Node& n = nodes_[static_cast<std::size_t>(target)];
        const Vec3 v = sampleTrack(clip.tracks[k], t);
        switch (clip.tracks[k].property) {
            case content::TrackProperty::Position:
                changeIf(n.lpos, toGlm(v));
                break;
            case content::TrackProperty::Euler:
                changeIf(n.lrot, eulerToQuat(v));
                // The angles are stored beside the quaternion so that both describe the same
                // rotation, as in createNodes.
                n.euler = v;
                break;
            case content::TrackProperty::Scale:
                changeIf(n.lscale, toGlm(v));
                break;
            case content::TrackProperty::Shown:
                changeIf(n.active, v.x > 0.5f);
                break;
        }
    }
}

// Playbacks go first and animators second, so where both drive the same property the animator's
// value stays.
void Runtime::sampleAnimation(double dt) {
    // A clip keeps playing while its object is hidden, so a door opened out of sight is open
    // when the player comes back.
    for (std::size_t i = 0; i < playbacks_.size();) {
        Playback& p = playbacks_[i];
        const auto& clip = def_->clips[p.clip.index];
        p.t += static_cast<float>(dt);
        const float t =
            clip.loop && clip.length > 0 ? std::fmod(p.t, clip.length) : std::min(p.t, clip.length);
        // A finished clip is sampled at its exact end before it is removed. With length 1, time
        // 0.9 and dt 0.2, p.t becomes 1.1, the pose is taken at 1.0 and the playback ends.
        sampleClip(p.node, clip, t);
        if (!clip.loop && p.t >= clip.length)
            playbacks_.erase(playbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    for (int i : animated_) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        if (!n.alive || !n.animatorOn || !n.animatorClip.valid() || !liveIndex(i)) continue;
        const auto& clip = def_->clips[n.animatorClip.index];
        // Unlike a playback, an animator's time stands still while its object is not live. It
        // wraps at the clip's length whether or not the clip is marked as looping.
        n.animatorTime += static_cast<float>(dt);
        sampleClip(i, clip, clip.length > 0 ? std::fmod(n.animatorTime, clip.length) : 0);
    }
}

namespace {

struct Aabb {
    glm::vec3 lo, hi;
};

// Axis-aligned world box around a collider, found by transforming its eight corners. A turned box
// therefore gets a larger one: a unit cube turned 45 degrees about y spans about 1.41 in x and z.
Aabb worldBox(const glm::mat4& m, const content::ColliderDef& c) {
    Aabb box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    const glm::vec3 half = toGlm(c.size) * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick the signs: 5 is binary 101, so +x, -y, +z.
        glm::vec3 p = toGlm(c.center) + glm::vec3(corner & 1 ? half.x : -half.x,
                                                  corner & 2 ? half.y : -half.y,
                                                  corner & 4 ? half.z : -half.z);
        glm::vec3 w = glm::vec3(m * glm::vec4(p, 1));
        box.lo = glm::min(box.lo, w);
        box.hi = glm::max(box.hi, w);
    }
    return box;
}

// Boxes that merely touch count as overlapping.
bool overlap(const Aabb& a, const Aabb& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y &&
           a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
}

}  // namespace

// Compares this frame's trigger pairs with the last frame's and reports the differences. A pair is
// (trigger, other), and the trigger's behaviours are the ones told.
void Runtime::checkTriggers() {
    if (triggers_.empty() || tagged_.empty()) {
        contacts_.clear();
        return;
    }
    std::set<std::pair<int, int>> now;
    for (int t : triggers_) {
        const Node& tn = nodes_[static_cast<std::size_t>(t)];
        if (!tn.alive || tn.behaviours.empty() || !tn.colliderOn || !liveIndex(t)) continue;
        const Aabb tb = worldBox(worldMatrixOf(t), *tn.def->collider);
        for (int o : tagged_) {
            const Node& on = nodes_[static_cast<std::size_t>(o)];
            // A tagged trigger is in both lists, hence the test against itself. An object that is
            // hidden or switched off drops out of now, which leads to an exit event.
            if (o == t || !on.alive || !on.colliderOn || !liveIndex(o)) continue;
            if (overlap(tb, worldBox(worldMatrixOf(o), *on.def->collider))) now.insert({t, o});
        }
    }
    auto notify = [&](const std::pair<int, int>& c, bool enter) {
        const auto& tag = (*nodes_[static_cast<std::size_t>(c.second)].def).tag;
        SceneObject other(this, idOf(c.second));
        for (Slot* s : nodes_[static_cast<std::size_t>(c.first)].behaviours) {
            if (enter)
                s->b->onTriggerEnter(other, tag);
            else
                s->b->onTriggerExit(other, tag);
        }
    };
    // Exits are sent before enters. contacts_ is replaced after both loops, as they still compare
    // against the old set.
    for (const auto& c : contacts_)
        if (!now.count(c)) notify(c, false);
    for (const auto& c : now)
        if (!contacts_.count(c)) notify(c, true);
    contacts_ = std::move(now);
}

// Carries out destructions and scene loads that were put off while behaviour code was running.
// Input functions call it after their handlers, and frame calls it last.
void Runtime::finishStep() {
    if (inFrame_ || (!reloadPending_ && doomed_.empty())) return;
    // destroyNow may run code that ends up here again; the outer loop then picks up whatever was
    // added to doomed_.
    if (inStep_) return;
    inStep_ = true;
    // Objects doomed during the step go first; a scene load would take most of them anyway.
    while (!doomed_.empty()) {
        ObjectId id = doomed_.back();
        doomed_.pop_back();
        destroyNow(id);
    }
    inStep_ = false;
    if (!reloadPending_) return;
    // Cleared before the new scene is built, so a load requested from awake is kept for the next
    // finishStep instead of being lost.
    reloadPending_ = false;
    teardown();
    // A reload of the same scene skips this, since the survivors' ids already fit its tables.
    if (next_ != def_) enterScene(*next_);
    ambient_ = def_->ambient;
    for (const auto& p : def_->mixer) mixer_[p.name] = p.value;
    build(nullptr);
    for (auto* l : listeners_) l->onSceneLoaded();
}

void Runtime::setPaused(bool paused) {
    for (auto* l : listeners_) l->onPaused(paused);
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->b->onApplicationPause(paused);
    // Flushed after the behaviours were told, so what they store in response to the pause is
    // included.
    if (paused && services_.store) services_.store->flush();
    finishStep();
}

}  // namespace se
