/*
 * Compares the game before and after a tap and answers from the difference. `onTap` runs twice per
 * tap: the first pass notes code entries and lock marks, the second weighs them against the new
 * state and picks at most one situation. `answer` then turns that situation into a line and a
 * sound.
 */
#include "game/feedback/feedback.h"

#include <algorithm>
#include <string>

namespace se {

int entryProgress(const Behaviour& lock) {
    // Counts non-zero ints and true flags; other kinds are ignored. Counters 0 and 2 with one true
    // flag give 2.
    int n = 0;
    for (const ValueEntry& v : lock.registry().values) {
        if (v.kind == ValueKind::Int && *static_cast<const int*>(v.target) != 0) ++n;
        if (v.kind == ValueKind::Bool && *static_cast<const bool*>(v.target)) ++n;
    }
    return n;
}

bool itemSelected(const Item& game) {
#define SE_SELECTED(X) \
    if (game.doesHave##X##S) return true;
    SE_ITEM_STEMS(SE_SELECTED)
#undef SE_SELECTED
    return false;
}

Feedback::Feedback() {
    setHearsTaps(true);
    // Slots follow the table's order, which matches `Situation`, so `answer` can index them by the
    // enum value.
    for (const AnswerRow& row : kAnswers)
        slots_.push_back(std::make_unique<SoundField>(this, row.slot));
}

namespace {

bool listed(const ObjList& list, const SceneObject& o) {
    return std::any_of(list.begin(), list.end(),
                       [&](const SceneObject& l) { return l.id() == o.id(); });
}

}  // namespace

bool Feedback::isCodeLock(const Behaviour& b) const {
    return listed(codeLocks, b.self());
}

Situation Feedback::idleSituation(const SceneObject& target) const {
    // The item bar comes first: its icons would otherwise answer that the item in hand does not
    // fit.
    if (listed(itemBar, target)) return Situation::InHand;
    if (GameManager && itemSelected(*GameManager.get()) && !listed(notForItems, target))
        return Situation::NoFit;
    return listed(lockedTargets, target) ? Situation::Locked : Situation::Spent;
}

std::vector<Feedback::Mark> Feedback::marks() const {
    std::vector<Mark> out;
    for (const SceneObject& m : openMarks) out.push_back({m.shown(), m.localPosition()});
    return out;
}

void Feedback::onTap(const HeardTap& tap) {
    if (!tap.done) {
        entries_.clear();
        onLock_ = false;
        for (Behaviour* b : tap.ran) {
            if (isCodeLock(*b)) entries_.emplace_back(b, entryProgress(*b));
            onLock_ = onLock_ || listed(openLocks, b->self());
        }
        if (onLock_) marks_ = marks();
        return;
    }
    // Checked before the entries, so an opening that also resets the code is not answered as a
    // wrong one.
    if (onLock_ && tap.changed && marks() != marks_)
        return answer(Situation::RightCode, tap.target);
    // A press that moves nothing, or takes an entry under way back to its start, is refused.
    for (const auto& [lock, before] : entries_) {
        // An entry going from 2 to 0 is refused; one going from 0 to 1 gets no answer here.
        if (!tap.changed || (before > 0 && entryProgress(*lock) == 0)) {
            answer(Situation::WrongCode, tap.target);
            wobble_.start(*this, lock->self());
            return;
        }
    }
    if (!tap.changed) answer(idleSituation(tap.target), tap.target);
}

void Feedback::answer(Situation s, const SceneObject& target) {
    const AnswerRow& row = answerOf(s);
    const std::string own = std::string(row.text) + "." + target.name();
    world().tell(world().hasText(own) ? own : row.text);
    slots_[static_cast<std::size_t>(s)]->play();
}

}  // namespace se
