#pragma once
// The in-game menu and its panels, and the way back to the title.

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/flow/scene_tables.h"

namespace se {

class Menu final : public ItemPart {
  public:
    explicit Menu(Item& item);

    // Back to the title: the scene loads again, dropping the play state and every pending step;
    // what the store holds stays.
    void PushButtonSBack();

  private:
    TableBinding binding_;
    std::vector<std::vector<Effect>> panels_;
};

}  // namespace se
