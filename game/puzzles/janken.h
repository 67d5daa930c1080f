#pragma once
// The game manager's share of rock-paper-scissors. A giant hand at the stairs always plays rock.
// The first tap on it plays a short cut-scene filmed by a second camera, after which the
// challenge can be shown; the clay hand, which shows paper, wins it, and the way on opens.

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/puzzles/cues.h"

namespace se {

class Janken final : public ItemPart {
  public:
    explicit Janken(Item& item);

    void PushButtonHandCam();
    void PushButtonJyankenOff();
    void PushButtonPaOn();

  private:
    Cues cues_;
};

}  // namespace se
