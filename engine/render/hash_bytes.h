#pragma once
// FNV-1a over bytes: a cheap key for what changed (a shadow map's casters, a material tile's
// look). Not a checksum against damage and not for anything an outsider chooses.

#include <cstddef>
#include <cstdint>

namespace se {

inline constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;

inline std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

}  // namespace se
