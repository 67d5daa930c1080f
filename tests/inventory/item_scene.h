#pragma once
// A game manager on a fixture scene of stand-ins, for the item tests. Every clip the item chains
// play is authored to scale the object that plays it to a number of its own, so a test can tell
// which clip played on which object.

#include <array>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se::test {

inline constexpr std::array<const char*, 16> kChainClips = {
    "ChokeA",   "HandleRA", "StoneDA", "LockLA", "SyoDoorA", "CaseA",  "KeyRA",  "RockerA",
    "HasamiOA", "OriA",     "MouthA",  "JyaA",   "BLockA",   "BDoorA", "MWalkA", "NouO",
};

// The hit boxes the item operations switch on and off.
inline constexpr std::array<const char*, 17> kHitBoxes = {
    "ChokeBox", "Handle", "HandleB", "CaseOp", "HandGata", "HandN", "HouL",  "SoulL", "KaraOn",
    "JyaL",     "SumoF",  "ROne",    "RTwo",   "RThree",   "RFour", "RFive", "RSix",
};

inline std::string itemSceneText() {
    std::string clips = "\"clips\": {";
    for (std::size_t n = 0; n < kChainClips.size(); ++n) {
        const std::string s = std::to_string(n + 2);
        clips += std::string(n ? ", " : "") + "\"" + kChainClips[n] +
                 "\": {\"tracks\": [{\"property\": \"scale\", \"keys\": [[0, " + s + ", " + s +
                 ", " + s + "]]}]}";
    }
    clips += "},";
    std::string objects = R"({"name": "GameManager", "behaviours": [{"type": "Item"}]})";
    for (const char* box : kHitBoxes)
        objects += std::string(R"(, {"name": ")") + box + R"(", "collider": true})";
    return sceneText(objects, clips);
}

class ItemScene {
  public:
    ItemScene() : f(itemSceneText()) { f.frames(1); }
    explicit ItemScene(FixtureOptions options) : f(itemSceneText(), std::move(options)) {
        f.frames(1);
    }

    Fixture f;

    Item& item() { return f.behaviour<Item>(); }
    void call(const std::string& op) { f.call("Item." + op); }
    void get(const std::string& stem) { call("PushButton" + stem + "Get"); }
    void select(const std::string& stem) { call("PushButton" + stem + "S"); }
    void hide(std::initializer_list<const char*> names) {
        for (const char* n : names) f.obj(n).hide();
    }
    bool shown(const std::string& name) { return f.shown(name); }
    // A flag of the game manager by its name, as scripts and dumps reach it.
    bool& flag(const std::string& name) {
        const ValueEntry* v = item().registry().findValue(name);
        if (!v || v->kind != ValueKind::Bool) throw std::runtime_error("no flag " + name);
        return *static_cast<bool*>(v->target);
    }
    // Runs a private step of the game manager at once, as its delayed call would.
    void runStep(const std::string& name) {
        const int n = item().registry().stepIndex(name);
        if (n < 0) throw std::runtime_error("no step " + name);
        item().registry().steps[static_cast<std::size_t>(n)].fn();
    }
    bool near(Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f &&
               std::abs(a.z - b.z) < 1e-3f;
    }
    // The camera stands at the pose (position, then rotation).
    bool cameraAt(Vec3 position, Vec3 euler) {
        return near(f.cameraPosition(), position) && sameRotation(f.cameraEuler(), euler);
    }
    // The clip last played on the object, or "" when none of the chain clips has played on it.
    std::string clipOn(const std::string& object) {
        const float s = f.obj(object).localScale().x;
        for (std::size_t n = 0; n < kChainClips.size(); ++n)
            if (s == static_cast<float>(n + 2)) return kChainClips[n];
        return "";
    }
    std::vector<std::string> sounds() { return f.takeSounds(); }
    // The keys written since the last call.
    std::vector<std::string> writes() {
        std::vector<std::string> out(f.store().writes.begin() + static_cast<long>(writesSeen_),
                                     f.store().writes.end());
        writesSeen_ = f.store().writes.size();
        return out;
    }

  private:
    std::size_t writesSeen_ = 0;
};

}  // namespace se::test
