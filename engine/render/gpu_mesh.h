#pragma once
// Triangles on the GPU: one vertex array and buffer of MeshVertex, drawn as a whole; either
// three vertices a triangle, or shared vertices and three indices a triangle.

#include <vector>

#include "engine/render/gl.h"
#include "engine/render/mesh_chunks.h"
#include "engine/render/meshes.h"

namespace se {

class GpuMesh {
  public:
    GpuMesh() = default;
    explicit GpuMesh(const std::vector<MeshVertex>& vertices);
    explicit GpuMesh(const IndexedVertices& mesh);
    ~GpuMesh();
    GpuMesh(GpuMesh&& o) noexcept;
    GpuMesh& operator=(GpuMesh&& o) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    GLuint vao() const { return vao_; }
    // Three a triangle: vertices, or indices where the mesh has them.
    int count() const { return count_; }
    // Binds the vertex array and draws every triangle (counted, as gl::drawTriangles).
    void draw() const { draw({0, count_}); }
    // The same for the triangles of `range` (of vertices, or of indices where the mesh has them).
    void draw(DrawRange range) const;

  private:
    void upload(const std::vector<MeshVertex>& vertices);
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    int count_ = 0;
};

}  // namespace se
