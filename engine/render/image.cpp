#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/render/gl.h"

namespace se {

Image readFramebuffer(int x, int glY, int width, int height) {
    Image img(width, height);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    // What the player sees is opaque, whatever alpha the blending left behind.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool savePng(const std::filesystem::path& path, const Image& image, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0 && error) *error = "cannot write " + path.string() + ": " + IMG_GetError();
    return rc == 0;
}

bool loadPng(const std::filesystem::path& path, Image* image, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        if (error) *error = "cannot read " + path.string() + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    *image = Image(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(
            image->at(0, y),
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
            static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return true;
}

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
            for (int c = 0; c < 4; ++c) out.at(x, y)[c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return out;
}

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
    const std::uint8_t px[4] = {
        static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
        static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (int yy = std::max(0, y); yy < std::min(dst.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(dst.width, x + w); ++xx)
            std::memcpy(dst.at(xx, yy), px, 4);
}

}  // namespace se
