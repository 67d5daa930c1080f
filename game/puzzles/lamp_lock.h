#pragma once
// The cycling-lamp combination locks: one mechanism for every member of the family. Each lamp
// has a button; a tap advances the lamp to its next state, shows the state with the member's
// material for it, and compares the whole panel with the member's solution. A working member
// then plays its solve effects; an inert twin only writes "true" to the debug log.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "game/puzzles/cues.h"
#include "game/puzzles/padlock_dials.h"
#include "platform/behaviour.h"

namespace se {

inline constexpr int kMaxLamps = 12;

// One row of the family's table.
struct LampLockMember {
    const char* name;  // the working lock; its inert twin has the same row
    int lamps;
    int states;
    int afterLast;                        // the state that follows the highest one
    std::array<int, kMaxLamps> solution;  // lamp 1 first; only the first `lamps` count
    bool dials;                           // the number padlock also turns one dial per lamp
};

class LampLock : public CueBehaviour {
  public:
    void start() override;

    // One entry per lamp, in button order, and one material per state.
    ObjList buttonLamp{this, "buttonLamp"};
    MatList _material{this, "_material"};
    // The press sound.
    SoundField se{this, "se"};
    // The scene object "GameManager", looked up at start-up by the members that report a solve.
    SceneObject GManager;

  protected:
    // `solve`: the solve effects, the first list run at once on a match and the others its
    // cut-scene steps. An inert twin passes none.
    LampLock(const LampLockMember& member, std::span<const CueList> solve);

  private:
    void PushButtonLamp(int lamp);
    void ChangeButtonColor(int buttonNo);
    bool showsSolution() const;

    const LampLockMember& member_;
    std::vector<int> buttonColor;
    std::unique_ptr<PadlockDials> dials_;
    const bool inert_;
    Cues cues_;
};

}  // namespace se
