#pragma once
// The shapes beyond the primitives, built from their content parameters in metres: boxes with
// rounded edges, lathe shapes turned from a profile (vases, bottles, shades, legs) and extrusions
// of a 2D outline (plates, frames, a piano lid). Triangles of three vertices, in the shape's space.

#include <vector>

#include "engine/content/look_def.h"
#include "engine/render/meshes.h"

namespace se {

std::vector<MeshVertex> roundedBoxVertices(Vec3 size, float radius, int segments);
// `profile` holds (radius, height) from bottom to top; closed at either end where the radius
// is not zero.
std::vector<MeshVertex> latheVertices(const std::vector<content::Point2>& profile, int segments);
// The outline lies in the xy plane (either winding, concave allowed); the thickness runs along z
// centred on 0.
std::vector<MeshVertex> extrusionVertices(const std::vector<content::Point2>& outline, float depth);

std::vector<MeshVertex> shapeVertices(const content::ShapeDef& shape);

}  // namespace se
