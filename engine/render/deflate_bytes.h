#pragma once
// A zlib stream of some bytes, for the build's baking step (tile_packing.h): the system's zlib on
// the desktop; in the browser build, where the baking step runs under node, node's own zlib.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace se {

std::vector<std::uint8_t> deflateBytes(const std::uint8_t* bytes, std::size_t n, int level);

}  // namespace se
