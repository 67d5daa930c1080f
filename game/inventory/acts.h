#pragma once
// The vocabulary of the item uses and their cut-scenes. A chain is written as one flat list of
// acts, read top to bottom like a cut-scene script: a marker names how the chain is entered (a
// public operation, a private step, or only from code), guards say when it does anything, and
// each further step marker names the next private step and its delay after the one before.
//
//     operation("PushButtonHandleOn"), when(&Item::doesHaveHandleS),
//         hintOff(), show("HandleSet"), save(Key::HandleOn),
//     step("HOn", 0.5),
//         raise(&Item::doesHaveHandleOn),

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/flow/item.h"
#include "game/progress/key_table.h"

namespace se {

enum class Do : std::uint8_t {
    // Markers.
    Operation,    // a chain entered by the public operation `name`
    PrivateStep,  // a chain entered by the private step `name` (scheduled by another part)
    Inline,       // a chain entered only from code
    Step,         // the next step `name`, `delay` seconds after the one before
    When,         // the step does nothing unless `flag` equals `value`
    // Changes of the scene and the play state.
    Show,
    Hide,
    ColliderOn,
    ColliderOff,
    AnimatorOn,
    Clip,     // play the clip `asset` on the animation handle `anim`
    Sound,    // play the sound slot `sound`
    Raise,    // set `flag`
    Clear,    // clear `flag`
    HintOff,  // close the hint gate `i`
    Save,     // write `key` as true
    Camera,   // put the camera at the pose `at` / `euler`
    Place,    // move the object to the world position `at`
    Scale,    // set the object's local scale to `at`
    Turn,     // set the object's world rotation to `euler`
    Face,     // give the object the material `asset`
    Later,    // schedule the step `name` of another part after `delay`
};

struct Act {
    Do what{};
    const char* name = nullptr;   // object, step or marker
    const char* asset = nullptr;  // clip or material
    Flag Item::*flag = nullptr;
    SoundField Item::*sound = nullptr;
    Anim Item::*anim = nullptr;
    Key key{};
    bool value = true;
    double delay = 0;
    Vec3 at{};
    Vec3 euler{};
};

namespace act {

constexpr Act operation(const char* name) {
    return {.what = Do::Operation, .name = name};
}
constexpr Act privateStep(const char* name) {
    return {.what = Do::PrivateStep, .name = name};
}
constexpr Act inlined(const char* name) {
    return {.what = Do::Inline, .name = name};
}
constexpr Act step(const char* name, double after) {
    return {.what = Do::Step, .name = name, .delay = after};
}
constexpr Act when(Flag Item::*f) {
    return {.what = Do::When, .flag = f, .value = true};
}
constexpr Act unless(Flag Item::*f) {
    return {.what = Do::When, .flag = f, .value = false};
}

constexpr Act show(const char* object) {
    return {.what = Do::Show, .name = object};
}
constexpr Act hide(const char* object) {
    return {.what = Do::Hide, .name = object};
}
constexpr Act colliderOn(const char* object) {
    return {.what = Do::ColliderOn, .name = object};
}
constexpr Act colliderOff(const char* object) {
    return {.what = Do::ColliderOff, .name = object};
}
constexpr Act animatorOn(const char* object) {
    return {.what = Do::AnimatorOn, .name = object};
}
constexpr Act clip(Anim Item::*handle, const char* clipName) {
    return {.what = Do::Clip, .asset = clipName, .anim = handle};
}
constexpr Act sound(SoundField Item::*slot) {
    return {.what = Do::Sound, .sound = slot};
}
constexpr Act raise(Flag Item::*f) {
    return {.what = Do::Raise, .flag = f};
}
constexpr Act clear(Flag Item::*f) {
    return {.what = Do::Clear, .flag = f};
}
constexpr Act hintOff() {
    return {.what = Do::HintOff};
}
constexpr Act save(Key k) {
    return {.what = Do::Save, .key = k};
}
constexpr Act camera(Vec3 position, Vec3 euler) {
    return {.what = Do::Camera, .at = position, .euler = euler};
}
constexpr Act place(const char* object, Vec3 position) {
    return {.what = Do::Place, .name = object, .at = position};
}
constexpr Act scale(const char* object, Vec3 s) {
    return {.what = Do::Scale, .name = object, .at = s};
}
constexpr Act turn(const char* object, Vec3 euler) {
    return {.what = Do::Turn, .name = object, .euler = euler};
}
constexpr Act face(const char* object, const char* material) {
    return {.what = Do::Face, .name = object, .asset = material};
}
constexpr Act later(const char* foreignStep, double after) {
    return {.what = Do::Later, .name = foreignStep, .delay = after};
}

}  // namespace act

constexpr bool isChainMarker(Do d) {
    return d == Do::Operation || d == Do::PrivateStep || d == Do::Inline;
}

// A script is well formed when it opens with a chain marker, every marker is named, and guards
// stand directly after a marker, before anything the step changes.
constexpr bool wellFormed(std::span<const Act> script) {
    if (script.empty() || !isChainMarker(script.front().what)) return false;
    bool guardsAllowed = false;
    for (const Act& a : script) {
        const bool marker = isChainMarker(a.what) || a.what == Do::Step;
        if (marker && a.name == nullptr) return false;
        if (a.what == Do::When && !guardsAllowed) return false;
        guardsAllowed = marker || (guardsAllowed && a.what == Do::When);
    }
    return true;
}

// A short list of acts kept inside a table row (the further effects of an item).
template <std::size_t N>
struct ActList {
    std::array<Act, N> acts{};
    std::size_t count = 0;
    constexpr ActList() = default;
    constexpr ActList(std::initializer_list<Act> list) {
        for (const Act& a : list) {
            if (count == N) throw "an item row holds more effects than its list has room for";
            acts[count++] = a;
        }
    }
    constexpr std::span<const Act> view() const { return {acts.data(), count}; }
};

}  // namespace se
