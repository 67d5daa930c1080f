/*
 * Moves RGBA8 pictures between the framebuffer, PNG files and memory, and does simple pixel work
 * on them: shrinking, pasting and filling. Everything here counts rows from the top, so only the
 * framebuffer read has to flip. The file functions return false and fill `error`, if given,
 * instead of throwing on a bad path or bad data.
 */
#include "engine/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/gl.h"

namespace se {

// `glY` is the bottom edge of the area, counted upwards from the bottom of the framebuffer as GL
// does.
Image readFramebuffer(int x, int glY, int width, int height) {
    Image img(width, height);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: at height 4, image row 0
    // comes from row 3 of the read.
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    // What the player sees is opaque, whatever alpha the blending left behind.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Files are read and written here rather than by stb, so that a path that cannot be used gives
// the same clear line on every platform.
bool savePng(const std::filesystem::path& path, const Image& image, std::string* error) {
    std::vector<std::uint8_t> bytes;
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // The encoder may deliver its output in several pieces, so each is appended.
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* p = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), p, p + size);
        },
        &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    std::ofstream out(path, std::ios::binary);
    if (ok)
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out write errors, such as a full disk, that buffering would
    // otherwise hide until the stream closes.
    if (!ok || !out.flush()) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool loadPng(const std::filesystem::path& path, Image* image, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    // A file that cannot be opened reads as no bytes.
    std::uint8_t* pixels = nullptr;
    if (!bytes.empty())
        pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                       static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (error)
            *error = "cannot read " + path.string() + ": " +
                     (bytes.empty() ? "no such file or empty" : stbi_failure_reason());
        return false;
    }
    *image = Image(w, h);
    // Four channels were requested whatever the file holds, so the decoded block has the image's
    // own layout and can be copied whole.
    std::memcpy(image->rgba.data(), pixels, image->rgba.size());
    stbi_image_free(pixels);
    return true;
}

// Averages the box of source pixels that falls under each output pixel. Integer bounds make
// neighbouring boxes meet without gap or overlap: from 10 columns to 4 they are 0-2, 2-5, 5-7 and
// 7-10, ends excluded. Where the output is larger than the source, the max() keeps each box at
// least one pixel wide, so pixels repeat and the division below is never by zero.
Image scaledDown(const Image& src, int width, int height) {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int x0 = x * src.width / width,
                      x1 = std::max(x0 + 1, (x + 1) * src.width / width);
            const int y0 = y * src.height / height,
                      y1 = std::max(y0 + 1, (y + 1) * src.height / height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += src.at(sx, sy)[c];
            const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            // The average is rounded down, and alpha is averaged like the colours, without
            // weighting them by it.
            for (int c = 0; c < 4; ++c) out.at(x, y)[c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return out;
}

// Copies pixels over the destination, alpha included, without blending. `x` and `y` may be
// negative; what falls outside is skipped.
void paste(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            std::memcpy(dst.at(dx, dy), src.at(sx, sy), 4);
        }
    }
}

void fillRect(Image& dst, int x, int y, int w, int h, std::uint32_t rgba) {
    // The colour is packed with red in the top byte and alpha in the lowest: 0xFF000080 gives 255,
    // 0, 0, 128.
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
        static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    // The bounds are clipped before the loop: x -5 with w 10 fills columns 0 to 4, and a rectangle
    // wholly outside fills nothing.
    for (int yy = std::max(0, y); yy < std::min(dst.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(dst.width, x + w); ++xx)
            std::memcpy(dst.at(xx, yy), px, 4);
}

}  // namespace se
