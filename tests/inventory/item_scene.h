#pragma once
// A game manager on a fixture scene of stand-ins, for the item tests. Every clip the item chains
// play is authored to scale the object that plays it to a number of its own, so a test can tell
// which clip played on which object.

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se::test {

inline constexpr std::array<const char*, 16> kChainClips = {
    "ChokeA",   "HandleRA", "StoneDA", "LockLA", "SyoDoorA", "CaseA",  "KeyRA",  "RockerA",
    "HasamiOA", "OriA",     "MouthA",  "JyaA",   "BLockA",   "BDoorA", "MWalkA", "NouO",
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
    return sceneText(R"({"name": "GameManager", "behaviours": [{"type": "Item"}]})", clips);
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
