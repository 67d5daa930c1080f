#pragma once
// The set dressing merged for drawing: every placement of the content (prefabs and single shapes,
// repeated on their grids) turned into world-space triangles, one batch per attached object and
// material, so a row of thirty desks costs a few draws instead of a hundred.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/scene_def.h"
#include "engine/render/contact_shade.h"
#include "engine/render/meshes.h"
#include "engine/render/window_panes.h"

namespace se {

struct DressingBatch {
    std::string attach;        // drawn only while this object is live; empty: always
    std::size_t material = 0;  // index into SceneDef::materials
    std::vector<MeshVertex> vertices;
    glm::vec3 lo{0}, hi{0};         // world bounds
    std::vector<WindowPane> panes;  // each part, when the material is a window
};

// Every shape's vertices in its own space, by name (primitives included).
std::vector<MeshVertex> namedShapeVertices(const content::SceneDef& def, const std::string& shape);

// `contacts`, when given, gets the world box of each prefab placed, for the shade at its foot.
std::vector<DressingBatch> buildDressing(const content::SceneDef& def,
                                         std::vector<ContactBox>* contacts = nullptr);

}  // namespace se
