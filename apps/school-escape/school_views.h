#pragma once
// The school's own names that the front-ends need: the buttons the keyboard stands for (the turn
// buttons and every back button of the navigation tree) and the items of the inventory bar.

#include "apps/school-escape/text_view.h"
#include "engine/content/scene_def.h"
#include "engine/window/pointer_input.h"

namespace se {

KeyTargets schoolKeyTargets(const content::SceneDef& def);
InventoryTable schoolInventory();

}  // namespace se
