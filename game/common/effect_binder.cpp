/*
 * Turns written rows into effects that hold resolved handles. A row is first checked for the names
 * its verb needs, then goes to one of three helpers: scene changes, things reached by name, or the
 * game manager's state. A refused row records a problem with the owner's registry and still yields
 * an effect, so the result has one effect per row. Effects point into this binder's deques and a
 * shake captures the binder itself, so the binder must outlive them and stay in place.
 */
#include "game/common/effect_binder.h"

#include "game/flow/item.h"
#include "game/progress/key_table.h"

namespace se {

// A second piece of code under the same name replaces the first, but only for rows bound later:
// bound effects keep their own copy.
void EffectBinder::perform(std::string name, std::function<void()> code) {
    code_.insert_or_assign(std::move(name), std::move(code));
}

void EffectBinder::refuse(const std::string& why) {
    host_.owner.registry().problems.push_back(why);
}

namespace {
std::string rowOf(const Change& c) {
    return c.file ? std::string(c.file) + ":" + std::to_string(c.line) : "a row";
}
}  // namespace

Effect EffectBinder::refuse(const Change& c, const std::string& why) {
    refuse(rowOf(c) + ": " + why);
    return {.verb = Verb::Perform};
}

Effect EffectBinder::bind(const Change& c) {
    if (needsObject(c.verb) && (c.object == nullptr || *c.object == '\0'))
        return refuse(c, "a change of an object names no object");
    if (needsName(c.verb) && (c.name == nullptr || *c.name == '\0'))
        return refuse(c, "a change names no clip, material, slot, step or operation");
    switch (c.verb) {
        case Verb::After:
        case Verb::Call:
        case Verb::Perform:
            return bindReach(c);
        case Verb::Flag:
        case Verb::Number:
        case Verb::Save:
        case Verb::When:
            return bindItemOnly(c);
        default:
            return bindScene(c);
    }
}

Effect EffectBinder::bindScene(const Change& c) {
    FieldPool& pool = host_.fields;
    Effect e{.verb = c.verb, .on = c.on, .v = c.v, .euler = c.euler, .seconds = c.seconds};
    if (needsObject(c.verb)) e.object = &pool.object(c.object);
    if (c.verb == Verb::Play) e.clip = &pool.clip(c.name);
    if (c.verb == Verb::Face) e.material = &pool.material(c.name);
    // Camera rows carry no object name, which is why needsObject leaves them out; the object is
    // fixed here.
    if (c.verb == Verb::Camera) e.object = &pool.object("cam");
    if (c.verb == Verb::Sound) e.sound = pool.sound(c.name);
    if (c.verb == Verb::Log) e.text = c.name;
    // The shaker is looked up when the effect runs, so onShake may be called after binding; until
    // then a shake does nothing.
    if (c.verb == Verb::Shake)
        e.fn = [this, s = c.seconds, m = c.magnitude] {
            if (shaker_) shaker_(s, m);
        };
    return e;
}

Effect EffectBinder::bindReach(const Change& c) {
    Effect e{.verb = c.verb, .seconds = c.seconds};
    if (c.verb == Verb::After) {
        if (!host_.needStep) return refuse(c, "a step scheduled by an owner of no steps");
        // The engine writes the resolved step here when the scene is bound.
        host_.needStep(c.name, &steps_.emplace_back());
        e.step = &steps_.back();
    } else if (c.verb == Verb::Call && host_.item) {
        host_.item->operationNamed(c.name, &calls_.emplace_back());
        e.call = &calls_.back();
    } else if (c.verb == Verb::Call) {
        // Another behaviour reaches the game manager's operation, as a tap on "Item.Name" would.
        host_.owner.registry().opNeeds.push_back(
            {c.name, &calls_.emplace_back(), Item::kType, rowOf(c)});
        e.call = &calls_.back();
        // Set only for calls from outside the game manager; its own calls take the branch above.
        callsGame_ = true;
    } else {
        auto it = code_.find(c.name);
        if (it == code_.end())
            return refuse(c, std::string("no code \"") + c.name + "\" to perform");
        e.fn = it->second;
    }
    return e;
}

Effect EffectBinder::bindItemOnly(const Change& c) {
    Item* item = host_.item;
    if (!item) return refuse(c, "a change of the game manager's state outside the game manager");
    Effect e{.verb = c.verb, .on = c.on, .value = c.value};
    switch (c.verb) {
        case Verb::Flag:
        case Verb::When:
            if (!c.flag) return refuse(c, "a change of a flag names no flag");
            // The row's member pointer is applied to this one item here, so running the effect
            // needs only the resulting address.
            e.flag = &(item->*c.flag);
            return e;
        case Verb::Number:
            if (!c.number) return refuse(c, "a change of a counter names no counter");
            e.number = &(item->*c.number);
            return e;
        case Verb::Save:
            // An enum can hold a number outside its named values, so the key is checked before it
            // picks a table row.
            if (static_cast<std::size_t>(c.key) >= kKeyCount)
                return refuse(c, "a milestone names no key of the key table");
            e.text = keyRow(c.key).key;
            return e;
        default:
            return refuse(c, "an unknown verb");
    }
}

// Appends after whatever the list already holds, so several groups of rows can build one list in
// order.
void EffectBinder::bind(std::span<const Change> rows, std::vector<Effect>& into) {
    into.reserve(into.size() + rows.size());
    for (const Change& c : rows) into.push_back(bind(c));
}

std::vector<Effect> EffectBinder::bind(std::span<const Change> rows) {
    std::vector<Effect> out;
    bind(rows, out);
    return out;
}

}  // namespace se
