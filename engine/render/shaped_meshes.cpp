#include "engine/render/shaped_meshes.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/render/dressing.h"

namespace se {

const ShapedMeshes::Entry& ShapedMeshes::get(const std::string& shape) const {
    auto it = made_.find(shape);
    if (it != made_.end()) return it->second;
    Entry e;
    if (def_) {
        const auto vertices = namedShapeVertices(*def_, shape);
        for (const auto& v : vertices)
            e.radius = std::max(e.radius, glm::length(glm::vec3(v.px, v.py, v.pz)));
        e.mesh = GpuMesh(vertices);
    }
    return made_.emplace(shape, std::move(e)).first->second;
}

}  // namespace se
