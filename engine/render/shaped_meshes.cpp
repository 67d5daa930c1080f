#include "engine/render/shaped_meshes.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/render/dressing.h"
#include "engine/render/sculpt_mesh.h"

namespace se {

namespace {

// A figure whose sphere spans this share of the picture's height is drawn with all its cells.
constexpr float kFullDetailShare = 0.34f;
// No figure is drawn from fewer cells across than this.
constexpr int kLeastCells = 6;

const content::ShapeDef* sculptNamed(const content::SceneDef& def, const std::string& name) {
    for (const auto& s : def.shapes)
        if (s.name == name) return s.kind == content::ShapeKind::Sculpt ? &s : nullptr;
    return nullptr;
}

// By how much a grid of `cells` across may be divided and still have `needed` cells.
int divisorFor(int cells, float needed) {
    int divisor = 1;
    while (divisor < 8 && cells / (divisor * 2) >= kLeastCells &&
           static_cast<float>(cells / (divisor * 2)) >= needed)
        divisor *= 2;
    return divisor;
}

}  // namespace

const ShapedMeshes::Entry& ShapedMeshes::atScreenShare(const std::string& shape,
                                                       float screenShare) const {
    const content::ShapeDef* sculpt = def_ ? sculptNamed(*def_, shape) : nullptr;
    if (!sculpt) return get(shape, 1);
    return get(shape, divisorFor(sculpt->cells, static_cast<float>(sculpt->cells) * screenShare /
                                                    kFullDetailShare));
}

const GpuMesh& ShapedMeshes::forCells(const std::string& shape, float cellsAcross) const {
    const content::ShapeDef* sculpt = def_ ? sculptNamed(*def_, shape) : nullptr;
    if (!sculpt) return get(shape, 1).mesh;
    return get(shape, divisorFor(sculpt->cells, cellsAcross)).mesh;
}

const ShapedMeshes::Entry& ShapedMeshes::get(const std::string& shape, int divisor) const {
    auto it = made_.find({shape, divisor});
    if (it != made_.end()) return it->second;
    Entry e;
    const content::ShapeDef* sculpt = def_ ? sculptNamed(*def_, shape) : nullptr;
    if (divisor > 1) {
        const Entry& full = get(shape, 1);
        e.radius = full.radius;
        e.lo = full.lo;
        e.hi = full.hi;
        content::ShapeDef coarse = *sculpt;
        coarse.cells /= divisor;
        e.mesh = GpuMesh(sculptMesh(coarse));
    } else if (def_) {
        // A figure keeps its shared vertices; the other shapes are a few hundred triangles.
        IndexedVertices mesh;
        if (sculpt)
            mesh = sculptMesh(*sculpt);
        else
            mesh.vertices = namedShapeVertices(*def_, shape);
        const auto& vertices = mesh.vertices;
        if (!vertices.empty())
            e.lo = e.hi = glm::vec3(vertices[0].px, vertices[0].py, vertices[0].pz);
        for (const auto& v : vertices) {
            const glm::vec3 p(v.px, v.py, v.pz);
            e.radius = std::max(e.radius, glm::length(p));
            e.lo = glm::min(e.lo, p);
            e.hi = glm::max(e.hi, p);
        }
        e.mesh = sculpt ? GpuMesh(mesh) : GpuMesh(vertices);
    }
    return made_.emplace(std::make_pair(shape, divisor), std::move(e)).first->second;
}

}  // namespace se
