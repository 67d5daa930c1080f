#pragma once
// What the game manager's cut-scene, dialogue, menu and resume tables are made of.
//
// The cut-scenes (the opening, the ending), the menu panels and the resume stages are written as
// rows with fixed columns (pose, shows, hides, other changes in the game's one vocabulary, the
// next step by name, a sound) that run in that order. A part binds its rows once, while the game
// manager is constructed, through the shared field pool, into effect lists of the one
// interpreter (game/common/effects.h).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/effect_binder.h"
#include "game/common/effects.h"
#include "game/common/field_pool.h"
#include "game/flow/item.h"

namespace se {

inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// The fields one part's tables bind, one per distinct name, and the changes they make as lists
// of the tables' one interpreter.
class TableBinding {
  public:
    explicit TableBinding(Item& item);
    TableBinding(const TableBinding&) = delete;
    TableBinding& operator=(const TableBinding&) = delete;

    // Resolving is only for the game manager's construction, before the scene binds its fields.
    const SceneObject* object(std::string_view name);
    // The row's shows, then its hides.
    std::vector<Effect> shown(std::span<const std::string_view> shows,
                              std::span<const std::string_view> hides);
    Effect bind(const Change& c) { return binder_.bind(c); }
    void bind(std::span<const Change> changes, std::vector<Effect>& into) {
        binder_.bind(changes, into);
    }
    SoundRef sound(const char* slot);
    // The game manager's code that `perform` rows of these tables name.
    void perform(std::string name, std::function<void()> code) {
        binder_.perform(std::move(name), std::move(code));
    }
    // A row these tables cannot take, reported at load.
    void refuse(const std::string& why) { binder_.refuse(why); }

    void run(std::span<const Effect> effects) const { runEffects(item_, effects); }

  private:
    Item& item_;
    EffectBinder binder_;
};

// One step of a cut-scene chain. The step runs `delay` seconds after the step or tap that
// schedules it; it moves the camera, shows and hides, makes its other changes, schedules `next`
// (with that step's own delay) and plays its sound last.
struct CutStep {
    std::string_view step;
    double delay;
    std::optional<CameraPose> pose;
    std::vector<std::string_view> shows;
    std::vector<std::string_view> hides;
    std::vector<Change> other;
    std::string_view next;        // empty: the chain waits for the player, or is over
    const char* sound = nullptr;  // a sound slot of the game manager
};

// A chain of cut-scene steps, registered as private steps of the game manager under their names.
class CutScene {
  public:
    CutScene(Item& item, TableBinding& binding, std::span<const CutStep> steps);
    CutScene(const CutScene&) = delete;
    CutScene& operator=(const CutScene&) = delete;

    // The row of a step of this chain, for the taps that start a stretch of it.
    std::size_t indexOf(std::string_view step) const;
    // Schedules the step of that row with its own delay.
    void start(std::size_t row) const;
    // The same, as an effect of a list; none for kNoRow.
    std::optional<Effect> scheduling(std::size_t row) const;

  private:
    struct Bound {
        const CutStep* row;
        StepId id;
        std::vector<Effect> effects;
    };

    Item& item_;
    std::vector<Bound> bound_;
};

// A tap that advances a dialogue by the value of its counter.
struct TapRow {
    int at;  // the counter value the row answers
    std::vector<std::string_view> shows;
    std::vector<std::string_view> hides;
    int then;                   // the counter afterwards
    std::string_view schedule;  // a step of the chain that starts, or empty
};

class CounterTaps {
  public:
    CounterTaps(TableBinding& binding, std::span<const TapRow> rows, Value<int>& counter,
                const CutScene& chain, const char* sound);
    // A value no row answers does nothing and plays nothing.
    void tap() const;

  private:
    struct Bound {
        const TapRow* row;
        std::vector<Effect> effects;
    };
    TableBinding& binding_;
    Value<int>& counter_;
    std::vector<Bound> bound_;
};

}  // namespace se
