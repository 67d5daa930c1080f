/*
 * Binds each viewpoint row into a list of effects once, at construction, and registers an
 * operation of `move` that replays that list. The named prop resets are registered first, then the
 * table is walked. Each reset asks `move` for its `Props` only when it runs.
 */
#include "game/navigation/viewpoints.h"

#include "game/navigation/props.h"

namespace se {
namespace {

using namespace verb;

// The prop resets that rows perform, by the name a row gives them.
struct PropReset {
    const char* name;
    void (Props::*reset)();
};
constexpr PropReset kPropResets[] = {
    {"bottlesAtRest", &Props::bottlesAtRest},
    {"closeLowerDrawer", &Props::closeLowerDrawer},
    {"startHandAnimator", &Props::startHandAnimator},
    {"closeStallDoors", &Props::closeStallDoors},
    {"resetPaintingStep", &Props::resetPaintingStep},
};

}  // namespace

Viewpoints::Viewpoints(move& owner) : MovePart(owner), binder_({owner, owner.tableFields, {}}) {
    for (const PropReset& p : kPropResets)
        binder_.perform(p.name, [this, reset = p.reset] { (mv.props().*reset)(); });
    for (const ViewpointRow& row : viewpointTable()) {
        // The operation below keeps a reference to this list, so `rows_` is a deque: appending to
        // it leaves earlier elements where they are, while a growing vector would move them.
        const std::vector<Effect>& effects = rows_.emplace_back(bindRow(row));
        mv.operation(row.operation, [this, &effects] { runEffects(mv, effects); });
    }
}

std::vector<Effect> Viewpoints::bindRow(const ViewpointRow& row) {
    std::vector<Effect> out{binder_.bind(camera(row.pose.position, row.pose.euler))};
    for (const char* name : row.shown) out.push_back(binder_.bind(show(name)));
    for (const char* name : row.hidden) out.push_back(binder_.bind(hide(name)));
    for (const Change& c : row.effects) out.push_back(binder_.bind(c));
    out.push_back(binder_.bind(sound("se")));
    return out;
}

}  // namespace se
