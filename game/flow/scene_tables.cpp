#include "game/flow/scene_tables.h"

namespace se {

const SceneObject* TableBinding::object(std::string_view name) {
    return &fields_.object(std::string(name));
}

std::vector<Effect> TableBinding::shown(std::span<const std::string_view> shows,
                                        std::span<const std::string_view> hides) {
    std::vector<Effect> out;
    for (std::string_view n : shows) out.push_back(effect::shown(*object(n), true));
    for (std::string_view n : hides) out.push_back(effect::shown(*object(n), false));
    return out;
}

Effect TableBinding::bind(const Change& c) {
    const SceneObject* o = c.object.empty() ? nullptr : object(c.object);
    switch (c.kind) {
        case ChangeKind::Shown:
            return effect::shown(*o, c.on);
        case ChangeKind::Collider:
            return effect::collider(*o, c.on);
        case ChangeKind::Clip:
            return effect::clip(*o, fields_.clip(std::string(c.name)));
        case ChangeKind::Animator:
            return effect::animator(*o, c.on);
        case ChangeKind::Position:
            return effect::place(*o, c.v);
        case ChangeKind::Scale:
            return effect::scale(*o, c.v);
        case ChangeKind::Material:
            return effect::face(*o, fields_.material(std::string(c.name)));
        case ChangeKind::Flag:
            return effect::flag(item_.*c.flag, true);
        case ChangeKind::SoutiBSet:
            break;
    }
    return effect::custom([this] {
        if (soutiBSet_) soutiBSet_();
    });
}

void TableBinding::bind(std::span<const Change> changes, std::vector<Effect>& into) {
    for (const Change& c : changes) into.push_back(bind(c));
}

SoundRef TableBinding::sound(SoundField Item::*slot) {
    return fields_.sound((item_.*slot).name());
}

CutScene::CutScene(Item& item, TableBinding& binding, std::span<const CutStep> steps)
    : item_(item) {
    bound_.reserve(steps.size());
    for (const CutStep& row : steps) {
        Bound b{&row, {}, {}};
        if (row.pose) b.effects.push_back(effect::pose(item.cam, *row.pose));
        for (Effect& e : binding.shown(row.shows, row.hides)) b.effects.push_back(std::move(e));
        binding.bind(row.other, b.effects);
        bound_.push_back(std::move(b));
    }
    for (Bound& b : bound_)
        b.id = item.privateStep(std::string(b.row->step),
                                [this, &b] { runEffects(item_, b.effects); });
    // A step schedules its next one, with that one's own delay, and plays its sound last.
    for (Bound& b : bound_) {
        if (!b.row->next.empty()) {
            const std::size_t next = indexOf(b.row->next);
            // A next step outside the chain is a slip in the table: let the engine name it at load.
            if (next == kNoRow)
                item.stepNamed(std::string(b.row->next), &unknown_);
            else
                b.effects.push_back(*scheduling(next));
        }
        if (b.row->sound) b.effects.push_back(effect::sound(binding.sound(b.row->sound)));
    }
}

std::size_t CutScene::indexOf(std::string_view step) const {
    for (std::size_t i = 0; i < bound_.size(); ++i)
        if (bound_[i].row->step == step) return i;
    return kNoRow;
}

void CutScene::start(std::size_t row) const {
    if (row < bound_.size()) item_.later(bound_[row].row->delay, bound_[row].id);
}

std::optional<Effect> CutScene::scheduling(std::size_t row) const {
    if (row >= bound_.size()) return std::nullopt;
    return effect::schedule(bound_[row].id, bound_[row].row->delay);
}

CounterTaps::CounterTaps(Item& item, TableBinding& binding, std::span<const TapRow> rows,
                         Value<int>& counter, const CutScene& chain, SoundField Item::*sound)
    : binding_(binding), counter_(counter) {
    for (const TapRow& row : rows) {
        Bound b{&row, binding.shown(row.shows, row.hides)};
        b.effects.push_back(effect::number(counter, row.then));
        if (!row.schedule.empty()) {
            const std::size_t at = chain.indexOf(row.schedule);
            if (at == kNoRow)
                item.stepNamed(std::string(row.schedule), &unknown_);
            else
                b.effects.push_back(*chain.scheduling(at));
        }
        b.effects.push_back(effect::sound(binding.sound(sound)));
        bound_.push_back(std::move(b));
    }
}

void CounterTaps::tap() const {
    for (const Bound& b : bound_) {
        if (b.row->at != counter_.get()) continue;
        binding_.run(b.effects);
        return;
    }
}

}  // namespace se
