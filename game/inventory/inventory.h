#pragma once
// The item table: picking up, selecting and inspecting the 25 items, and the hiding steps a
// continue schedules once the rebuilt scene has shown what they hide.

#include <array>

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/inventory/act_runner.h"
#include "game/inventory/item_table.h"

namespace se {

class Inventory final : public ItemPart {
  public:
    explicit Inventory(Item& item);

  private:
    // The objects of one item in the bar, its marker, its close-up and where it lies.
    struct Objects {
        SceneObject* icon = nullptr;
        SceneObject* marker = nullptr;
        SceneObject* display = nullptr;
        SceneObject* lying = nullptr;  // only for items with their own pick-up
        ActRunner::Acts pickUpEffects;
        ActRunner::Acts selectEffects;
    };

    void pickUp(const ItemRow& row);
    void select(const ItemRow& row);
    void openDisplay(const ItemRow& row);
    void closeDisplay(const ItemRow& row);
    Objects& of(Stem s) { return objects_[static_cast<std::size_t>(s)]; }

    ActRunner acts_{item};
    std::array<Objects, kStemCount> objects_{};
    std::array<SceneObject*, kSlotHighlights.size()> highlights_{};
};

}  // namespace se
