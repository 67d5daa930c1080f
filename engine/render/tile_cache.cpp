/*
 * Reads and writes a single file of material tiles. Opening it walks the entry headers and records
 * where each tile's texels lie; loading a tile later reopens the file, reads just that tile,
 * unpacks it if needed and verifies its pixels. Writing assembles the whole file in memory and
 * swaps it into place by a rename. Reader and writer share the header sizes, the field order and
 * the checksum, so a change to one of these must be made on both sides and makes existing files
 * unreadable.
 */
#include "engine/render/tile_cache.h"

#include <cstring>
#include <fstream>

namespace se {

namespace {

constexpr char kMagic[8] = {'s', 'e', '-', 't', 'i', 'l', 'e', 's'};
constexpr std::uint32_t kFormat = 1, kPackedFormat = 2;
constexpr std::size_t kHeader = 16, kEntryHeader = 24;
constexpr int kLargestSide = 4096;

// Mixes eight bytes at a time and the remainder singly: a 3 x 3 tile has 36 bytes, so four words
// and four single bytes. The values are stored in the file, so any change here makes every tile
// already baked fail its check.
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

// Copies the bytes because a field need not be aligned for its type. There is no bounds check: the
// caller must know that the whole value lies inside b.
template <typename T>
T readAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    T v{};
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// The type of v decides how many bytes are written, so the casts at the calls are part of the file
// layout.
template <typename T>
void put(std::vector<std::uint8_t>& b, T v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

std::size_t texelBytes(int side) {
    return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
}

}  // namespace

std::string TileCache::damaged(const std::string& why) const {
    return "school-escape: the baked material tiles " + path_.string() + " are " + why +
           "; the tiles are made anew";
}

TileCache TileCache::open(const std::filesystem::path& path, std::string* warning) {
    TileCache cache;
    cache.path_ = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return cache;
    // Tiles indexed before the fault are dropped as well, so a file is used whole or not at all.
    // The message needs path_, which is therefore set first.
    const auto fail = [&](const std::string& why) {
        if (warning) *warning = cache.damaged(why);
        cache.entries_.clear();
        return cache;
    };
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return fail("unreadable");
    std::vector<std::uint8_t> head(kHeader);
    in.read(reinterpret_cast<char*>(head.data()), kHeader);
    if (!in || std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) return fail("not a tile file");
    const std::uint32_t format = readAt<std::uint32_t>(head, 8);
    if (format != kFormat && format != kPackedFormat) return fail("of another format");
    const std::uint32_t count = readAt<std::uint32_t>(head, 12);
    // The offset of the next unread byte. One 2 x 2 tile in format 1 ends at 16 + 24 + 16 = 56,
    // which must equal the file size.
    std::uint64_t at = kHeader;
    std::vector<std::uint8_t> entry(kEntryHeader);
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never passes fileSize, since each advance is checked first, so this unsigned
        // subtraction cannot wrap.
        if (fileSize - at < kEntryHeader) return fail("cut short");
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(entry.data()), kEntryHeader);
        if (!in) return fail("unreadable");
        const auto key = readAt<std::uint64_t>(entry, 0);
        const auto side = readAt<std::uint32_t>(entry, 8);
        at += kEntryHeader;
        const auto packed = readAt<std::uint32_t>(entry, 12);
        // Checked before the side is cast to int and squared; the largest side allowed gives 64
        // MiB of texels.
        if (side == 0 || side > kLargestSide) return fail("damaged (a tile's size)");
        // A packed length must be present in format 2 and zero in format 1.
        if ((format == kPackedFormat) != (packed != 0)) return fail("damaged (a tile's length)");
        const std::size_t n = packed ? packed : texelBytes(static_cast<int>(side));
        if (fileSize - at < n) return fail("cut short");
        // at already stands past the entry header, on the texels themselves. If a key occurs
        // twice, the later tile wins.
        cache.entries_[key] = {at, static_cast<int>(side), readAt<std::uint64_t>(entry, 16),
                               packed};
        at += n;
    }
    if (at != fileSize) return fail("damaged (bytes past the last tile)");
    return cache;
}

bool TileCache::has(std::uint64_t key, int size) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.size == size;
}

// A tile that is absent or of another size gives false with no warning. After a later failure
// texels has already been resized and may hold bad pixels, so use it only on true.
bool TileCache::load(std::uint64_t key, int size, std::vector<std::uint8_t>* texels,
                     std::string* warning) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.size != size) return false;
    const Entry& e = it->second;
    texels->resize(texelBytes(size));
    std::vector<std::uint8_t> packed(e.packed);
    // Unpacked texels are read straight into the caller's buffer; packed ones go through a
    // temporary.
    std::vector<std::uint8_t>& stored = e.packed ? packed : *texels;
    std::ifstream in(path_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(e.offset));
    in.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
    std::string why;
    // The order matters: unpacking needs a complete read, and the checksum covers the unpacked
    // pixels, so it comes last in both formats.
    if (!in)
        why = "unreadable";
    else if (e.packed && !unpackTile(packed.data(), packed.size(), size, texels->data()))
        why = "damaged (a tile's packing)";
    else if (checksum(texels->data(), texels->size()) != e.checksum)
        why = "damaged (a tile's checksum)";
    if (why.empty()) return true;
    if (warning) *warning = damaged(why);
    return false;
}

bool writeTileCache(const std::filesystem::path& path, const std::vector<BakedTile>& tiles,
                    std::string* error, const Deflate& deflate) {
    std::vector<std::uint8_t> b(kMagic, kMagic + sizeof kMagic);
    put(b, deflate ? kPackedFormat : kFormat);
    put(b, static_cast<std::uint32_t>(tiles.size()));
    for (const BakedTile& t : tiles) {
        // The entry stores a single side, so width and height must agree and the pixel buffer must
        // have exactly that size.
        const std::size_t n = texelBytes(t.image->width);
        if (t.image->width != t.image->height || t.image->rgba.size() != n) {
            if (error) *error = "a tile to bake is not square";
            return false;
        }
        std::vector<std::uint8_t> packed;
        if (deflate) packed = packTile(t.image->rgba.data(), t.image->width, deflate);
        put(b, t.key);
        put(b, static_cast<std::uint32_t>(t.image->width));
        // Zero when no deflate is given, which is how the reader expects format 1 to look.
        put(b, static_cast<std::uint32_t>(packed.size()));
        put(b, checksum(t.image->rgba.data(), n));
        if (deflate)
            b.insert(b.end(), packed.begin(), packed.end());
        else
            b.insert(b.end(), t.image->rgba.begin(), t.image->rgba.end());
    }
    std::filesystem::path temp = path;
    // In the same directory as the target, so the rename stays within one file system.
    temp += ".part";
    {
        // The enclosing block closes the stream before the rename below.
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
