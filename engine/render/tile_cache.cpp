#include "engine/render/tile_cache.h"

#include <cstring>
#include <fstream>

namespace se {

namespace {

constexpr char kMagic[8] = {'s', 'e', '-', 't', 'i', 'l', 'e', 's'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeader = 16, kEntryHeader = 24;
constexpr int kLargestSide = 4096;

std::uint64_t checksum(const std::uint8_t* p, std::size_t n) {
    std::uint64_t h = 0x243f6a8885a308d3ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

template <typename T>
T readAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

template <typename T>
void put(std::vector<std::uint8_t>& b, T v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

std::size_t texelBytes(int side) {
    return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
}

}  // namespace

TileCache TileCache::read(const std::filesystem::path& path, std::string* warning) {
    TileCache cache;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return cache;
    // Read in one call: through a stream iterator the 14 MB took longer than making the tiles.
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b(ec ? 0 : static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    const auto damaged = [&](const std::string& why) {
        if (warning)
            *warning = "school-escape: the baked material tiles " + path.string() + " are " + why +
                       "; the tiles are made anew";
        return TileCache{};
    };
    if (ec || !in) return damaged("unreadable");
    if (b.size() < kHeader || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0)
        return damaged("not a tile file");
    if (readAt<std::uint32_t>(b, 8) != kFormat) return damaged("of another format");
    const std::uint32_t count = readAt<std::uint32_t>(b, 12);
    std::size_t at = kHeader;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (b.size() - at < kEntryHeader) return damaged("cut short");
        const auto key = readAt<std::uint64_t>(b, at);
        const auto side = readAt<std::uint32_t>(b, at + 8);
        const auto sum = readAt<std::uint64_t>(b, at + 16);
        at += kEntryHeader;
        if (side == 0 || side > kLargestSide) return damaged("damaged (a tile's size)");
        const std::size_t n = texelBytes(static_cast<int>(side));
        if (b.size() - at < n) return damaged("cut short");
        if (checksum(b.data() + at, n) != sum) return damaged("damaged (a tile's checksum)");
        cache.entries_[key] = {at, static_cast<int>(side)};
        at += n;
    }
    if (at != b.size()) return damaged("damaged (bytes past the last tile)");
    cache.bytes_ = std::move(b);
    return cache;
}

const std::uint8_t* TileCache::find(std::uint64_t key, int size) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.size != size) return nullptr;
    return bytes_.data() + it->second.offset;
}

bool writeTileCache(const std::filesystem::path& path, const std::vector<BakedTile>& tiles,
                    std::string* error) {
    std::vector<std::uint8_t> b(kMagic, kMagic + sizeof kMagic);
    put(b, kFormat);
    put(b, static_cast<std::uint32_t>(tiles.size()));
    for (const BakedTile& t : tiles) {
        const std::size_t n = texelBytes(t.image->width);
        if (t.image->width != t.image->height || t.image->rgba.size() != n) {
            if (error) *error = "a tile to bake is not square";
            return false;
        }
        put(b, t.key);
        put(b, static_cast<std::uint32_t>(t.image->width));
        put(b, std::uint32_t{0});
        put(b, checksum(t.image->rgba.data(), n));
        b.insert(b.end(), t.image->rgba.begin(), t.image->rgba.end());
    }
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace se
