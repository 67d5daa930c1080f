/*
 * Collects the operation names that change the viewpoint into one set, once per scene, and answers
 * each later query by looking a tap's operation up in it.
 */
#include "apps/school-escape/explore_ways.h"

#include <set>
#include <string>

#include "apps/school-escape/school_navigation.h"

namespace se {

std::function<bool(const content::OpName&)> schoolWays(const content::SceneDef& def) {
    const NavigationTree tree = navigationOf(def);
    std::set<std::string, std::less<>> ops = {kTurnRightOp, kTurnLeftOp};
    for (const NavEdge& e : tree.edges()) {
        ops.insert(e.viewpoint);
        if (!e.backTo.empty()) ops.insert(e.backTo);
    }
    for (const NavWall& w : tree.walls()) ops.insert(w.returnOp);
    // The set moves into the closure, since the local one ends with this call.
    return [ops = std::move(ops)](const content::OpName& op) {
        // The behaviour type must match too: another behaviour's operation of the same name is no
        // way.
        return op.behaviour == move::kType && ops.count(op.operation) > 0;
    };
}

}  // namespace se
