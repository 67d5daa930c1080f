/*
 * Builds the tables that tie the front-ends to this school's objects: what the keyboard stands for
 * and what the inventory bar shows. Turn and back buttons come from the loaded scene's navigation
 * tree, while item names are pasted together from the stems in `SE_ITEM_STEMS`.
 */
#include "apps/school-escape/school_views.h"

#include <algorithm>
#include <string>

#include "apps/school-escape/school_navigation.h"
#include "game/flow/item_tables.h"

namespace se {

KeyTargets schoolKeyTargets(const content::SceneDef& def) {
    const NavigationTree tree = navigationOf(def);
    KeyTargets k;
    k.turnLeft = {tree.turnLeftButton()};
    k.turnRight = {tree.turnRightButton()};
    // Edges may share a back button; it is listed once, at its first place.
    for (const NavEdge& e : tree.edges())
        if (!e.back.empty() &&
            std::find(k.backButtons.begin(), k.backButtons.end(), e.back) == k.backButtons.end())
            k.backButtons.push_back(e.back);
    // The close controls of the menu, its panels, the hint panels, the start-again dialog and
    // every item's close-up display.
    for (const char* op :
         {"PushButtonMenuF", "PushButtonLightMF", "PushButtonSoundMF", "PushButtonGameBMF",
          "PushButtonHintF", "PushButtonHintAF", "PushButtonSaisyoF"})
        k.closeOperations.push_back(std::string("Item.") + op);
#define SE_DISPLAY_CLOSE(X) k.closeOperations.push_back("Item.PushButton" #X "DisF");
    SE_ITEM_STEMS(SE_DISPLAY_CLOSE)
#undef SE_DISPLAY_CLOSE
    return k;
}

InventoryTable schoolInventory() {
    InventoryTable t;
    t.owner = "Item";
// A stem `Abc` gives the item `AbcI` and the field `doesHaveAbcS`.
#define SE_INVENTORY_ENTRY(X) t.items.push_back({#X "I", "doesHave" #X "S"});
    SE_ITEM_STEMS(SE_INVENTORY_ENTRY)
#undef SE_INVENTORY_ENTRY
    return t;
}

}  // namespace se
