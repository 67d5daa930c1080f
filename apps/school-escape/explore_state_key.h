#pragma once
// What makes two moments of the game the same state for the explorer: everything that can change
// what happens next. The saved keys, every object's shown flag, hit box, pose, material, text,
// colour, sprite and animator, every behaviour's exposed fields (saved or not: inventory and
// selection, puzzle counters, gates), the delayed calls in their order with their remaining
// delays, the live camera, the light, the mixer and the draws made from the random source.
// Clocks, frame counts, logs and sound records are left out, and so is what a running animator
// moves (the pose of its object and of those its clip names), which only the clock decides, and
// whatever the caller marks as read by nothing (explore_left_out.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"
#include "platform/progress_store.h"

namespace se {

struct StateKey {
    std::uint64_t a = 0, b = 0;
    bool operator==(const StateKey&) const = default;
};

struct StateKeyHash {
    std::size_t operator()(const StateKey& k) const { return static_cast<std::size_t>(k.a ^ k.b); }
};

// Facts that a state leaves out: of objects, by object index, and behaviours' exposed values.
struct LeftOutFacts {
    static constexpr char kPose = 1, kShown = 2, kText = 4;
    std::vector<char> marks;
    void mark(ObjectId id, char what);
    bool has(ObjectId id, char what) const {
        return id.index < marks.size() && (marks[id.index] & what) != 0;
    }
    std::vector<const void*> values;  // their targets (ValueEntry::target)
};

// `ads`: the simulated ad services, whose banners and full-screen ad on show decide what a tap
// does next as much as the scene does (a video being watched ends in its reward).
// `leftOut`: what of which objects nothing reads in this state.
StateKey stateKey(const Runtime& rt, const ProgressStore& store, const SimulatedAds* ads = nullptr,
                  const LeftOutFacts* leftOut = nullptr);

// The same state as readable lines ("object Door shown=1 ..."), for finding where two states
// differ.
std::string stateText(const Runtime& rt, const ProgressStore& store,
                      const SimulatedAds* ads = nullptr, const LeftOutFacts* leftOut = nullptr);

}  // namespace se
