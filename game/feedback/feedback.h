#pragma once
// `Feedback`: the game's answer to the player. A bound operation whose precondition does not
// hold does nothing to the game; this behaviour hears every tap and, when the tap changed
// nothing, answers with a line in the player's language and a sound: locked, does not fit (an
// item is in hand), nothing more here, or already in hand (the item bar). A press on a code lock
// that does nothing, or breaks an entry under way, answers the wrong code and wobbles the lock;
// a tap that opens a lock answers the right code beside the lock's own sound. It changes no flag,
// key, counter, slot or step of the game.

#include <memory>
#include <utility>
#include <vector>

#include "game/feedback/answers.h"
#include "game/feedback/wobble.h"
#include "game/flow/item.h"
#include "platform/behaviour.h"

namespace se {

class Feedback final : public Behaviour {
  public:
    static constexpr const char* kType = "Feedback";
    Feedback();
    const char* typeName() const override { return kType; }
    void onTap(const HeardTap& tap) override;

    // Targets that, tapped with no item and to no effect, are locked rather than spent.
    ObjList lockedTargets{this, "lockedTargets"};
    // Targets no item is used on (the menu's buttons): they answer as if none were in hand.
    ObjList notForItems{this, "notForItems"};
    // The item bar's icons.
    ObjList itemBar{this, "itemBar"};
    // The locks that take a code as a row of presses: the objects their behaviours sit on.
    ObjList codeLocks{this, "codeLocks"};
    // The working locks (the objects their behaviours sit on), and what an opening changes at
    // once: a tap that runs one of the locks and shows, hides or moves one of the marks is the
    // lock opening.
    ObjList openLocks{this, "openLocks"};
    ObjList openMarks{this, "openMarks"};
    // Its selection flags tell whether an item is in hand.
    BehaviourField<Item> GameManager{this, "GameManager"};

    // The situation a tap that changed nothing answers, away from the code locks.
    Situation idleSituation(const SceneObject& target) const;

  private:
    void answer(Situation s, const SceneObject& target);
    struct Mark {
        bool shown;
        Vec3 at;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> marks() const;
    bool isCodeLock(const Behaviour& b) const;

    // The answers' sounds, one slot per row of the answer table, named as it names them.
    std::vector<std::unique_ptr<SoundField>> slots_;
    // The code locks the tap under way presses, with how far each entry had got before it.
    std::vector<std::pair<Behaviour*, int>> entries_;
    // Whether the tap under way runs a working lock, and how the marks stood before it.
    bool onLock_ = false;
    std::vector<Mark> marks_;
    Wobble wobble_;
};

// How far a code lock's entry has got: its counters and flags that are not at their start.
int entryProgress(const Behaviour& lock);
// Whether an item of the inventory is selected.
bool itemSelected(const Item& game);

}  // namespace se
