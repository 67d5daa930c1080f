// The browser's packed material tiles: what unpacking one costs (the page unpacks every tile of
// the School before the title's first frame), a wooden tile at 512 texels and one of the other
// patterns at 256, as the School has them. Packed once, with the baking step's own packing.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/deflate_bytes.h"
#include "engine/render/patterns.h"
#include "engine/render/tile_packing.h"

namespace se::bench {
namespace {

void BM_TileUnpack(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    content::MaterialLook look;
    look.pattern = side == 512 ? content::Pattern::Planks : content::Pattern::Plaster;
    look.accent = {0.1f, 0.08f, 0.05f, 1};
    const Image tile = makePattern(look, {0.5f, 0.32f, 0.2f, 1}, side);
    const std::vector<std::uint8_t> packed = packTile(tile.rgba.data(), side, deflateBytes);
    std::vector<std::uint8_t> texels(tile.rgba.size());
    for (auto _ : state) {
        const bool ok = unpackTile(packed.data(), packed.size(), side, texels.data());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(texels.data());
    }
    if (texels != tile.rgba) state.SkipWithError("the tile did not come back as it was");
    state.counters["packed_KB"] = static_cast<double>(packed.size()) / 1024;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(texels.size()));
}
BENCHMARK(BM_TileUnpack)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace se::bench
