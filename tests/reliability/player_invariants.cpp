/*
 * Judges one step of play from the outside: it reads the runtime and the store, changes neither,
 * and reports the first broken rule as text, with an empty string meaning that all held. The key
 * rules run first and compare the store with the previous step's keys, so calls must follow play
 * order. The counter and pending-call rules look at the current state alone. The tap rule is
 * separate and stateless.
 */
#include "tests/reliability/player_invariants.h"

#include <algorithm>
#include <cmath>

#include "game/progress/key_table.h"

namespace se::test {

namespace {

// Returns the first match when several behaviours share a type, and null when there is none.
const Behaviour* behaviourOfType(const Runtime& rt, const std::string& type) {
    for (const auto& [name, b] : rt.behaviours())
        if (type == b->typeName()) return b;
    return nullptr;
}

// An exposed int field of a behaviour, read through its registry as scripts read it.
std::optional<int> intValue(const Behaviour* b, const char* field) {
    // A null behaviour and an absent field both end as nullopt, which the counter checks report as
    // a failure, so a renamed field cannot pass unnoticed.
    if (b == nullptr) return std::nullopt;
    for (const auto& v : const_cast<Behaviour*>(b)->registry().values)
        if (v.name == field && v.kind == ValueKind::Int) return *static_cast<const int*>(v.target);
    return std::nullopt;
}

std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string checkCounters(const Runtime& rt) {
    const Behaviour* mv = behaviourOfType(rt, "move");
    const Behaviour* item = behaviourOfType(rt, "Item");
    if (auto wall = intValue(mv, "wallNo"); !wall || *wall < 1 || *wall > 4) {
        return "wallNo is " + (wall ? std::to_string(*wall) : std::string("missing"));
    }
    if (auto i = intValue(item, "i"); !i || (*i != 0 && *i != 1)) {
        return "the hint gate i is " + (i ? std::to_string(*i) : std::string("missing"));
    }
    // The bottles: each counter 0 or 1, at most one of them 1, and at most one bottle standing
    // on the lifted pose in front of the camera.
    int lifted = 0, onLiftedPose = 0;
    for (const char* counter : {"so", "co", "mi"}) {
        auto v = intValue(mv, counter);
        if (!v || (*v != 0 && *v != 1))
            return std::string("the bottle counter ") + counter + " is wrong";
        lifted += *v;
    }
    // Compared per axis within 0.001, since world positions are computed floats and may not match
    // exactly.
    const Vec3 pose{-4.744f, 3.259f, -44.279f};
    for (const char* bottle : {"Soda", "Cola", "Milk"}) {
        ObjectId id = rt.find(bottle);
        // Unlike a missing counter, a bottle that cannot be found is skipped.
        if (!id.valid()) continue;
        const Vec3 p = rt.worldPosition(id);
        if (std::fabs(p.x - pose.x) < 1e-3f && std::fabs(p.y - pose.y) < 1e-3f &&
            std::fabs(p.z - pose.z) < 1e-3f) {
            ++onLiftedPose;
        }
    }
    // Two counters at 1 give lifted = 2 and fail even if no bottle is on the pose; one counter at
    // 1 with an empty pose passes.
    if (lifted > 1 || onLiftedPose > 1) {
        return std::to_string(lifted) + " bottles lifted by their counters, " +
               std::to_string(onLiftedPose) + " on the lifted pose";
    }
    return {};
}

// Every delayed call waiting to run names a step its behaviour registered.
std::string checkPending(const Runtime& rt) {
    for (const auto& call : rt.pendingCalls()) {
        const auto dot = call.find('.');
        const Behaviour* b = behaviourOfType(rt, call.substr(0, dot));
        // The order matters: the null test must precede the registry lookup. For "move.x" the type
        // is "move" and the step "x".
        if (dot == std::string::npos || b == nullptr ||
            const_cast<Behaviour*>(b)->registry().stepIndex(call.substr(dot + 1)) < 0) {
            return "the pending call " + call + " names no registered step";
        }
    }
    return {};
}

}  // namespace

PlayInvariants::PlayInvariants() {
    for (const auto& row : kKeys) {
        keys_.insert(row.key);
        if (row.erasedByReset) erasable_.insert(row.key);
    }
}

std::string PlayInvariants::check(const Runtime& rt, const ProgressStore& store, bool resetRan) {
    const auto list = store.keys();
    // set_difference needs both ranges sorted alike, which the sets guarantee.
    const std::set<std::string> now(list.begin(), list.end());
    std::set<std::string> strangers, lost;
    std::set_difference(now.begin(), now.end(), keys_.begin(), keys_.end(),
                        std::inserter(strangers, strangers.end()));
    if (!strangers.empty())
        return "the store holds keys the game does not have: " + join(strangers);
    // Until a data reset the saved keys only grow; the reset erases its 40 and nothing else.
    for (const auto& key : previous_)
        if (!now.count(key) && !(resetRan && erasable_.count(key))) lost.insert(key);
    if (!lost.empty()) return "the store lost " + join(lost);
    // Reached only when the key rules held, so a failed key check leaves the earlier baseline in
    // place.
    previous_ = now;
    if (auto broke = checkCounters(rt); !broke.empty()) return broke;
    return checkPending(rt);
}

std::string checkHit(const Runtime& rt, ObjectId aimed, ObjectId hit) {
    if (!hit.valid()) return "a tap at \"" + rt.nameOf(aimed) + "\" hits nothing";
    const std::string name = rt.nameOf(hit);
    if (!rt.live(hit)) return "a tap reaches \"" + name + "\", which is not live";
    const auto* def = rt.defOf(hit);
    const bool isUi = def != nullptr && def->ui.kind != content::UiKind::None &&
                      def->ui.kind != content::UiKind::Canvas;
    // A canvas counts as non-UI here, as does an object without a definition, so both need an
    // enabled collider.
    if (!isUi && !rt.colliderEnabled(hit)) {
        return "a tap reaches \"" + name + "\", whose hit box is disabled";
    }
    // Tested last, so that a hit on a dead or disabled object is reported by that more specific
    // cause.
    if (!(hit == aimed))
        return "a tap aimed at \"" + rt.nameOf(aimed) + "\" reaches \"" + name + "\"";
    return {};
}

}  // namespace se::test
