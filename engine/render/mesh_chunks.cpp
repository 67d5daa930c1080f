/*
 * Cuts a vertex list into runs of whole triangles and gives each the sphere around its bounding
 * box, for keptRanges() to test.
 */
#include "engine/render/mesh_chunks.h"

#include <algorithm>

namespace se {

std::vector<MeshChunk> chunksOf(const std::vector<MeshVertex>& vertices, int trianglesPerChunk) {
    std::vector<MeshChunk> chunks;
    const auto total = static_cast<int>(vertices.size());
    // At least one triangle a step, or the loop would never advance. With 2 triangles a chunk, 15
    // vertices give runs of 6, 6 and 3.
    const int step = std::max(1, trianglesPerChunk) * 3;
    for (int first = 0; first < total; first += step) {
        const int count = std::min(step, total - first);
        glm::vec3 lo(vertices[static_cast<std::size_t>(first)].px,
                     vertices[static_cast<std::size_t>(first)].py,
                     vertices[static_cast<std::size_t>(first)].pz);
        glm::vec3 hi = lo;
        for (int i = first; i < first + count; ++i) {
            const MeshVertex& v = vertices[static_cast<std::size_t>(i)];
            lo = glm::min(lo, glm::vec3(v.px, v.py, v.pz));
            hi = glm::max(hi, glm::vec3(v.px, v.py, v.pz));
        }
        chunks.push_back({first, count, (lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f});
    }
    return chunks;
}

}  // namespace se
