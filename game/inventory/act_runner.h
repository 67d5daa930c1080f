#pragma once
// Runs the act scripts of the item parts. Every change of a script is bound once, when the part is
// built, into the effect lists of the one interpreter (game/common/effects.h); running a step only
// follows the bound handles.

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/effect_binder.h"
#include "game/common/effects.h"
#include "game/common/field_pool.h"
#include "game/inventory/acts.h"

namespace se {

class ActRunner {
  public:
    explicit ActRunner(Item& item) : item_(item), binder_(item.tableHost()) {}
    ActRunner(const ActRunner&) = delete;
    ActRunner& operator=(const ActRunner&) = delete;

    // A list of acts with the handles they need; a guard stops the rest of its list.
    using Acts = std::vector<Effect>;

    struct Segment {
        const char* name;
        double delay;
        StepId id{};
        Acts acts;  // ends by scheduling the next step of the chain, if there is one
    };
    // One chain: its entry and the private steps that follow it, each scheduled by the one before.
    struct Chain {
        std::vector<Segment> steps;
        // While its sequence runs (until its next step is due) the chain is not entered again:
        // another tap on its target would queue its steps twice. A scene load that drops the
        // step lets the chain go once that time has passed.
        mutable double busyUntil = -1;
    };

    // Registers every chain of the script: its entry (unless inline) and each further step.
    void add(std::span<const Act> script);
    // The chain of the script entered under `name`; only for chains entered from code. A name
    // no chain bears is refused at load.
    const Chain& chain(std::string_view name);
    // Runs the entry of a chain as if its operation had been called.
    void start(const Chain& c) { runStep(c, 0); }

    // Binds a plain list of acts (no markers) to be run by `run`.
    Acts bind(std::span<const Act> acts);
    void run(const Acts& acts) { runEffects(item_, acts); }

    // The bound object of that name (a field of the game manager, declared on first use).
    SceneObject& object(const std::string& name) { return binder_.fields().object(name); }

  private:
    void runStep(const Chain& c, std::size_t index);

    Item& item_;
    EffectBinder binder_;
    std::deque<Chain> chains_;
};

}  // namespace se
