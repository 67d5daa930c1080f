#pragma once
// The game's one vocabulary of scene changes and its one interpreter.
//
// Every table that changes the scene (the viewpoints, the item chains, the cut-scenes, the
// dialogue taps, the menu panels, the resume stages, the puzzles' solve effects) writes its
// changes as `Change` rows with the verbs below, and nothing else: a table keeps the shape of the
// list it mirrors (its columns, markers and guards) but no verbs of its own. While its owner is
// built, a table binds its rows once (effect_binder.h) into `Effect`s: the same verb with every
// name resolved to a field, a step or an operation of the owner, so a misspelt name is a content
// error at load. Running a list of effects only follows the handles; a step, a tap or an operation
// of a table runs exactly one list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <source_location>
#include <span>

#include "game/common/field_pool.h"
#include "platform/behaviour.h"

namespace se {

class Item;
enum class Key : std::size_t;

enum class Verb : std::uint8_t {
    Shown,     // show `object` (on) or hide it
    HitBox,    // enable (on) or disable the object's box collider
    Animator,  // switch the object's animator on or off
    Play,      // play the clip `name` on the object's animation
    Place,     // the object's world position `v`
    Scale,     // the object's local scale `v`
    Turn,      // the object's world rotation `euler`
    Camera,    // the camera "cam": position `v`, then rotation `euler`
    Face,      // give the object's renderer the material `name`
    Sound,     // play the owner's sound slot `name`
    Flag,      // set the game manager's flag `flag` to `on`
    Number,    // set the game manager's counter `number` to `value`
    Save,      // record the milestone `key` of the key table
    After,     // schedule the owner's step `name` `seconds` from now
    Call,      // call the game manager's operation `name`
    Log,       // write `name` to the debug log as an information line
    Shake,     // shake the camera for `seconds` by `magnitude`
    Perform,   // run the owner's own piece of code `name`, for what no row can say
    When,      // the rest of the list runs only while `flag` equals `on`
};

// The verbs whose rows name the object they change.
constexpr bool needsObject(Verb v) {
    return v == Verb::Shown || v == Verb::HitBox || v == Verb::Animator || v == Verb::Play ||
           v == Verb::Place || v == Verb::Scale || v == Verb::Turn || v == Verb::Face;
}
// The verbs whose rows name something besides the object (a clip, material, slot, step, ...).
constexpr bool needsName(Verb v) {
    return v == Verb::Play || v == Verb::Face || v == Verb::Sound || v == Verb::After ||
           v == Verb::Call || v == Verb::Log || v == Verb::Perform;
}

// One change a row makes, by the names it is written with.
struct Change {
    Verb verb{};
    bool on = true;
    const char* object = nullptr;
    const char* name = nullptr;
    Vec3 v{};
    Vec3 euler{};
    double seconds = 0;
    float magnitude = 0;
    Value<bool> Item::*flag = nullptr;
    Value<int> Item::*number = nullptr;
    int value = 0;
    Key key{};
    // Where the row is written, for the message that refuses it.
    const char* file = nullptr;
    std::uint_least32_t line = 0;

    // Two changes replace one another when they set the same thing of the same object.
    constexpr bool sameTarget(const Change& o) const {
        return verb == o.verb && sameName(object, o.object) && flag == o.flag && number == o.number;
    }

  private:
    static constexpr bool sameName(const char* a, const char* b) {
        if (a == nullptr || b == nullptr) return a == b;
        for (; *a != '\0' && *a == *b; ++a, ++b) {
        }
        return *a == *b;
    }
};

// The verbs as rows write them (`using namespace verb;` in a table's file). Each records where
// it is written.
namespace verb {

using Where = std::source_location;

constexpr Change change(Verb verb, Change c, const Where& at) {
    c.verb = verb;
    c.file = at.file_name();
    c.line = at.line();
    return c;
}
constexpr Change show(const char* object, const Where& at = Where::current()) {
    return change(Verb::Shown, {.object = object}, at);
}
constexpr Change hide(const char* object, const Where& at = Where::current()) {
    return change(Verb::Shown, {.on = false, .object = object}, at);
}
constexpr Change hitBoxOn(const char* object, const Where& at = Where::current()) {
    return change(Verb::HitBox, {.object = object}, at);
}
constexpr Change hitBoxOff(const char* object, const Where& at = Where::current()) {
    return change(Verb::HitBox, {.on = false, .object = object}, at);
}
constexpr Change animatorOn(const char* object, const Where& at = Where::current()) {
    return change(Verb::Animator, {.object = object}, at);
}
constexpr Change animatorOff(const char* object, const Where& at = Where::current()) {
    return change(Verb::Animator, {.on = false, .object = object}, at);
}
constexpr Change play(const char* object, const char* clip, const Where& at = Where::current()) {
    return change(Verb::Play, {.object = object, .name = clip}, at);
}
constexpr Change place(const char* object, Vec3 position, const Where& at = Where::current()) {
    return change(Verb::Place, {.object = object, .v = position}, at);
}
constexpr Change scale(const char* object, Vec3 s, const Where& at = Where::current()) {
    return change(Verb::Scale, {.object = object, .v = s}, at);
}
constexpr Change turn(const char* object, Vec3 euler, const Where& at = Where::current()) {
    return change(Verb::Turn, {.object = object, .euler = euler}, at);
}
constexpr Change camera(Vec3 position, Vec3 euler, const Where& at = Where::current()) {
    return change(Verb::Camera, {.v = position, .euler = euler}, at);
}
constexpr Change face(const char* object, const char* material,
                      const Where& at = Where::current()) {
    return change(Verb::Face, {.object = object, .name = material}, at);
}
constexpr Change sound(const char* slot, const Where& at = Where::current()) {
    return change(Verb::Sound, {.name = slot}, at);
}
constexpr Change raise(Value<bool> Item::*f, const Where& at = Where::current()) {
    return change(Verb::Flag, {.flag = f}, at);
}
constexpr Change clear(Value<bool> Item::*f, const Where& at = Where::current()) {
    return change(Verb::Flag, {.on = false, .flag = f}, at);
}
constexpr Change set(Value<int> Item::*n, int value, const Where& at = Where::current()) {
    return change(Verb::Number, {.number = n, .value = value}, at);
}
constexpr Change save(Key k, const Where& at = Where::current()) {
    return change(Verb::Save, {.key = k}, at);
}
constexpr Change after(const char* step, double seconds, const Where& at = Where::current()) {
    return change(Verb::After, {.name = step, .seconds = seconds}, at);
}
constexpr Change call(const char* operation, const Where& at = Where::current()) {
    return change(Verb::Call, {.name = operation}, at);
}
constexpr Change logLine(const char* text, const Where& at = Where::current()) {
    return change(Verb::Log, {.name = text}, at);
}
constexpr Change shake(double seconds, float magnitude, const Where& at = Where::current()) {
    return change(Verb::Shake, {.seconds = seconds, .magnitude = magnitude}, at);
}
constexpr Change perform(const char* code, const Where& at = Where::current()) {
    return change(Verb::Perform, {.name = code}, at);
}
constexpr Change when(Value<bool> Item::*f, const Where& at = Where::current()) {
    return change(Verb::When, {.flag = f}, at);
}
constexpr Change unless(Value<bool> Item::*f, const Where& at = Where::current()) {
    return change(Verb::When, {.on = false, .flag = f}, at);
}

}  // namespace verb

// A change with every name resolved: what the interpreter runs.
struct Effect {
    Verb verb{};
    bool on = true;
    const SceneObject* object = nullptr;
    const Clip* clip = nullptr;
    const Material* material = nullptr;
    Vec3 v{};
    Vec3 euler{};
    SoundRef sound{};
    Value<bool>* flag = nullptr;
    Value<int>* number = nullptr;
    int value = 0;
    const StepId* step = nullptr;
    double seconds = 0;
    const OpRef* call = nullptr;
    const char* text = nullptr;
    std::function<void()> fn{};  // Shake and Perform: the owner's code
};

// Runs the effects in order, for `owner` (whose steps are scheduled, whose log is written and
// whose store records milestones). Returns false when a `When` stopped the list.
bool runEffects(Behaviour& owner, std::span<const Effect> effects);

}  // namespace se
