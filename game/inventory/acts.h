#pragma once
// The shape of the item uses and their cut-scenes. A chain is written as one flat list of acts,
// read top to bottom like a cut-scene script: a marker names how the chain is entered (a public
// operation, a private step, or only from code), guards say when it does anything, and each
// further step marker names the next private step and its delay after the one before. Between
// the markers stand changes of the game's one vocabulary (game/common/effects.h).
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

#include "game/common/effects.h"
#include "game/flow/item.h"
#include "game/progress/key_table.h"

namespace se {

// How a line of a chain script is read: a marker, or a change of the game's one vocabulary.
enum class Mark : std::uint8_t {
    None,         // a change (or a guard, `when` / `unless`) of the step it stands in
    Operation,    // a chain entered by the public operation `name`
    PrivateStep,  // a chain entered by the private step `name` (scheduled by another part)
    Inline,       // a chain entered only from code
    Step,         // the next step `name`, `delay` seconds after the one before
};

struct Act {
    Mark mark = Mark::None;
    const char* name = nullptr;  // the marker's chain or step
    double delay = 0;
    Change change{};

    constexpr Act() = default;
    // A change stands in a script as it is.
    constexpr Act(const Change& c) : change(c) {}  // NOLINT(google-explicit-constructor)
    constexpr Act(Mark m, const char* n, double d) : mark(m), name(n), delay(d) {}
};

namespace act {

using namespace verb;

constexpr Act operation(const char* name) {
    return {Mark::Operation, name, 0};
}
constexpr Act privateStep(const char* name) {
    return {Mark::PrivateStep, name, 0};
}
constexpr Act inlined(const char* name) {
    return {Mark::Inline, name, 0};
}
constexpr Act step(const char* name, double after) {
    return {Mark::Step, name, after};
}
// Closing the hint gate `i`: the hint of the next milestone is bought anew.
constexpr Change hintOff(const Where& at = Where::current()) {
    return set(&Item::i, 0, at);
}

}  // namespace act

constexpr bool isChainMarker(Mark m) {
    return m == Mark::Operation || m == Mark::PrivateStep || m == Mark::Inline;
}

// A script is well formed when it opens with a chain marker, every marker is named, every change
// names what it needs, and guards stand directly after a marker, before anything the step
// changes.
constexpr bool wellFormed(std::span<const Act> script) {
    if (script.empty() || !isChainMarker(script.front().mark)) return false;
    bool guardsAllowed = false;
    for (const Act& a : script) {
        const bool marker = a.mark != Mark::None;
        const bool guard = !marker && a.change.verb == Verb::When;
        if (marker && a.name == nullptr) return false;
        if (!marker && needsObject(a.change.verb) && a.change.object == nullptr) return false;
        if (!marker && needsName(a.change.verb) && a.change.name == nullptr) return false;
        if (guard && !guardsAllowed) return false;
        guardsAllowed = marker || (guardsAllowed && guard);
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
