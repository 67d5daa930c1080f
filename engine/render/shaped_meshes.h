#pragma once
// The meshes of objects drawn as a shape of the content (the sculpted figures among them), each
// made the first time a live object shows it: a figure costs its grid only when the player
// first sees a viewpoint with it, never at start-up (the title shows none).

#include <map>
#include <string>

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
    const Entry& get(const std::string& shape) const;

  private:
    const content::SceneDef* def_ = nullptr;
    mutable std::map<std::string, Entry> made_;
};

}  // namespace se
