#include "game/inventory/inventory.h"

namespace se {

Inventory::Inventory(Item& item) : ItemPart(item) {
    // The hiding steps a continue schedules once the rebuilt scene has shown what they hide.
    item.privateStep("HouHOff", [this] { HouHI.hide(); });
    item.privateStep("HouOff", [this] { HouI.hide(); });
    item.privateStep("HasaOff", [this] {
        if (this->item.doesHaveHasaHimo && this->item.doesHaveHasaHuku) HasaI.hide();
    });
    item.privateStep("NanOf", [this] {
        CasBox.hide();
        CasOpBox.show();
        Number.hide();
        NumberF.hide();
    });
    item.privateStep("ZouF", [this] { SoutiI.hide(); });
}

}  // namespace se
