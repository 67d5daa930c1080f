#pragma once
// The box a drawn object fills in its own space: the unit box of a primitive, or the box around
// the shape of the content it names (a figure is written in metres under the object's transform,
// so a penguin or a mannequin stands far outside the unit box). The lint, the text front-end and
// the light meter measure objects by it.

#include "engine/content/scene_def.h"

namespace se::content {

struct LocalBox {
    Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
};

// The box around a shape: a sculpt's parts (carved ones take nothing away from the box) grown by
// its blend, a lathe's turned profile, an extrusion's outline and thickness, a rounded box.
LocalBox boundsOf(const ShapeDef& shape);

// The box an object is drawn in; the unit box when it names no shape or one that is not there.
LocalBox drawnBox(const SceneDef& def, const ObjectDef& object);

}  // namespace se::content
