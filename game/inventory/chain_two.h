#pragma once
// The second item chain, from the blue ghost to the art-room door.

#include <span>

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/inventory/act_runner.h"

namespace se {

class ChainTwo final : public ItemPart {
  public:
    explicit ChainTwo(Item& item);
    // The chain's script, for the tests that check its behaviour against it.
    static std::span<const Act> script();

  private:
    // The faucet toggles: water starts behind a short white-out and stops at once.
    void PushButtonJyaA();

    ActRunner acts_{item};
    const ActRunner::Chain* waterOn_ = nullptr;
    const ActRunner::Chain* waterOff_ = nullptr;
};

}  // namespace se
