#pragma once
// What the game manager's cut-scene, dialogue, menu and resume tables are made of.
//
// The cut-scenes (the opening, the ending), the menu panels and the resume stages are written as
// rows that name scene objects, clips and materials by their content names. A part resolves its
// rows once, while the game manager is constructed, through the shared field pool, into effect
// lists that the tables' one interpreter (game/common/effects.h) runs.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/effects.h"
#include "game/common/field_pool.h"
#include "game/flow/item.h"

namespace se {

inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// One change of the scene a row makes, besides plain showing and hiding.
enum class ChangeKind {
    Shown,      // show (on) or hide the object
    Collider,   // enable (on) or disable the object's hit box
    Clip,       // play the clip `name` on the object's animation
    Animator,   // switch the object's animator on or off
    Position,   // world position `v`
    Scale,      // local scale `v`
    Material,   // give the object's renderer the material `name`
    Flag,       // raise the progress flag `flag` of the game manager
    SoutiBSet,  // tell the device puzzle that the blue ghost is gone
};

struct Change {
    ChangeKind kind;
    std::string_view object;
    bool on = true;
    std::string_view name;
    Vec3 v{};
    Flag Item::*flag = nullptr;

    // Two changes replace one another when they set the same thing of the same object.
    bool sameTarget(const Change& o) const {
        return kind == o.kind && object == o.object && flag == o.flag;
    }
};

// The helpers the tables are written with, kept in a namespace of their own.
namespace changes {

inline Change make(ChangeKind kind, std::string_view object, bool on = true,
                   std::string_view name = {}, Vec3 v = {}, Flag Item::*flag = nullptr) {
    return Change{kind, object, on, name, v, flag};
}
inline Change show(std::string_view o) {
    return make(ChangeKind::Shown, o, true);
}
inline Change hide(std::string_view o) {
    return make(ChangeKind::Shown, o, false);
}
inline Change colliderOn(std::string_view o) {
    return make(ChangeKind::Collider, o, true);
}
inline Change colliderOff(std::string_view o) {
    return make(ChangeKind::Collider, o, false);
}
inline Change playClip(std::string_view clip, std::string_view o) {
    return make(ChangeKind::Clip, o, true, clip);
}
inline Change animatorOn(std::string_view o) {
    return make(ChangeKind::Animator, o, true);
}
inline Change animatorOff(std::string_view o) {
    return make(ChangeKind::Animator, o, false);
}
inline Change moveTo(std::string_view o, Vec3 p) {
    return make(ChangeKind::Position, o, true, {}, p);
}
inline Change scaleTo(std::string_view o, Vec3 s) {
    return make(ChangeKind::Scale, o, true, {}, s);
}
inline Change material(std::string_view o, std::string_view m) {
    return make(ChangeKind::Material, o, true, m);
}
inline Change raise(Flag Item::*f) {
    return make(ChangeKind::Flag, {}, true, {}, {}, f);
}
inline Change soutiBSet() {
    return make(ChangeKind::SoutiBSet, {});
}

}  // namespace changes

// The fields one part's tables bind, one per distinct name, and the changes they make as lists
// of the tables' one interpreter.
class TableBinding {
  public:
    explicit TableBinding(Item& item) : item_(item), fields_(item.tableFields) {}
    TableBinding(const TableBinding&) = delete;
    TableBinding& operator=(const TableBinding&) = delete;

    // Resolving is only for the game manager's construction, before the scene binds its fields.
    const SceneObject* object(std::string_view name);
    // The row's shows, then its hides.
    std::vector<Effect> shown(std::span<const std::string_view> shows,
                              std::span<const std::string_view> hides);
    Effect bind(const Change& c);
    void bind(std::span<const Change> changes, std::vector<Effect>& into);
    SoundRef sound(SoundField Item::*slot);

    // The device puzzle lives on another behaviour, so its call is the caller's to make; until a
    // caller gives it, the change does nothing.
    void onSoutiBSet(std::function<void()> call) { soutiBSet_ = std::move(call); }

    void run(std::span<const Effect> effects) const { runEffects(item_, effects); }

  private:
    Item& item_;
    FieldPool& fields_;
    std::function<void()> soutiBSet_;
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
    std::string_view next;  // empty: the chain waits for the player, or is over
    SoundField Item::*sound = nullptr;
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
    StepId unknown_;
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
    CounterTaps(Item& item, TableBinding& binding, std::span<const TapRow> rows,
                Value<int>& counter, const CutScene& chain, SoundField Item::*sound);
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
    StepId unknown_;
};

}  // namespace se
