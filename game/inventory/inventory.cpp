/*
 * Binds each row of the item table to its scene objects and operations, then answers taps through
 * those bindings. Objects are resolved once, by joining a stem with a suffix. Picking up raises
 * the obtained flag that selecting requires, and selecting clears the selected flags and markers
 * of the items its row names. Opening or closing a close-up checks neither flag.
 */
#include "game/inventory/inventory.h"

#include <string>

namespace se {

namespace {

using namespace act;

// clang-format off
constexpr Act kResumeHiding[] = {
    privateStep("HouHOff"),
        hide("HouHI"),
    privateStep("HouOff"),
        hide("HouI"),
    // The scissors leave the bar only once they have cut both the cage string and the clothes.
    privateStep("HasaOff"), when(&Item::doesHaveHasaHimo), when(&Item::doesHaveHasaHuku),
        hide("HasaI"),
    privateStep("NanOf"),
        hide("CasBox"), show("CasOpBox"), hide("Number"), hide("NumberF"),
    // The device leaves the bar once the red ghost is gone.
    privateStep("ZouF"),
        hide("SoutiI"),
};
// clang-format on
static_assert(wellFormed(kResumeHiding));

}  // namespace

Inventory::Inventory(Item& item) : ItemPart(item) {
    // Slot numbers index the array directly; entry 0 has no name and stays null.
    for (std::size_t s = 1; s < kSlotHighlights.size(); ++s)
        highlights_[s] = &acts_.object(kSlotHighlights[s]);
    // The callbacks keep a reference to the row, so it must refer into kItems, which has static
    // storage; a copy would die with its pass of the loop.
    for (const ItemRow& row : kItems) {
        const std::string stem = kStemNames[static_cast<std::size_t>(row.stem)];
        Objects& o = of(row.stem);
        o.icon = &acts_.object(stem + "I");
        o.marker = &acts_.object(stem + "S");
        o.display = &acts_.object(stem + "Dis");
        o.pickUpEffects = acts_.bind(row.pickUpEffects.view());
        o.selectEffects = acts_.bind(row.selectEffects.view());
        const std::string op = "PushButton" + stem;
        // Other items keep a null `lying`, which pickUp dereferences, so they must not get this
        // operation.
        if (row.pickUp == PickUp::Own) {
            o.lying = &acts_.object(stem + "L");
            item.operation(op + "Get", [this, &row] { pickUp(row); });
        }
        item.operation(op + "S", [this, &row] { select(row); });
        item.operation(op + "Dis", [this, &row] { openDisplay(row); });
        item.operation(op + "DisF", [this, &row] { closeDisplay(row); });
    }
    acts_.add(kResumeHiding);
}

void Inventory::pickUp(const ItemRow& row) {
    const auto stem = static_cast<std::size_t>(row.stem);
    Flag& obtained = item.*kObtained[stem];
    if (obtained) return;
    Objects& o = of(row.stem);
    o.icon->show();
    o.lying->hide();
    o.display->show();
    obtained = true;
    item.se(0).play();
    // The cast relies on the table's static check that a row with its own pick-up has a key.
    saveKey(item, static_cast<Key>(pickUpKey(row.stem)));
    if (row.resetsHint) item.i = 0;
    acts_.run(o.pickUpEffects);
}

void Inventory::select(const ItemRow& row) {
    // There is no unselect: a selection ends when an item that gives way to it is selected,
    // or when the item is used.
    const auto stem = static_cast<std::size_t>(row.stem);
    Flag& selected = item.*kSelected[stem];
    if (!(item.*kObtained[stem]) || selected) return;
    highlights_[static_cast<std::size_t>(row.slot)]->show();
    of(row.stem).marker->show();
    selected = true;
    // Selecting Handle, for example, clears Choke and Red here, and the next loop hides highlight
    // 1.
    for (std::size_t other = 0; other < kStemCount; ++other) {
        if (!contains(row.deselects, other)) continue;
        objects_[other].marker->hide();
        item.*kSelected[other] = false;
    }
    // The cast to int selects the slot overload of `contains`; with a size_t the call would be
    // ambiguous.
    for (std::size_t s = 1; s < highlights_.size(); ++s)
        if (contains(row.highlightsHidden, static_cast<int>(s))) highlights_[s]->hide();
    acts_.run(of(row.stem).selectEffects);
    item.se(1).play();
}

void Inventory::openDisplay(const ItemRow& row) {
    of(row.stem).display->show();
    // Head deselects Handle, HandleT and Nend, but its own display set closes only the last two.
    for (std::size_t other = 0; other < kStemCount; ++other)
        if (contains(row.displaysGivingWay(), other)) objects_[other].display->hide();
    item.se(2).play();
}

void Inventory::closeDisplay(const ItemRow& row) {
    of(row.stem).display->hide();
    item.se(3).play();
}

}  // namespace se
