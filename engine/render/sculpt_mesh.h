#pragma once
// Figures sculpted from smooth parts: ellipsoids and tapering limbs melted into one another (and
// carved parts taken away), the surface found on a grid where the blended distance crosses zero.
// A dog's head runs into its neck and a hand's fingers into its palm with no seam, which boxes
// and spheres laid side by side cannot show.

#include <vector>

#include <glm/glm.hpp>

#include "engine/content/look_def.h"
#include "engine/render/meshes.h"

namespace se {

// The blended distance from `p` to the sculpt's surface in metres: below 0 inside.
float sculptDistance(const content::ShapeDef& shape, glm::vec3 p);

// The surface as triangles sharing their vertices, in the shape's space; normals follow the
// blended surface, and the texture is laid on from the front (u along x, v down y across its
// bounds).
IndexedVertices sculptMesh(const content::ShapeDef& shape);
// The same surface as triangles of three vertices.
std::vector<MeshVertex> sculptVertices(const content::ShapeDef& shape);

}  // namespace se
