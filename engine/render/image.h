#pragma once
// Pictures on the CPU side: what a frame looked like (read back from the GPU), PNG files, and the
// scaling and pasting a contact sheet needs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace se {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first

    Image() = default;
    Image(int w, int h)
        : width(w),
          height(h),
          rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
    std::uint8_t* at(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

// The pixels of a rectangle of the bound framebuffer (GL origin bottom-left), turned top first.
Image readFramebuffer(int x, int glY, int width, int height);

bool savePng(const std::filesystem::path& path, const Image& image, std::string* error);
bool loadPng(const std::filesystem::path& path, Image* image, std::string* error);

// An area-averaged smaller copy, for thumbnails.
Image scaledDown(const Image& src, int width, int height);
void paste(Image& dst, const Image& src, int x, int y);
void fillRect(Image& dst, int x, int y, int w, int h, std::uint32_t rgba);

}  // namespace se
