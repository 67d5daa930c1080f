/*
 * Builds the unit primitives as plain triangle lists and keeps one GPU copy of each.
 * primitiveVertices() picks a builder, which appends positions, normals and texture coordinates,
 * and MeshLibrary::upload() wraps each list in a GpuMesh stored under the enum's own value. Until
 * upload() has run, the slots are empty and bind() returns 0. expanded() stands apart and turns
 * indexed triangles into the same flat layout.
 */
#include "engine/render/meshes.h"

#include "engine/render/gpu_mesh.h"

#include <cmath>
#include <cstddef>

#include <glm/glm.hpp>

namespace se {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

// du and dv are the face's full edges and must not be parallel or zero, or the normal has no
// direction. The two triangles run counterclockwise for a viewer outside.
void addQuad(std::vector<MeshVertex>& out, glm::vec3 o, glm::vec3 du, glm::vec3 dv) {
    // o is the face's lower-left corner as seen from outside, du runs to the viewer's right and dv
    // up; in left-handed space the outward normal is then dv x du.
    const glm::vec3 n = glm::normalize(glm::cross(dv, du));
    auto vert = [&](float s, float t) {
        const glm::vec3 p = o + du * s + dv * t;
        return MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, s, 1 - t};
    };
    // Texture rows are stored top first, so the top of the face is v = 0.
    out.push_back(vert(0, 0));
    out.push_back(vert(1, 0));
    out.push_back(vert(1, 1));
    out.push_back(vert(0, 0));
    out.push_back(vert(1, 1));
    out.push_back(vert(0, 1));
}

void box(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    // Each face seen from outside (top and bottom: "up" points away from the viewer along z).
    addQuad(out, {-h, -h, -h}, {2 * h, 0, 0},
            {0, 2 * h, 0});  // -z face, seen by a camera looking +z
    addQuad(out, {h, -h, h}, {-2 * h, 0, 0}, {0, 2 * h, 0});   // +z face
    addQuad(out, {h, -h, -h}, {0, 0, 2 * h}, {0, 2 * h, 0});   // +x face
    addQuad(out, {-h, -h, h}, {0, 0, -2 * h}, {0, 2 * h, 0});  // -x face
    addQuad(out, {-h, h, -h}, {2 * h, 0, 0}, {0, 0, 2 * h});   // top
    addQuad(out, {-h, -h, h}, {2 * h, 0, 0}, {0, 0, -2 * h});  // bottom
}

// Each slice has two side triangles and one for each cap, 24 x 12 = 288 vertices in all. The caps
// repeat the rim with vertical normals, so the edge stays sharp under light.
void cylinder(std::vector<MeshVertex>& out) {
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
        const glm::vec3 p0(r * std::sin(a0), 0, -r * std::cos(a0)),
            p1(r * std::sin(a1), 0, -r * std::cos(a1));
        // The last slice ends at u = 1 rather than back at 0, so the texture does not run
        // backwards across the seam.
        const float u0 = static_cast<float>(i) / kSegments,
                    u1 = static_cast<float>(i + 1) / kSegments;
        auto side = [&](glm::vec3 p, float y, float u, float v) {
            const glm::vec3 n = glm::normalize(p);
            return MeshVertex{p.x, y, p.z, n.x, 0, n.z, u, v};
        };
        out.push_back(side(p0, -h, u0, 1));
        out.push_back(side(p1, -h, u1, 1));
        out.push_back(side(p1, h, u1, 0));
        out.push_back(side(p0, -h, u0, 1));
        out.push_back(side(p1, h, u1, 0));
        out.push_back(side(p0, h, u0, 0));
        for (float y : {h, -h}) {
            const float ny = y > 0 ? 1.0f : -1.0f;
            // Both caps take the texture as the box's top does: x = -0.5 is u = 0, and z = 0.5 is
            // v = 0.
            auto cap = [&](glm::vec3 p) {
                return MeshVertex{p.x, y, p.z, 0, ny, 0, p.x + 0.5f, 0.5f - p.z};
            };
            out.push_back(cap({0, 0, 0}));
            out.push_back(y > 0 ? cap(p1) : cap(p0));
            out.push_back(y > 0 ? cap(p0) : cap(p1));
        }
    }
}

void sphere(std::vector<MeshVertex>& out) {
    const int rings = kSegments / 2;
    auto at = [&](int ring, int seg) {
        // th runs from 0 at the top pole to pi at the bottom, ph once around from -z. The unit
        // direction serves as the normal, and half of it as the position.
        const float th = kPi * ring / rings, ph = 2 * kPi * seg / kSegments;
        const glm::vec3 n(std::sin(th) * std::sin(ph), std::cos(th), -std::sin(th) * std::cos(ph));
        return MeshVertex{n.x * 0.5f,
                          n.y * 0.5f,
                          n.z * 0.5f,
                          n.x,
                          n.y,
                          n.z,
                          static_cast<float>(seg) / kSegments,
                          static_cast<float>(ring) / rings};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            out.push_back(at(r, s));
            out.push_back(at(r + 1, s));
            out.push_back(at(r + 1, s + 1));
            out.push_back(at(r, s));
            out.push_back(at(r + 1, s + 1));
            out.push_back(at(r, s + 1));
        }
}

}  // namespace

std::vector<MeshVertex> expanded(const IndexedVertices& mesh) {
    std::vector<MeshVertex> out;
    out.reserve(mesh.indices.size());
    // Following the index order keeps each triangle's winding. The indices are used unchecked and
    // must be below the vertex count.
    for (const std::uint32_t i : mesh.indices) out.push_back(mesh.vertices[i]);
    return out;
}

std::vector<MeshVertex> primitiveVertices(content::Mesh mesh) {
    std::vector<MeshVertex> out;
    switch (mesh) {
        case content::Mesh::None:
        case content::Mesh::Shape:  // built from its content shape (shape_meshes.h)
            break;
        case content::Mesh::Box:
            box(out);
            break;
        case content::Mesh::Plane:
            addQuad(out, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1});
            break;
        case content::Mesh::Quad:
            addQuad(out, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
            break;
        case content::Mesh::Cylinder:
            cylinder(out);
            break;
        case content::Mesh::Sphere:
            sphere(out);
            break;
    }
    return out;
}

// Defined here because the header only declares GpuMesh, and unique_ptr needs the whole type to
// delete it.
MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

void MeshLibrary::upload() {
    // Slot 0 belongs to Mesh::None and stays null. The cast ties slots to enum values, so
    // reordering the enum changes what each slot holds.
    for (std::size_t i = 1; i < gpu_.size(); ++i)
        gpu_[i] = std::make_unique<GpuMesh>(primitiveVertices(static_cast<content::Mesh>(i)));
}

int MeshLibrary::bind(content::Mesh mesh) const {
    const GpuMesh* g = get(mesh);
    // On 0 the vertex array bound before stays bound, so a caller must not draw with a count of
    // its own.
    if (!g || !g->vao()) return 0;
    glBindVertexArray(g->vao());
    return g->count();
}

}  // namespace se
