#pragma once
// Triangles on the GPU: one vertex array and buffer of MeshVertex, drawn as a whole.

#include <vector>

#include "engine/render/gl.h"
#include "engine/render/meshes.h"

namespace se {

class GpuMesh {
  public:
    GpuMesh() = default;
    explicit GpuMesh(const std::vector<MeshVertex>& vertices);
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    GLuint vao() const { return vao_; }
    int count() const { return count_; }

  private:
    GLuint vao_ = 0, vbo_ = 0;
    int count_ = 0;
};

}  // namespace se
