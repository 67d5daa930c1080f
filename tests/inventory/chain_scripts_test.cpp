// Every chain of the item scripts, entered with its guards met, makes at each of its steps the
// changes its script writes, at the step's time and not before, and changes nothing else that is
// shown, switched or flagged; entered with a guard unmet it does nothing at all. The scripts are
// the expectation, so a script can change without this test repeating it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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

// What a player could see change: every object shown or not, every hit box on or off, every
// flag of the game manager.
using Snapshot = std::map<std::string, bool>;
Snapshot snapshot(ItemScene& s) {
    Snapshot out;
    const Runtime& rt = s.f.rt();
    for (ObjectId id : rt.objects()) {
        out["shown " + rt.nameOf(id)] = rt.shown(id);
        out["hit box " + rt.nameOf(id)] = rt.colliderEnabled(id);
    }
    for (const ValueEntry& v : s.item().registry().values)
        if (v.kind == ValueKind::Bool) out["flag " + v.name] = *static_cast<const bool*>(v.target);
    return out;
}

// The snapshot keys a step's changes may alter.
std::set<std::string> alteredBy(ItemScene& s, const Step& step) {
    std::set<std::string> out;
    for (const Change& c : step.changes) {
        if (c.verb == Verb::Shown) out.insert(std::string("shown ") + c.object);
        if (c.verb == Verb::HitBox) out.insert(std::string("hit box ") + c.object);
        if (c.verb != Verb::Flag) continue;
        for (const ValueEntry& v : s.item().registry().values)
            if (v.target == &(s.item().*c.flag)) out.insert("flag " + v.name);
    }
    return out;
}

void expectOnly(const Snapshot& before, const Snapshot& after, const std::set<std::string>& may) {
    for (const auto& [key, value] : after)
        if (!may.count(key)) {
            EXPECT_EQ(value, before.at(key)) << key << " changed";
        }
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
            if (c.verb == Verb::Animator) s.f.obj(c.object).setAnimatorEnabled(!c.on);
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
            case Verb::Scale:
                EXPECT_TRUE(s.near(s.f.obj(c->object).localScale(), c->v)) << c->object;
                break;
            case Verb::Animator:
                EXPECT_EQ(s.f.obj(c->object).animatorEnabled(), c->on) << c->object;
                break;
            case Verb::Face:
                EXPECT_EQ(s.f.obj(c->object).material(), s.f.rt().materialNamed(c->name))
                    << c->object;
                break;
            case Verb::After: {
                const auto calls = s.f.rt().pendingCalls();
                EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("Item.") + c->name),
                          calls.end())
                    << c->name << " is scheduled";
                break;
            }
            case Verb::Save:
                EXPECT_TRUE(s.f.store().exists(keyRow(c->key).key)) << keyRow(c->key).key;
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(s.sounds(), sounds);
}

void enter(ItemScene& s, const Chain& chain) {
    const Step& entry = chain.steps.front();
    if (chain.entry == Mark::Operation)
        s.call(entry.name);
    else
        s.runStep(entry.name);
}

void play(const Chain& chain) {
    ItemScene s;
    prepareOpposite(s, chain);
    s.sounds();
    meet(s, chain.steps.front());
    Snapshot before = snapshot(s);
    enter(s, chain);
    expectStep(s, chain.steps.front());
    expectOnly(before, snapshot(s), alteredBy(s, chain.steps.front()));
    for (std::size_t k = 1; k < chain.steps.size(); ++k) {
        const Step& step = chain.steps[k];
        SCOPED_TRACE(step.name);
        before = snapshot(s);
        // Nothing of the step shows a frame before it is due; its guards are met then.
        s.f.wait(step.delay - Runtime::kFrame);
        expectOnly(before, snapshot(s), {});
        EXPECT_TRUE(s.sounds().empty()) << "a sound before its step";
        meet(s, step);
        before = snapshot(s);
        s.f.frames(1);
        expectStep(s, step);
        expectOnly(before, snapshot(s), alteredBy(s, step));
    }
}

// Entered with one guard of its entry the wrong way (the others met), the chain does nothing,
// then or later.
void refuse(const Chain& chain) {
    const Step& entry = chain.steps.front();
    double length = 0;
    for (const Step& step : chain.steps) length += step.delay;
    for (std::size_t g = 0; g < entry.guards.size(); ++g) {
        SCOPED_TRACE(g);
        ItemScene s;
        meet(s, entry);
        s.item().*entry.guards[g].flag = !entry.guards[g].on;
        s.sounds();
        const Snapshot before = snapshot(s);
        enter(s, chain);
        s.f.wait(length + 0.1);
        expectOnly(before, snapshot(s), {});
        EXPECT_TRUE(s.sounds().empty());
        EXPECT_TRUE(s.f.store().writes.empty());
    }
}

TEST(ChainScripts, EveryStepMakesTheChangesItsScriptWritesAtItsTime) {
    for (std::span<const Act> script :
         {ChainOne::script(), ChainTwo::script(), ChainThree::script()}) {
        for (const Chain& chain : chainsOf(script)) {
            if (chain.entry == Mark::Inline) continue;  // entered from code, tested there
            SCOPED_TRACE(chain.steps.front().name);
            play(chain);
            refuse(chain);
        }
    }
}

}  // namespace
}  // namespace se
