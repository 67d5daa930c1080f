#pragma once
// The title screen, the new-game button with its start-again dialog, and the opening chain.

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/flow/scene_tables.h"

namespace se {

class TitleOpening final : public ItemPart {
  public:
    explicit TitleOpening(Item& item);

    void PushButtonOpning();
    void PushButtonSaisyoF();
    void PushButtonOpningS();
    // The confirm control of the start-again dialog: the old milestones are erased, then the
    // opening plays as from the dialog.
    void PushButtonSaisyo();
    void PushButtonKaiOne() { dialogue_.tap(); }

  private:
    // What a new game and a new game over an old one share.
    void startOpening();

    TableBinding binding_;
    CutScene opening_;
    CounterTaps dialogue_;
    std::size_t sta_;
    ObjField Saisyo{&item, "Saisyo"};
    ObjField BijyuDoor{&item, "BijyuDoor"};
    ObjField Manekin{&item, "Manekin"};
    MatField _material{&item, "_material"};
    OpRef LoadSaisyo_;
    OpRef PushButtonSaku_;
};

}  // namespace se
