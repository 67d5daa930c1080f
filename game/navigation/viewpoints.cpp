#include "game/navigation/viewpoints.h"

#include "game/navigation/props.h"

namespace se {

Viewpoints::Viewpoints(move& owner) : MovePart(owner) {
    for (const ViewpointRow& row : viewpointTable())
        mv.operation(row.operation, [this, &row] { enter(row); });
}

void Viewpoints::enter(const ViewpointRow& row) {
    mv.cam.setPose(row.pose);
    row.shown.forEach([this](ViewObj o) { mv.object(o).show(); });
    row.hidden.forEach([this](ViewObj o) { mv.object(o).hide(); });
    for (const ViewEffect& e : row.effects) apply(e);
    mv.se.play();
}

void Viewpoints::apply(const ViewEffect& e) {
    switch (e.kind) {
        case ViewEffect::Kind::HitBoxesOn:
            e.objects.forEach([this](ViewObj o) { mv.object(o).enableCollider(); });
            break;
        case ViewEffect::Kind::HitBoxesOff:
            e.objects.forEach([this](ViewObj o) { mv.object(o).disableCollider(); });
            break;
        case ViewEffect::Kind::ToOrigin:
            e.objects.forEach([this](ViewObj o) { mv.object(o).setPosition({0, 0, 0}); });
            break;
        case ViewEffect::Kind::Prop:
            if (e.prop) (mv.props().*e.prop)();
            break;
    }
}

}  // namespace se
