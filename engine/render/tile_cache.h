#pragma once
// The pattern tiles baked at build time into one file beside the drawings (art/material_tiles.bin),
// so that starting the game reads them instead of generating them. A tile is found by its key
// (patternKey), so a material edited since the bake simply misses and is generated as before.
//
// The file: "se-tiles", a format number and the count of tiles (32 bits each), then per tile its
// key (64 bits), its side in texels (32 bits), the length of its packed texels (32 bits; 0 in
// format 1), a checksum of its pixels (64 bits) and its texels: side x side RGBA in format 1, the
// desktop's; packed (tile_packing.h) in format 2, the browser's, where the file is downloaded.
// Little-endian, as every target of the game is.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/tile_packing.h"

namespace se {

inline constexpr const char* kTileCacheFile = "art/material_tiles.bin";

class TileCache {
  public:
    // Reads the file's index (each tile's key, size and place). A missing file is an empty cache
    // and says nothing; a damaged or short one is an empty cache and a one-line `warning`.
    static TileCache open(const std::filesystem::path& path, std::string* warning);

    bool has(std::uint64_t key, int size) const;
    // The size x size RGBA texels baked under `key`, read from the file on each call (the
    // texels are never all held at once) and checked against their checksum: false and a
    // one-line `warning` when they do not match or cannot be read.
    bool load(std::uint64_t key, int size, std::vector<std::uint8_t>* texels,
              std::string* warning) const;
    std::size_t count() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t offset;
        int size;
        std::uint64_t checksum;
        std::uint32_t packed;  // bytes; 0: the texels as they are
    };
    std::string damaged(const std::string& why) const;
    std::filesystem::path path_;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

struct BakedTile {
    std::uint64_t key;
    const Image* image;  // square
};

// Writes the file whole or not at all (a temporary beside it, renamed over it): the texels as
// they are, or packed with `deflate` when one is given.
bool writeTileCache(const std::filesystem::path& path, const std::vector<BakedTile>& tiles,
                    std::string* error, const Deflate& deflate = {});

}  // namespace se
