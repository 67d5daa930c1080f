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
        if (!vertices.empty())
            e.lo = e.hi = glm::vec3(vertices[0].px, vertices[0].py, vertices[0].pz);
        for (const auto& v : vertices) {
            const glm::vec3 p(v.px, v.py, v.pz);
            e.radius = std::max(e.radius, glm::length(p));
            e.lo = glm::min(e.lo, p);
            e.hi = glm::max(e.hi, p);
        }
        e.mesh = GpuMesh(vertices);
    }
    return made_.emplace(shape, std::move(e)).first->second;
}

}  // namespace se
