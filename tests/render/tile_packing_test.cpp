// The browser's packed tiles: every kind of tile comes back texel for texel (each guess undone
// exactly, at the tile's edges too), the School's patterns pack to a fraction of their size,
// bytes that are not a packed tile of that side are refused, and the tile file in its packed form
// reads like the desktop's and says which tile is damaged.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/render/deflate_bytes.h"
#include "engine/render/patterns.h"
#include "engine/render/tile_cache.h"
#include "engine/render/tile_packing.h"
#include "tests/render/tile_looks.h"

namespace se {
namespace {

Image tileOf(int side, const std::function<void(int x, int y, std::uint8_t* texel)>& paint) {
    Image img(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) paint(x, y, img.at(x, y));
    return img;
}

content::MaterialLook packedPlanks() {
    return test::planksLook(3);
}

std::vector<std::uint8_t> packed(const Image& img) {
    return packTile(img.rgba.data(), img.width, deflateBytes);
}

// Each kind is best told by another guess (rows alike: the one above; columns alike: the left
// one; a slope: the median; noise: none), so each guess is undone here, the first row and column
// included.
TEST(TilePacking, EveryKindOfTileComesBackTexelForTexel) {
    std::mt19937 noise(11);
    const struct {
        const char* what;
        Image tile;
    } kinds[] = {
        {"wood", makePattern(packedPlanks(), test::kOak, 64)},
        {"stone", makePattern(test::slateLook(), {0.1f, 0.12f, 0.1f, 1}, 32)},
        {"rows alike", tileOf(16,
                              [](int, int y, std::uint8_t* t) {
                                  t[0] = static_cast<std::uint8_t>(y * 37);
                                  t[1] = t[2] = 9;
                                  t[3] = 255;
                              })},
        {"columns alike", tileOf(16,
                                 [](int x, int, std::uint8_t* t) {
                                     t[0] = t[1] = static_cast<std::uint8_t>(x * 51);
                                     t[2] = 200;
                                     t[3] = static_cast<std::uint8_t>(x);
                                 })},
        {"a slope that wraps past 255", tileOf(16,
                                               [](int x, int y, std::uint8_t* t) {
                                                   for (int c = 0; c < 4; ++c)
                                                       t[c] = static_cast<std::uint8_t>(30 * x +
                                                                                        17 * y + c);
                                               })},
        {"noise", tileOf(16,
                         [&](int, int, std::uint8_t* t) {
                             for (int c = 0; c < 4; ++c) t[c] = static_cast<std::uint8_t>(noise());
                         })},
        {"one texel",
         tileOf(1, [](int, int, std::uint8_t* t) { t[0] = 1, t[1] = 2, t[2] = 3, t[3] = 4; })},
    };
    for (const auto& k : kinds) {
        const auto p = packed(k.tile);
        std::vector<std::uint8_t> back(k.tile.rgba.size(), 0xAA);
        ASSERT_TRUE(unpackTile(p.data(), p.size(), k.tile.width, back.data())) << k.what;
        EXPECT_EQ(back, k.tile.rgba) << k.what;
    }
}

TEST(TilePacking, TheSchoolsWoodPacksToAFractionOfItsTexels) {
    const Image wood = makePattern(packedPlanks(), test::kOak, 256);
    EXPECT_LT(packed(wood).size(), wood.rgba.size() / 3);
}

TEST(TilePacking, BytesThatAreNotAPackedTileOfThatSideAreRefused) {
    const Image wood = makePattern(packedPlanks(), test::kOak, 16);
    const auto good = packed(wood);
    const auto streamLength = [&](std::size_t at) {
        return static_cast<std::size_t>(good[at + 1]) | static_cast<std::size_t>(good[at + 2]) << 8;
    };
    const std::size_t green = 5 + streamLength(0);  // where the second channel starts
    const struct {
        const char* what;
        int side;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"an unknown guess", 16, [](auto& b) { b[0] = 4; }},
        {"a length past the end", 16, [](auto& b) { b[1] = 0xff, b[2] = 0xff; }},
        {"cut in a stream", 16, [&](auto& b) { b.resize(green + 8); }},
        {"cut before the last channel", 16, [&](auto& b) { b.resize(green); }},
        {"a byte left over", 16, [](auto& b) { b.push_back(0); }},
        {"a stream not deflated", 16, [](auto& b) { b[5] ^= 0xff, b[6] ^= 0xff; }},
        {"a smaller tile", 8, [](auto&) {}},
        {"a larger tile", 32, [](auto&) {}},
        {"nothing", 16, [](auto& b) { b.clear(); }},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.side * c.side * 4));
        EXPECT_FALSE(unpackTile(bytes.data(), bytes.size(), c.side, out.data())) << c.what;
    }
}

struct PackedFolder {
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("se-packed-tiles-" + std::to_string(::getpid()) + ".bin");
    ~PackedFolder() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
};

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void rewrite(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(PackedTileCache, ReadsLikeTheDesktopsAndIsSmaller) {
    PackedFolder f;
    const Image wood = makePattern(packedPlanks(), test::kOak, 64);
    const std::uint64_t key = patternKey(packedPlanks(), test::kOak, 64);
    std::string error, warning;
    ASSERT_TRUE(writeTileCache(f.file, {{key, &wood}}, &error)) << error;
    const auto plain = fileBytes(f.file);
    ASSERT_TRUE(writeTileCache(f.file, {{key, &wood}}, &error, deflateBytes)) << error;
    EXPECT_LT(fileBytes(f.file).size(), plain.size());

    const TileCache cache = TileCache::open(f.file, &warning);
    EXPECT_EQ(warning, "");
    std::vector<std::uint8_t> texels;
    ASSERT_TRUE(cache.load(key, 64, &texels, &warning)) << warning;
    EXPECT_EQ(texels, wood.rgba);
}

// The file's header of a tile says whether its texels are packed: a length where the format has
// none, or none where it must have one, is a damaged file; a packed tile that does not unpack is
// that tile's warning.
TEST(PackedTileCache, ALengthThatDoesNotFitTheFormatOrPackingThatFailsIsAWarning) {
    PackedFolder f;
    const Image wood = makePattern(packedPlanks(), test::kOak, 16);
    const std::uint64_t key = patternKey(packedPlanks(), test::kOak, 16);
    constexpr std::size_t kFirstLength = 16 + 12;  // the first tile's packed length
    const struct {
        const char* what;
        bool packedFile;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* why;  // empty: the file opens, and the tile fails to load
    } cases[] = {
        {"a length in a plain file", false, [](auto& b) { b[kFirstLength] = 1; },
         "a tile's length"},
        {"no length in a packed file", true,
         [](auto& b) { std::fill_n(b.begin() + kFirstLength, 4, 0); }, "a tile's length"},
        {"a packed stream changed", true, [](auto& b) { b[16 + 24 + 5 + 3] ^= 0x5a; }, ""},
    };
    for (const auto& c : cases) {
        std::string error, warning;
        ASSERT_TRUE(writeTileCache(f.file, {{key, &wood}}, &error,
                                   c.packedFile ? Deflate(deflateBytes) : nullptr));
        auto bytes = fileBytes(f.file);
        c.damage(bytes);
        rewrite(f.file, bytes);
        const TileCache cache = TileCache::open(f.file, &warning);
        if (*c.why) {
            EXPECT_EQ(cache.count(), 0u) << c.what;
            EXPECT_NE(warning.find(c.why), std::string::npos) << c.what << ": " << warning;
            continue;
        }
        EXPECT_EQ(warning, "") << c.what;
        std::vector<std::uint8_t> texels;
        EXPECT_FALSE(cache.load(key, 16, &texels, &warning)) << c.what;
        EXPECT_NE(warning.find("the tiles are made anew"), std::string::npos) << warning;
    }
}

}  // namespace
}  // namespace se
