#pragma once
// The content's primitives, each of unit size and centred on its object: a box, a plane lying
// flat (facing up), a cylinder standing upright, a sphere, and a quad standing upright (facing a
// camera that looks along +z). Uploaded once; every object that uses a primitive shares it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/render/gl.h"

namespace se {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// Triangles that share their vertices: three indices into `vertices` each. A sculpted figure's
// vertex is met by about six triangles, so it costs a third of the memory of three whole
// vertices a triangle, and the GPU shades each vertex once.
struct IndexedVertices {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};
// The same triangles with three whole vertices each.
std::vector<MeshVertex> expanded(const IndexedVertices& mesh);

// The triangles of one primitive (three vertices each), in the object's own space.
std::vector<MeshVertex> primitiveVertices(content::Mesh mesh);

class GpuMesh;

class MeshLibrary {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void upload();
    // Binds the primitive's vertex array and returns its vertex count (0 for Mesh::None).
    int bind(content::Mesh mesh) const;
    // The primitive's mesh; none for Mesh::None and Mesh::Shape.
    const GpuMesh* get(content::Mesh mesh) const {
        const auto i = static_cast<std::size_t>(mesh);
        return i < gpu_.size() ? gpu_[i].get() : nullptr;
    }

  private:
    std::array<std::unique_ptr<GpuMesh>, 6> gpu_;
};

}  // namespace se
