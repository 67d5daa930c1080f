#include "game/inventory/chain_two.h"

#include "game/progress/key_table.h"

namespace se {

ChainTwo::ChainTwo(Item& item) : ItemPart(item) {
    // Called by the device when the blue ghost is banished, and by the keyboard padlock.
    item.operation("SoutiBOn", [this] {
        this->item.doesHaveSoutiB = true;
        this->item.i = 0;
        saveKey(this->item, Key::SoutiB);
    });
    item.operation("KenbanOn", [this] {
        this->item.doesHaveKenban = true;
        this->item.i = 0;
        saveKey(this->item, Key::Kenban);
    });
}

}  // namespace se
