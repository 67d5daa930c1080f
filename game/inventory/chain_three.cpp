#include "game/inventory/chain_three.h"

#include "game/progress/key_table.h"

namespace se {

ChainThree::ChainThree(Item& item) : ItemPart(item) {
    // Called by the device when the red ghost is banished.
    item.operation("SoutiROn", [this] {
        this->item.i = 0;
        this->item.doesHaveSoutiR = true;
        saveKey(this->item, Key::SoutiR);
    });
}

}  // namespace se
