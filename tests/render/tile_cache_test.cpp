// The baked pattern tiles: a tile is read back byte for byte under the key of everything that
// makes it, any change to what makes it is a miss, a damaged file is one line of warning and an
// empty cache, and the renderer reads what matches and makes the rest.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/content/loader.h"
#include "engine/render/material_tiles.h"
#include "engine/render/patterns.h"
#include "engine/render/surfaces.h"
#include "engine/render/tile_cache.h"
#include "tests/render/offscreen.h"
#include "tests/render/tile_looks.h"

namespace se {
namespace {

namespace fs = std::filesystem;

// Each test's scratch folder, removed with all it holds when the test or loop pass ends. The name
// depends only on the process id, so two of these alive at once in one process would share a
// folder.
struct TempFolder {
    fs::path dir = fs::temp_directory_path() / ("se-tiles-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(dir / "art"); }
    ~TempFolder() {
        // The error code overload reports a failed removal through ec instead of throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path cache() const { return dir / kTileCacheFile; }
};

content::MaterialLook planks() {
    return test::planksLook(7);
}
using test::kOak;

// Reads the file raw, so that tests can damage single bytes. The iterators pick the range
// constructor despite the braces, and a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
    // Truncating matters when the damaged bytes are fewer than before: without it the old tail
    // could stay and hide the cut.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Two small tiles baked into the folder's cache.
void bakeTwo(const TempFolder& f, Image* plank, Image* slate) {
    // The slate differs from the planks in pattern, colour and size, so the two tiles have
    // different keys and texel blocks of different lengths.
    content::MaterialLook s;
    s.pattern = content::Pattern::Slate;
    *plank = makePattern(planks(), kOak, 16);
    *slate = makePattern(s, {0.1f, 0.12f, 0.1f, 1}, 8);
    std::string error;
    // The planks go in first, and the tests that change bytes by offset rely on that order.
    // ASSERT_TRUE needs a function returning void, which is why the images come back through
    // pointers.
    ASSERT_TRUE(writeTileCache(f.cache(),
                               {{patternKey(planks(), kOak, 16), plank},
                                {patternKey(s, {0.1f, 0.12f, 0.1f, 1}, 8), slate}},
                               &error))
        << error;
}

TEST(TileCache, ReadsBackEachTileUnderItsKey) {
    TempFolder f;
    Image plank, slate;
    bakeTwo(f, &plank, &slate);
    std::string warning;
    const TileCache cache = TileCache::open(f.cache(), &warning);
    EXPECT_EQ(warning, "");
    ASSERT_EQ(cache.count(), 2u);
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(cache.load(patternKey(planks(), kOak, 16), 16, &texels, &warning));
    EXPECT_EQ(texels, plank.rgba);
    EXPECT_EQ(warning, "");
    // The size is checked beside the key: the right key asked for at 8 instead of 16 is a miss,
    // both here and in load.
    EXPECT_FALSE(cache.has(patternKey(planks(), kOak, 16), 8)) << "another size";
    EXPECT_FALSE(cache.load(patternKey(planks(), kOak, 16), 8, &texels, &warning));
}

TEST(TileCache, AMissingFileIsAnEmptyCacheAndNoWarning) {
    TempFolder f;
    std::string warning;
    EXPECT_EQ(TileCache::open(f.cache(), &warning).count(), 0u);
    EXPECT_EQ(warning, "");
}

// Whatever changes a tile's pixels changes its key; what the tile does not use keeps it.
TEST(TileCache, AnyChangeToWhatMakesATileIsAMiss) {
    struct Edit {
        const char* what;
        std::function<void(content::MaterialLook&, Color&, int&)> apply;
        bool samePixels;
    };
    // Each row changes one input of the planks tile. The colour step of 0.0001 is far below one
    // 8-bit step (1/255, about 0.004), yet it must still give another key, as the key follows the
    // inputs and not the rounded pixels.
    const Edit edits[] = {
        {"pattern", [](auto& l, auto&, auto&) { l.pattern = content::Pattern::Plaster; }, false},
        {"seed", [](auto& l, auto&, auto&) { l.seed = 8; }, false},
        {"base colour", [](auto&, auto& c, auto&) { c.g += 0.0001f; }, false},
        {"accent", [](auto& l, auto&, auto&) { l.accent.b = 0.2f; }, false},
        {"size", [](auto&, auto&, auto& s) { s = 32; }, false},
        {"repeat length", [](auto& l, auto&, auto&) { l.tile = 3; }, true},
        {"roughness", [](auto& l, auto&, auto&) { l.roughness = 0.1f; }, true},
        {"base alpha", [](auto&, auto& c, auto&) { c.a = 0.5f; }, true},
    };
    for (const Edit& e : edits) {
        // Every row starts again from the unedited look, colour and size, so edits do not add up.
        content::MaterialLook look = planks();
        Color base = kOak;
        int size = 16;
        e.apply(look, base, size);
        // Checks both directions at once: keys must differ where samePixels is false and be equal
        // where it is true.
        EXPECT_EQ(patternKey(look, base, size) == patternKey(planks(), kOak, 16), e.samePixels)
            << e.what;
        // Rows that claim the same pixels are proved by making both tiles. An input wrongly left
        // out of the key would otherwise let a stale tile be read.
        if (e.samePixels) {
            EXPECT_EQ(makePattern(look, base, size).rgba, makePattern(planks(), kOak, 16).rgba)
                << e.what << " is not in the key but changes the pixels";
        }
    }
}

TEST(TileCache, ADamagedFileIsOneLineOfWarningAndNoTiles) {
    struct Damage {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // The offsets follow the file's layout: 16 bytes of file header with the format at 8 and the
    // tile count at 12, then for each tile a 24-byte header followed by its texels. Cutting at 16
    // + 10 leaves 10 bytes of the first tile header. Byte 16 + 8 + 3 is the high byte of that
    // tile's size, so 0x7f there makes it huge. A count of 3 promises one tile more than bakeTwo
    // wrote.
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"another kind of file", [](auto& b) { b[0] = 'X'; }},
        {"another format", [](auto& b) { b[8] = 9; }},
        {"cut in a tile's header", [](auto& b) { b.erase(b.begin() + 16 + 10, b.end()); }},
        {"cut in a tile's texels", [](auto& b) { b.erase(b.end() - 5, b.end()); }},
        {"a size too large", [](auto& b) { b[16 + 8 + 3] = 0x7f; }},
        {"more tiles counted than there are", [](auto& b) { b[12] = 3; }},
        {"bytes past the last tile", [](auto& b) { b.push_back(0); }},
    };
    for (const Damage& d : damages) {
        // A new folder and a new bake for each row, so one damage never carries over into the
        // next.
        TempFolder f;
        Image plank, slate;
        bakeTwo(f, &plank, &slate);
        auto bytes = bytesOf(f.cache());
        d.apply(bytes);
        writeBytes(f.cache(), bytes);
        std::string warning;
        // One fault anywhere empties the whole cache, including tiles that lie whole before the
        // damage.
        EXPECT_EQ(TileCache::open(f.cache(), &warning).count(), 0u) << d.what;
        EXPECT_NE(warning.find(f.cache().string()), std::string::npos) << d.what << ": " << warning;
        EXPECT_NE(warning.find("made anew"), std::string::npos) << d.what << ": " << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << d.what << ": " << warning;
    }
}

// The texels are checked when they are read, tile by tile: a changed one fails its own tile.
TEST(TileCache, ATileWhoseTexelsChangedIsAWarningAndNotRead) {
    TempFolder f;
    Image plank, slate;
    bakeTwo(f, &plank, &slate);
    auto bytes = bytesOf(f.cache());
    // Past the 16-byte file header and the first tile's 24-byte header, this is byte 100 of the
    // planks' 1024 texel bytes. XOR with a nonzero value is sure to change it, whatever it was,
    // and leaves every length as it was, so only the checksum can tell.
    bytes[16 + 24 + 100] ^= 0x40;
    writeBytes(f.cache(), bytes);
    std::string warning;
    const TileCache cache = TileCache::open(f.cache(), &warning);
    std::vector<std::uint8_t> texels;
    EXPECT_FALSE(cache.load(patternKey(planks(), kOak, 16), 16, &texels, &warning));
    EXPECT_NE(warning.find("a tile's checksum); the tiles are made anew"), std::string::npos)
        << warning;
}

TEST(TileMipmaps, EachLevelIsTheRoundedMeanOfFourAbove) {
    Image top(4, 4);
    // The values count from 0 to 15 row by row and are the same in all four channels, so any
    // channel can be checked against the same sums.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) top.at(x, y)[c] = static_cast<std::uint8_t>(x + 4 * y);
    // The result leaves out the top level itself: a 4 by 4 tile gives two levels, 2 by 2 and 1 by
    // 1.
    const auto below = mipmapsBelow(top.rgba.data(), 4);
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[0].width, 2);
    // (0 + 1 + 4 + 5) / 4 = 2.5 rounds up; (10 + 11 + 14 + 15) / 4 = 12.5 too.
    EXPECT_EQ(below[0].at(0, 0)[0], 3);
    EXPECT_EQ(below[0].at(1, 1)[0], 13);
    EXPECT_EQ(below[1].width, 1);
    // The last level is made from the rounded level above it, 3, 5, 11 and 13. Adding 2 before
    // dividing by 4 rounds to nearest: 34 / 4 gives 8.
    EXPECT_EQ(below[1].at(0, 0)[3], (3 + 5 + 11 + 13 + 2) / 4);
}

// The renderer's side: what the cache holds is read, what it misses is made, a damaged cache is
// said once and every tile made.
TEST(SurfaceTiles, ReadsTheBakedTilesAndMakesTheRest) {
    // Building the surfaces needs a graphics context, so where none can be had the test ends here.
    if (!test::offscreenContext()) return;
    content::Diagnostics diag;
    // Only the oak's seed varies between scenes. Three materials have a pattern and so need a
    // tile; "flat" has none and is in no count.
    const auto scene = [&](const char* oakSeed) {
        auto def = content::loadSceneFromText(
            "root.jsonc",
            {{"root.jsonc",
              std::string(R"({"scene": "S", "objects": [{"name": "Room"}], "materials": {
                "oak": {"color": [0.5, 0.3, 0.2], "pattern": "planks", "seed": )") +
                  oakSeed + R"(},
                "pine": {"color": [0.7, 0.6, 0.4], "pattern": "planks"},
                "iron": {"color": [0.5, 0.5, 0.5], "pattern": "steel"},
                "flat": {"color": [0.5, 0.5, 0.5]}}})"}},
            diag);
        return def;
    };
    TempFolder f;
    auto def = scene("9");
    ASSERT_TRUE(def) << diag.text();
    // A scene loaded from text has no folder of its own; the library looks for the baked tiles
    // under this root.
    def->root = f.dir.string();
    struct Counts {
        int baked, made;
        std::string notice;
    };
    // Each call uses a fresh library, so the counts belong to that one build and no tile is left
    // over from the last.
    const auto build = [&](const content::SceneDef& d) {
        SurfaceLibrary lib;
        std::string notice;
        lib.build(d, &notice);
        return Counts{lib.tilesBaked(), lib.tilesMade(), notice};
    };
    Counts c = build(*def);
    EXPECT_EQ(c.baked, 0);
    EXPECT_EQ(c.made, 3);
    EXPECT_EQ(c.notice, "") << "no baked file is no news";

    std::vector<Image> images;
    const auto requests = tilesOf(*def);
    // All images are made before any address is taken below, since a growing vector moves its
    // elements and would leave the pointers in baked dangling.
    for (const auto& r : requests) images.push_back(r.make());
    std::vector<BakedTile> baked;
    for (std::size_t i = 0; i < requests.size(); ++i)
        baked.push_back({requests[i].key, &images[i]});
    std::string error;
    ASSERT_TRUE(writeTileCache(f.cache(), baked, &error)) << error;
    // The same scene again, now with a cache on disk: the keys tilesOf gave must be the ones the
    // library asks for.
    c = build(*def);
    EXPECT_EQ(c.baked, 3);
    EXPECT_EQ(c.made, 0);

    // Seed 10 instead of 9 changes the oak's key alone, so the pine and the iron are still read
    // from the same file.
    auto edited = scene("10");
    ASSERT_TRUE(edited);
    edited->root = f.dir.string();
    c = build(*edited);
    EXPECT_EQ(c.baked, 2) << "the other tiles still match";
    EXPECT_EQ(c.made, 1) << "the edited oak is made anew";

    auto bytes = bytesOf(f.cache());
    // Half the file is gone, yet no tile is taken from the half that is left: the cache is refused
    // as a whole and all three are made.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end());
    writeBytes(f.cache(), bytes);
    c = build(*def);
    EXPECT_EQ(c.baked, 0);
    EXPECT_EQ(c.made, 3);
    EXPECT_NE(c.notice.find("cut short; the tiles are made anew"), std::string::npos) << c.notice;
}

}  // namespace
}  // namespace se
