// Every chain of the item scripts, entered with its guards met, makes at each of its steps the
// changes its script writes, at the step's time: the scripts are the expectation, so a script can
// change without this test repeating it.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/inventory/chain_one.h"
#include "game/inventory/chain_three.h"
#include "game/inventory/chain_two.h"
#include "game/progress/key_table.h"
#include "tests/inventory/item_scene.h"

namespace se {
namespace {

using test::ItemScene;

struct Step {
    const char* name;
    double delay;
    std::vector<Change> guards;
    std::vector<Change> changes;
};
struct Chain {
    Mark entry;
    std::vector<Step> steps;
};

// The script split at its markers, as the game reads it.
std::vector<Chain> chainsOf(std::span<const Act> script) {
    std::vector<Chain> chains;
    for (const Act& a : script) {
        if (isChainMarker(a.mark)) chains.push_back({a.mark, {}});
        if (a.mark != Mark::None) {
            chains.back().steps.push_back({a.name, a.delay, {}, {}});
            continue;
        }
        Step& step = chains.back().steps.back();
        (a.change.verb == Verb::When ? step.guards : step.changes).push_back(a.change);
    }
    return chains;
}

void meet(ItemScene& s, const Step& step) {
    for (const Change& g : step.guards) s.item().*g.flag = g.on;
}

// Every object the chain shows or hides, and every hit box it switches, starts the other way, so
// that each change the test expects is one the chain makes.
void prepareOpposite(ItemScene& s, const Chain& chain) {
    std::map<std::string, bool> seen;
    for (const Step& step : chain.steps)
        for (const Change& c : step.changes) {
            const std::string key =
                std::to_string(static_cast<int>(c.verb)) + (c.object ? c.object : "");
            if (!seen.emplace(key, true).second) continue;
            if (c.verb == Verb::Shown) s.f.obj(c.object).setShown(!c.on);
            if (c.verb == Verb::HitBox) s.f.obj(c.object).setColliderEnabled(!c.on);
        }
}

// The last change of each kind to each thing in the step is what the scene shows after it.
void expectStep(ItemScene& s, const Step& step) {
    SCOPED_TRACE(step.name);
    std::map<std::string, const Change*> last;
    std::vector<std::string> sounds;
    for (const Change& c : step.changes) {
        const std::string what = c.object ? c.object : c.flag ? "flag" : c.name ? c.name : "";
        const std::string flagKey =
            c.flag ? std::to_string(reinterpret_cast<std::uintptr_t>(&(s.item().*c.flag))) : "";
        last[std::to_string(static_cast<int>(c.verb)) + what + flagKey] = &c;
        if (c.verb == Verb::Sound) sounds.push_back(std::string("Item.") + c.name);
    }
    for (const auto& [key, c] : last) {
        switch (c->verb) {
            case Verb::Shown:
                EXPECT_EQ(s.shown(c->object), c->on) << c->object;
                break;
            case Verb::HitBox:
                EXPECT_EQ(s.f.obj(c->object).colliderEnabled(), c->on) << c->object;
                break;
            case Verb::Play:
                EXPECT_EQ(s.clipOn(c->object), c->name) << c->object;
                break;
            case Verb::Flag:
                EXPECT_EQ(static_cast<bool>(s.item().*c->flag), c->on);
                break;
            case Verb::Number:
                EXPECT_EQ((s.item().*c->number).get(), c->value);
                break;
            case Verb::Camera:
                EXPECT_TRUE(s.cameraAt(c->v, c->euler));
                break;
            case Verb::Place:
                EXPECT_TRUE(s.near(s.f.obj(c->object).position(), c->v)) << c->object;
                break;
            case Verb::Turn:
                EXPECT_TRUE(sameRotation(s.f.obj(c->object).euler(), c->euler)) << c->object;
                break;
            case Verb::Save:
                EXPECT_TRUE(s.f.store().exists(keyRow(c->key).key)) << keyRow(c->key).key;
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(s.sounds(), sounds);
}

void play(const Chain& chain) {
    ItemScene s;
    prepareOpposite(s, chain);
    s.sounds();
    const Step& entry = chain.steps.front();
    meet(s, entry);
    if (chain.entry == Mark::Operation)
        s.call(entry.name);
    else
        s.runStep(entry.name);
    expectStep(s, entry);
    for (std::size_t k = 1; k < chain.steps.size(); ++k) {
        const Step& step = chain.steps[k];
        // The step's guards are met just before it is due.
        s.f.wait(step.delay - 1e-3);
        meet(s, step);
        s.f.wait(1e-3);
        expectStep(s, step);
    }
}

TEST(ChainScripts, EveryStepMakesTheChangesItsScriptWritesAtItsTime) {
    for (std::span<const Act> script :
         {ChainOne::script(), ChainTwo::script(), ChainThree::script()}) {
        for (const Chain& chain : chainsOf(script)) {
            if (chain.entry == Mark::Inline) continue;  // entered from code, tested there
            SCOPED_TRACE(chain.steps.front().name);
            play(chain);
        }
    }
}

}  // namespace
}  // namespace se
