// The sculpted figures: the surface of every sculpt of the content found on its grid (what the
// renderer pays once for each figure it draws), and the costliest figure alone. On the fixture,
// which has no figures, a dog of a dozen parts stands in.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/bench_content.h"
#include "bench/support/samples.h"
#include "engine/render/sculpt_mesh.h"

namespace se::bench {
namespace {

content::SculptPart part(Vec3 at, Vec3 radii) {
    content::SculptPart p;
    p.at = at;
    p.radii = radii;
    return p;
}

content::SculptPart limb(Vec3 at, Vec3 to, float r0, float r1) {
    content::SculptPart p;
    p.limb = true;
    p.at = at;
    p.to = to;
    p.radius = r0;
    p.radiusTo = r1;
    return p;
}

content::ShapeDef standInDog() {
    content::ShapeDef s;
    s.name = "dog";
    s.kind = content::ShapeKind::Sculpt;
    s.blend = 0.06f;
    s.cells = 44;
    s.parts = {part({0, 0.5f, 0}, {0.45f, 0.22f, 0.2f}),
               part({0.5f, 0.75f, 0}, {0.17f, 0.15f, 0.14f}),
               limb({0.35f, 0.55f, 0}, {0.5f, 0.72f, 0}, 0.1f, 0.08f),
               limb({-0.4f, 0.55f, 0}, {-0.7f, 0.8f, 0}, 0.05f, 0.02f)};
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.12f, 0.12f})
            s.parts.push_back(limb({x, 0.4f, z}, {x, 0, z}, 0.07f, 0.05f));
    content::SculptPart eye = part({0.63f, 0.8f, 0.07f}, {0.03f, 0.03f, 0.03f});
    eye.carve = true;
    s.parts.push_back(eye);
    return s;
}

std::vector<content::ShapeDef> figures() {
    std::vector<content::ShapeDef> out;
    for (const auto& s : content().def->shapes)
        if (s.kind == content::ShapeKind::Sculpt) out.push_back(s);
    if (out.empty()) out.push_back(standInDog());
    return out;
}

void BM_SculptAllFigures(benchmark::State& state) {
    const auto shapes = figures();
    std::size_t vertices = 0;
    Samples s;
    for (auto _ : state) {
        vertices = 0;
        s.add(timeMicros([&] {
            for (const auto& shape : shapes) vertices += sculptVertices(shape).size();
        }));
    }
    state.counters["figures"] = static_cast<double>(shapes.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    s.report(state);
}
BENCHMARK(BM_SculptAllFigures)->Unit(benchmark::kMillisecond);

// The figure with the most vertices, the one a viewpoint showing it waits for longest.
void BM_SculptLargestFigure(benchmark::State& state) {
    const auto shapes = figures();
    const auto largest = std::max_element(shapes.begin(), shapes.end(), [](auto& a, auto& b) {
        return sculptVertices(a).size() < sculptVertices(b).size();
    });
    std::size_t vertices = 0;
    for (auto _ : state) vertices = sculptVertices(*largest).size();
    state.SetLabel(largest->name);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_SculptLargestFigure)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace se::bench
