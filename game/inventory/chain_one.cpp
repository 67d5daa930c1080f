#include "game/inventory/chain_one.h"

#include "game/progress/key_table.h"

namespace se {

ChainOne::ChainOne(Item& item) : ItemPart(item) {
    // Called by the dial padlock when it is solved.
    item.operation("NankinOn", [this] {
        this->item.i = 0;
        this->item.doesHaveNankin = true;
        saveKey(this->item, Key::Nankin);
    });
}

}  // namespace se
