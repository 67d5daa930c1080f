#include "game/flow/scene_tables.h"

namespace se {

const SceneObject* TableBinding::object(std::string_view name) {
    return &fields_.object(std::string(name));
}

ShownSet TableBinding::shownSet(std::span<const std::string_view> shows,
                                std::span<const std::string_view> hides) {
    ShownSet set;
    for (std::string_view n : shows) set.shows.push_back(object(n));
    for (std::string_view n : hides) set.hides.push_back(object(n));
    return set;
}

BoundChange TableBinding::bind(const Change& c) {
    BoundChange b;
    b.kind = c.kind;
    b.on = c.on;
    b.v = c.v;
    b.flag = c.flag;
    if (!c.object.empty()) b.object = object(c.object);
    if (c.kind == ChangeKind::Clip) b.clip = &fields_.clip(std::string(c.name));
    if (c.kind == ChangeKind::Material) b.material = &fields_.material(std::string(c.name));
    return b;
}

std::vector<BoundChange> TableBinding::bind(std::span<const Change> changes) {
    std::vector<BoundChange> out;
    out.reserve(changes.size());
    for (const Change& c : changes) out.push_back(bind(c));
    return out;
}

void TableBinding::apply(const BoundChange& c, const std::function<void()>& soutiBSet) const {
    switch (c.kind) {
        case ChangeKind::Shown:
            c.object->setShown(c.on);
            break;
        case ChangeKind::Collider:
            c.object->setColliderEnabled(c.on);
            break;
        case ChangeKind::Clip:
            c.object->animation().play(*c.clip);
            break;
        case ChangeKind::Animator:
            c.object->setAnimatorEnabled(c.on);
            break;
        case ChangeKind::Position:
            c.object->setPosition(c.v);
            break;
        case ChangeKind::Scale:
            c.object->setLocalScale(c.v);
            break;
        case ChangeKind::Material:
            c.object->setMaterial(*c.material);
            break;
        case ChangeKind::Flag:
            item_.*c.flag = true;
            break;
        case ChangeKind::SoutiBSet:
            if (soutiBSet) soutiBSet();
            break;
    }
}

void TableBinding::apply(std::span<const BoundChange> changes,
                         const std::function<void()>& soutiBSet) const {
    for (const BoundChange& c : changes) apply(c, soutiBSet);
}

CutScene::CutScene(Item& item, TableBinding& binding, std::span<const CutStep> steps)
    : item_(item), binding_(binding) {
    bound_.reserve(steps.size());
    for (const CutStep& row : steps) {
        Bound b{&row, {}, binding.shownSet(row.shows, row.hides), binding.bind(row.other), kNoRow};
        bound_.push_back(std::move(b));
    }
    for (Bound& b : bound_) {
        b.id = item.privateStep(std::string(b.row->step), [this, &b] { run(b); });
        if (b.row->next.empty()) continue;
        b.next = indexOf(b.row->next);
        // A next step outside the chain is a slip in the table: let the engine name it at load.
        if (b.next == kNoRow) item.stepNamed(std::string(b.row->next), &unknown_);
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

void CutScene::run(const Bound& b) const {
    if (b.row->pose) item_.cam.setPose(*b.row->pose);
    b.shown.apply();
    binding_.apply(b.other);
    start(b.next);
    if (b.row->sound) (item_.*b.row->sound).play();
}

CounterTaps::CounterTaps(Item& item, TableBinding& binding, std::span<const TapRow> rows,
                         Value<int>& counter, const CutScene& chain, SoundField Item::*sound)
    : item_(item), counter_(counter), chain_(chain), sound_(sound) {
    for (const TapRow& row : rows) {
        Bound b{&row, binding.shownSet(row.shows, row.hides), kNoRow};
        if (!row.schedule.empty()) {
            b.schedule = chain.indexOf(row.schedule);
            if (b.schedule == kNoRow) item.stepNamed(std::string(row.schedule), &unknown_);
        }
        bound_.push_back(std::move(b));
    }
}

void CounterTaps::tap() const {
    for (const Bound& b : bound_) {
        if (b.row->at != counter_.get()) continue;
        b.shown.apply();
        counter_ = b.row->then;
        chain_.start(b.schedule);
        (item_.*sound_).play();
        return;
    }
}

}  // namespace se
