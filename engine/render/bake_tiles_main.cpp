// The build's baking step: the School's pattern tiles generated once and written to the file the
// renderer reads at start (engine/render/tile_cache.h). Usage: se_bake_tiles [--packed] ROOT.jsonc
// OUT.bin; the browser build packs its tiles (tile_packing.h): they are part of its download.
// Content that does not load bakes an empty file: the game then reports the content's problems
// itself, and a build is never stopped by an author's unfinished edit.

#include <cstdio>
#include <future>
#include <string_view>
#include <vector>

#include "engine/content/loader.h"
#include "engine/render/deflate_bytes.h"
#include "engine/render/material_tiles.h"
#include "engine/render/tile_cache.h"

int main(int argc, char** argv) {
    const bool packed = argc == 4 && std::string_view(argv[1]) == "--packed";
    if (argc != 3 && !packed) {
        std::fprintf(stderr, "usage: se_bake_tiles [--packed] ROOT.jsonc OUT.bin\n");
        return 2;
    }
    const char* root = argv[argc - 2];
    const char* out = argv[argc - 1];
    se::content::Diagnostics diag;
    const auto def = se::content::loadScene(root, diag);
    std::vector<se::TileRequest> requests;
    if (def)
        requests = se::tilesOf(*def);
    else
        std::fprintf(stderr, "se_bake_tiles: %s does not load, so no tiles are baked:\n%s", root,
                     diag.text().c_str());
#if defined(__EMSCRIPTEN__)
    constexpr auto kLaunch = std::launch::deferred;
#else
    constexpr auto kLaunch = std::launch::async;
#endif
    std::vector<std::future<se::Image>> made;
    for (const auto& r : requests) made.push_back(std::async(kLaunch, [&r] { return r.make(); }));
    std::vector<se::Image> images;
    for (auto& f : made) images.push_back(f.get());
    std::vector<se::BakedTile> tiles;
    for (std::size_t i = 0; i < requests.size(); ++i)
        tiles.push_back({requests[i].key, &images[i]});
    std::string error;
    if (!se::writeTileCache(out, tiles, &error, packed ? se::Deflate(se::deflateBytes) : nullptr)) {
        std::fprintf(stderr, "se_bake_tiles: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
