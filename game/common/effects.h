#pragma once
// The one interpreter of the game's tables. Every table of scene changes (the item chains, the
// cut-scenes, the dialogue taps, the menu panels, the resume stages, the puzzles' solve effects)
// is bound, once while its owner is built, into lists of `Effect`: the row's change with every
// name already resolved to a field of the owner (see field_pool.h). Running a list only follows
// the handles; a step, a tap or an operation of a table runs exactly one list.
//
// What stays with each table is the way its rows are written, because the tables are meant to
// be read against the game's own lists and each family is written in the shape of its list:
// - the item chains (game/inventory/acts.h) are scripts split at their markers, with guards and
//   the next step's delay on the marker, naming the game manager's flags, sound slots and
//   animation handles as typed members;
// - the cut-scene, dialogue, menu and resume rows (game/flow/scene_tables.h) have fixed columns
//   (pose, shows, hides, other changes, the next step by name, a sound) that run in that order;
// - the cue lists (game/puzzles/cues.h) belong to puzzles that are behaviours of their own, so
//   they name sound slots by string and schedule their steps inline.
// Each is a small front end that turns its rows into effect lists in the order its rows are
// read; none of them interprets a change itself.

#include <cstdint>
#include <functional>
#include <span>

#include "game/common/field_pool.h"
#include "platform/behaviour.h"

namespace se {

struct Effect {
    enum class Kind : std::uint8_t {
        Shown,     // show `object` (on) or hide it
        Collider,  // enable (on) or disable the object's hit box
        Animator,  // switch the object's animator on or off
        Clip,      // play `clip` on the object's animation
        Place,     // the object's world position `v`
        Scale,     // the object's local scale `v`
        Turn,      // the object's world rotation `euler`
        Pose,      // the object's pose: position `v`, then rotation `euler`
        Face,      // give the object's renderer `material`
        Sound,     // play `sound`
        Flag,      // set `flag` to `on`
        Number,    // set `number` to `value`
        Schedule,  // schedule `step` of the owner `delay` seconds from now
        Call,      // call the operation `call`
        Log,       // write `text` to the debug log as an information line
        Require,   // the rest of the list runs only while `flag` equals `on`
        Custom,    // run `fn` (a call whose target is known only when it runs)
    };
    Kind kind;
    bool on = true;
    const SceneObject* object = nullptr;
    const Clip* clip = nullptr;
    const Material* material = nullptr;
    Vec3 v{};
    Vec3 euler{};
    SoundRef sound{};
    Flag* flag = nullptr;
    Value<int>* number = nullptr;
    int value = 0;
    const StepId* step = nullptr;
    double delay = 0;
    const OpRef* call = nullptr;
    const char* text = nullptr;
    std::function<void()> fn{};
};

// Runs the effects in order, for `owner` (whose steps are scheduled and whose log is written).
// Returns false when a `Require` stopped the list.
bool runEffects(Behaviour& owner, std::span<const Effect> effects);

// The effects, by the changes they make; names are resolved by the caller's field pool.
namespace effect {

inline Effect shown(const SceneObject& o, bool on) {
    return {.kind = Effect::Kind::Shown, .on = on, .object = &o};
}
inline Effect collider(const SceneObject& o, bool on) {
    return {.kind = Effect::Kind::Collider, .on = on, .object = &o};
}
inline Effect animator(const SceneObject& o, bool on) {
    return {.kind = Effect::Kind::Animator, .on = on, .object = &o};
}
inline Effect clip(const SceneObject& o, const Clip& c) {
    return {.kind = Effect::Kind::Clip, .object = &o, .clip = &c};
}
inline Effect place(const SceneObject& o, Vec3 p) {
    return {.kind = Effect::Kind::Place, .object = &o, .v = p};
}
inline Effect scale(const SceneObject& o, Vec3 s) {
    return {.kind = Effect::Kind::Scale, .object = &o, .v = s};
}
inline Effect turn(const SceneObject& o, Vec3 euler) {
    return {.kind = Effect::Kind::Turn, .object = &o, .euler = euler};
}
inline Effect pose(const SceneObject& o, const CameraPose& p) {
    return {.kind = Effect::Kind::Pose, .object = &o, .v = p.position, .euler = p.euler};
}
inline Effect face(const SceneObject& o, const Material& m) {
    return {.kind = Effect::Kind::Face, .object = &o, .material = &m};
}
inline Effect sound(SoundRef s) {
    return {.kind = Effect::Kind::Sound, .sound = std::move(s)};
}
inline Effect flag(Flag& f, bool on) {
    return {.kind = Effect::Kind::Flag, .on = on, .flag = &f};
}
inline Effect number(Value<int>& n, int value) {
    return {.kind = Effect::Kind::Number, .number = &n, .value = value};
}
inline Effect schedule(const StepId& s, double delay) {
    return {.kind = Effect::Kind::Schedule, .step = &s, .delay = delay};
}
inline Effect call(const OpRef& op) {
    return {.kind = Effect::Kind::Call, .call = &op};
}
inline Effect log(const char* text) {
    return {.kind = Effect::Kind::Log, .text = text};
}
inline Effect require(Flag& f, bool on) {
    return {.kind = Effect::Kind::Require, .on = on, .flag = &f};
}
inline Effect custom(std::function<void()> fn) {
    return {.kind = Effect::Kind::Custom, .fn = std::move(fn)};
}

}  // namespace effect

}  // namespace se
