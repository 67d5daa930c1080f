#pragma once
// The meshes of objects drawn as a shape of the content (the sculpted figures among them), each
// made the first time a live object shows it: a figure costs its grid only when the player
// first sees a viewpoint with it, never at start-up (the title shows none). A sculpted figure
// small on the screen is drawn from a coarser grid: a half, a quarter or an eighth of its
// cells, each made on first use too.

#include <map>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/content/scene_def.h"
#include "engine/render/gpu_mesh.h"

namespace se {

class ShapedMeshes {
  public:
    struct Entry {
        GpuMesh mesh;
        float radius = 0;        // around the shape's origin, holding every vertex
        glm::vec3 lo{0}, hi{0};  // the box around every vertex, in the shape's own frame
    };
    void use(const content::SceneDef& def) { def_ = &def; }
    // The mesh of `shape`, made and uploaded on the first call (needs the GL context).
    const Entry& get(const std::string& shape) const { return get(shape, 1); }
    // The mesh of `shape` for a figure whose bounding sphere spans `screenShare` of the
    // picture's height: its own grid from a third of the height up, coarser below. The bounds
    // are always those of the full grid, so that what the light meter sees does not change.
    const Entry& atScreenShare(const std::string& shape, float screenShare) const;
    // The mesh of `shape` from the coarsest of its grids with at least `cellsAcross` cells.
    const GpuMesh& forCells(const std::string& shape, float cellsAcross) const;

  private:
    const Entry& get(const std::string& shape, int divisor) const;
    const content::SceneDef* def_ = nullptr;
    mutable std::map<std::pair<std::string, int>, Entry> made_;
};

}  // namespace se
