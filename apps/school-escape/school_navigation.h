#pragma once
// The navigation tree of a loaded scene: its objects' taps on `move`, handed to the tree that the
// game's tables and that wiring together make (game/navigation/navigation_tree.h).

#include <vector>

#include "engine/content/scene_def.h"
#include "game/navigation/move.h"
#include "game/navigation/navigation_tree.h"

namespace se {

inline NavigationTree navigationOf(const content::SceneDef& def) {
    std::vector<WiredObject> wiring;
    wiring.reserve(def.objects.size());
    for (const content::ObjectDef& o : def.objects) {
        WiredObject& w = wiring.emplace_back(WiredObject{o.name, o.parent, {}});
        for (const content::OpName& t : o.onTap)
            if (t.behaviour == move::kType) w.moveOps.push_back(t.operation);
    }
    return NavigationTree(wiring);
}

}  // namespace se
