/*
 * Uploads a mesh once into static buffers and draws it from a single vertex array. The
 * constructors leave that array bound after upload() so that an index buffer can still be
 * attached, and unbind it last. Whether ebo_ is set decides between indexed and plain drawing. The
 * object owns its GL names, so it must be created, drawn and destroyed with the GL context
 * current.
 */
#include "engine/render/gpu_mesh.h"

#include <cstddef>
#include <utility>

namespace se {

GpuMesh::GpuMesh(const std::vector<MeshVertex>& verts) : count_(static_cast<int>(verts.size())) {
    // An empty mesh creates no GL objects: its names stay 0 and its count is 0.
    if (verts.empty()) return;
    upload(verts);
    glBindVertexArray(0);
}

GpuMesh::GpuMesh(const IndexedVertices& mesh) : count_(static_cast<int>(mesh.indices.size())) {
    if (mesh.indices.empty()) return;
    upload(mesh.vertices);
    // The vertex array keeps the index buffer bound to it.
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding elsewhere cannot replace the one this array
    // holds.
    glBindVertexArray(0);
}

void GpuMesh::upload(const std::vector<MeshVertex>& verts) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)),
                 verts.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each attribute pointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_
    // must be bound first. Locations 0, 1 and 2 must match the vertex shader's inputs.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
}

void GpuMesh::draw(DrawRange range) const {
    glBindVertexArray(vao_);
    if (ebo_)
        gl::drawIndexedTriangles(range.count, range.first);
    else
        gl::drawTriangles(range.first, range.count);
}

GpuMesh::~GpuMesh() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

GpuMesh::GpuMesh(GpuMesh&& o) noexcept
    : vao_(std::exchange(o.vao_, 0)),
      vbo_(std::exchange(o.vbo_, 0)),
      ebo_(std::exchange(o.ebo_, 0)),
      count_(o.count_) {}

// Swapping hands this mesh's old buffers to `o`, whose destructor frees them later; moving a mesh
// onto itself changes nothing.
GpuMesh& GpuMesh::operator=(GpuMesh&& o) noexcept {
    std::swap(vao_, o.vao_);
    std::swap(vbo_, o.vbo_);
    std::swap(ebo_, o.ebo_);
    std::swap(count_, o.count_);
    return *this;
}

}  // namespace se
