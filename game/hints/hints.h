#pragma once
// Choosing the hint of the first missing milestone, and the hint panels behind the hint gate `i`.

#include "game/flow/item.h"
#include "game/flow/item_part.h"

namespace se {

class Hints final : public ItemPart {
  public:
    explicit Hints(Item& item);

    void PushButtonHint();
    void PushButtonHintKaku();
    void PushButtonHintAF();
    void PushButtonHintF();

  private:
    ObjField MenuG{&item, "MenuG"};
    ObjField Hint{&item, "Hint"};
    ObjField HintA{&item, "HintA"};
    ObjField text{&item, "text"};
};

}  // namespace se
