/*
 * Expands the content's placements into world-space triangles and gathers them by attached object
 * and material. buildDressing walks each placement's grid, builds one matrix per copy and passes
 * every part to the `add` lambda, which transforms the shape's vertices into the matching batch
 * and grows its bounds. The same pass grows the box of the current prefab copy, which becomes a
 * contact box once all its parts are in.
 */
#include "engine/render/dressing.h"

#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shape_meshes.h"
#include "engine/scene/transform.h"

namespace se {

namespace {

const std::map<std::string, content::Mesh> kPrimitives = {{"box", content::Mesh::Box},
                                                          {"plane", content::Mesh::Plane},
                                                          {"cylinder", content::Mesh::Cylinder},
                                                          {"sphere", content::Mesh::Sphere},
                                                          {"quad", content::Mesh::Quad}};

// Applied right to left: scale in the part's own axes, then turn, then move.
glm::mat4 poseMatrix(Vec3 position, Vec3 euler, Vec3 scale) {
    return glm::translate(glm::mat4(1), toGlm(position)) * glm::mat4_cast(eulerToQuat(euler)) *
           glm::scale(glm::mat4(1), toGlm(scale));
}

// An unknown name falls back to material 0, which is why buildDressing returns early when there
// are no materials.
std::size_t materialIndex(const content::SceneDef& def, const std::string& name) {
    for (std::size_t i = 0; i < def.materials.size(); ++i)
        if (def.materials[i].name == name) return i;
    return 0;
}

}  // namespace

// A primitive's name wins over a content shape of the same name. An unknown name gives no
// vertices, and buildDressing then skips the part.
std::vector<MeshVertex> namedShapeVertices(const content::SceneDef& def, const std::string& shape) {
    if (auto it = kPrimitives.find(shape); it != kPrimitives.end())
        return primitiveVertices(it->second);
    for (const auto& s : def.shapes)
        if (s.name == shape) return shapeVertices(s);
    return {};
}

std::vector<DressingBatch> buildDressing(const content::SceneDef& def,
                                         std::vector<ContactBox>* contacts) {
    if (def.materials.empty()) return {};
    // Each shape is built once, however many copies use it. References into a std::map stay valid
    // as it grows, so shapeOf can return one.
    std::map<std::string, std::vector<MeshVertex>> shapes;
    auto shapeOf = [&](const std::string& name) -> const std::vector<MeshVertex>& {
        auto it = shapes.find(name);
        if (it == shapes.end()) it = shapes.emplace(name, namedShapeVertices(def, name)).first;
        return it->second;
    };
    std::map<std::string, const content::PrefabDef*> prefabs;
    for (const auto& p : def.prefabs) prefabs[p.name] = &p;

    // The map's order makes the output order fixed: by attach name, then by material index.
    std::map<std::tuple<std::string, std::size_t>, DressingBatch> batches;
    glm::vec3 copyLo(0), copyHi(0);  // the world box of the prefab copy being placed
    auto add = [&](const std::string& attach, const content::PartDef& part, const glm::mat4& m) {
        const auto& verts = shapeOf(part.shape);
        if (verts.empty()) return;
        const std::size_t mat = materialIndex(def, part.material);
        DressingBatch& b = batches[{attach, mat}];
        // No vertices yet means the batch is new. Its bounds start inside out so that the first
        // vertex sets both.
        if (b.vertices.empty()) {
            b.attach = attach;
            b.material = mat;
            b.lo = glm::vec3(1e30f);
            b.hi = glm::vec3(-1e30f);
        }
        // Panes are kept per part, because the merged vertices no longer tell one window from the
        // next.
        if (def.materials[mat].look.window) {
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const MeshVertex& v : verts) {
                lo = glm::min(lo, glm::vec3(v.px, v.py, v.pz));
                hi = glm::max(hi, glm::vec3(v.px, v.py, v.pz));
            }
            b.panes.push_back(paneOfBox(m, lo, hi));
        }
        // Normals need the inverse transpose to stay square to a surface under uneven scale: with
        // x scaled by 2, the direction (1, 1, 0) becomes (0.5, 1, 0) before normalising.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        for (MeshVertex v : verts) {
            const glm::vec3 p(m * glm::vec4(v.px, v.py, v.pz, 1));
            const glm::vec3 n = glm::normalize(nm * glm::vec3(v.nx, v.ny, v.nz));
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
            copyLo = glm::min(copyLo, p);
            copyHi = glm::max(copyHi, p);
            v.px = p.x, v.py = p.y, v.pz = p.z;
            v.nx = n.x, v.ny = n.y, v.nz = n.z;
            b.vertices.push_back(v);
        }
    };
    for (const auto& d : def.dressing) {
        const glm::mat4 place =
            glm::translate(glm::mat4(1), toGlm(d.position)) * glm::mat4_cast(eulerToQuat(d.euler));
        // A count of 0 on any axis places nothing.
        for (int i = 0; i < d.count[0]; ++i)
            for (int j = 0; j < d.count[1]; ++j)
                for (int k = 0; k < d.count[2]; ++k) {
                    const glm::vec3 offset(d.step.x * static_cast<float>(i),
                                           d.step.y * static_cast<float>(j),
                                           d.step.z * static_cast<float>(k));
                    // The offset is turned with the placement but not scaled: a step of 1.5 with
                    // scale 2 still sets copies 1.5 apart, each twice as large.
                    const glm::mat4 copy = place * glm::translate(glm::mat4(1), offset) *
                                           glm::scale(glm::mat4(1), toGlm(d.scale));
                    if (d.prefab.empty()) {
                        add(d.attach, d.part,
                            copy * poseMatrix(d.part.position, d.part.euler, d.part.scale));
                        continue;
                    }
                    auto it = prefabs.find(d.prefab);
                    if (it == prefabs.end()) continue;
                    // Reset for every copy, so each desk in a row gets its own box rather than one
                    // box round the row.
                    copyLo = glm::vec3(1e30f), copyHi = glm::vec3(-1e30f);
                    for (const auto& part : it->second->parts)
                        add(d.attach, part,
                            copy * poseMatrix(part.position, part.euler, part.scale));
                    // If no part had vertices the box is still inside out and is not reported.
                    if (contacts && copyLo.x <= copyHi.x)
                        contacts->push_back({d.attach, copyLo, copyHi});
                }
    }
    std::vector<DressingBatch> out;
    for (auto& [key, b] : batches) out.push_back(std::move(b));
    return out;
}

}  // namespace se
