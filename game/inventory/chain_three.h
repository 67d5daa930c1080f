#pragma once
// The third item chain, from the rag to the soul.

#include <span>

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/inventory/act_runner.h"

namespace se {

class ChainThree final : public ItemPart {
  public:
    explicit ChainThree(Item& item);
    // The chain's script, for the tests that check its behaviour against it.
    static std::span<const Act> script();

  private:
    // The glued glasses: dissolved with the remover, then taken; before that they do not move.
    void PushButtonHagasiMega();

    ActRunner acts_{item};
    const ActRunner::Chain* dissolve_ = nullptr;
    const ActRunner::Chain* takeGlasses_ = nullptr;
    const ActRunner::Chain* stuck_ = nullptr;
};

}  // namespace se
