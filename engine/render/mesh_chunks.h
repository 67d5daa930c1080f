#pragma once
// The set dressing is merged into one buffer per attached object and material, a whole room's
// desks in one. Each buffer keeps the bounding spheres of runs of its triangles (consecutive
// triangles come from one placed part, so a run is small), and a pass that can tell a sphere it
// does not need (outside its view, or away from the light it draws for) draws only the runs it
// keeps, merged where they follow one another.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/meshes.h"

namespace se {

struct MeshChunk {
    int first = 0, count = 0;  // vertices
    glm::vec3 centre{0};
    float radius = 0;
};

// A range of vertices to draw.
struct DrawRange {
    int first = 0, count = 0;
};

// The runs of `trianglesPerChunk` triangles of `vertices` (three vertices each), each with the
// sphere around its box.
std::vector<MeshChunk> chunksOf(const std::vector<MeshVertex>& vertices, int trianglesPerChunk);

// The ranges of the chunks for which `keep(centre, radius)` holds, neighbours merged.
template <typename Keep>
std::vector<DrawRange> keptRanges(const std::vector<MeshChunk>& chunks, Keep&& keep) {
    std::vector<DrawRange> out;
    for (const MeshChunk& c : chunks) {
        if (!keep(c.centre, c.radius)) continue;
        if (!out.empty() && out.back().first + out.back().count == c.first)
            out.back().count += c.count;
        else
            out.push_back({c.first, c.count});
    }
    return out;
}

}  // namespace se
