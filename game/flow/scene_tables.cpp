/*
 * Turns rows of names and numbers into effect lists that are ready to run, so a cut-scene or a
 * dialogue can be written as data. TableBinding resolves the names; CutScene registers one private
 * step per row and links it to its next row; CounterTaps picks a row by a counter's value and can
 * start a stretch of such a chain. Bound rows keep pointers to the table rows, so the tables must
 * outlive them.
 */
#include "game/flow/scene_tables.h"

namespace se {

TableBinding::TableBinding(Item& item)
    : item_(item),
      binder_({item, item.tableFields,
               [&item](std::string n, StepId* out) { item.stepNamed(std::move(n), out); }, &item}) {
}

const SceneObject* TableBinding::object(std::string_view name) {
    return &binder_.fields().object(std::string(name));
}

std::vector<Effect> TableBinding::shown(std::span<const std::string_view> shows,
                                        std::span<const std::string_view> hides) {
    std::vector<Effect> out;
    out.reserve(shows.size() + hides.size());
    for (std::string_view n : shows) out.push_back({.verb = Verb::Shown, .object = object(n)});
    // Hides follow shows, so a name in both lists ends up hidden.
    for (std::string_view n : hides)
        out.push_back({.verb = Verb::Shown, .on = false, .object = object(n)});
    return out;
}

SoundRef TableBinding::sound(const char* slot) {
    return binder_.fields().sound(slot);
}

CutScene::CutScene(Item& item, TableBinding& binding, std::span<const CutStep> steps)
    : item_(item) {
    bound_.reserve(steps.size());
    for (const CutStep& row : steps) {
        Bound b{&row, {}, {}};
        if (row.pose)
            b.effects.push_back({.verb = Verb::Camera,
                                 .object = &item.cam,
                                 .v = row.pose->position,
                                 .euler = row.pose->euler});
        for (Effect& e : binding.shown(row.shows, row.hides)) b.effects.push_back(std::move(e));
        binding.bind(row.other, b.effects);
        bound_.push_back(std::move(b));
    }
    // Pointers to the elements are taken from here on, after the last push_back, so bound_ must
    // not grow any more. The handler reads b.effects when it runs, which is why the loop below may
    // still add to it.
    for (Bound& b : bound_)
        b.id = item.privateStep(std::string(b.row->step),
                                [this, &b] { runEffects(item_, b.effects); });
    // A step schedules its next one, with that one's own delay, and plays its sound last.
    for (Bound& b : bound_) {
        if (!b.row->next.empty()) {
            const std::size_t next = indexOf(b.row->next);
            // Tested before the dereference below, because scheduling() gives no effect for
            // kNoRow.
            if (next == kNoRow)
                binding.refuse("cut-scene step \"" + std::string(b.row->step) + "\" goes on to \"" +
                               std::string(b.row->next) + "\", no step of its chain");
            else
                b.effects.push_back(*scheduling(next));
        }
        if (b.row->sound)
            b.effects.push_back({.verb = Verb::Sound, .sound = binding.sound(b.row->sound)});
    }
}

std::size_t CutScene::indexOf(std::string_view step) const {
    for (std::size_t i = 0; i < bound_.size(); ++i)
        if (bound_[i].row->step == step) return i;
    return kNoRow;
}

// kNoRow is the largest size_t, so it fails the range check and nothing is scheduled.
void CutScene::start(std::size_t row) const {
    if (row < bound_.size()) item_.later(bound_[row].row->delay, bound_[row].id);
}

std::optional<Effect> CutScene::scheduling(std::size_t row) const {
    if (row >= bound_.size()) return std::nullopt;
    // The delay is that of the row being started: in the opening, Sta schedules StaH with 2.6 s,
    // not with its own 1.4 s.
    return Effect{.verb = Verb::After, .step = &bound_[row].id, .seconds = bound_[row].row->delay};
}

CounterTaps::CounterTaps(TableBinding& binding, std::span<const TapRow> rows, Value<int>& counter,
                         const CutScene& chain, const char* sound)
    : binding_(binding), counter_(counter) {
    for (const TapRow& row : rows) {
        Bound b{&row, binding.shown(row.shows, row.hides)};
        b.effects.push_back({.verb = Verb::Number, .number = &counter, .value = row.then});
        if (!row.schedule.empty()) {
            const std::size_t at = chain.indexOf(row.schedule);
            if (at == kNoRow)
                binding.refuse("a tap at " + std::to_string(row.at) + " starts \"" +
                               std::string(row.schedule) + "\", no step of its chain");
            else
                b.effects.push_back(*chain.scheduling(at));
        }
        b.effects.push_back({.verb = Verb::Sound, .sound = binding.sound(sound)});
        bound_.push_back(std::move(b));
    }
}

void CounterTaps::tap() const {
    for (const Bound& b : bound_) {
        if (b.row->at != counter_.get()) continue;
        binding_.run(b.effects);
        // One tap runs one row. The row has just changed the counter, so going on could match
        // again: in the opening's dialogue the row for 0 sets 1, which the next row answers.
        return;
    }
}

}  // namespace se
