#pragma once
// One image of many screenshots: thumbnails in a grid, each with its name underneath, so the
// whole school can be judged at a glance.

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/image.h"

namespace se {

struct SheetEntry {
    std::string caption;
    Image image;
};

Image contactSheet(const std::vector<SheetEntry>& entries, int columns, int thumbWidth, Font& font);

// The sheet under a band holding `title`, `titleSize` pixels tall.
Image titledSheet(const std::string& title, const Image& sheet, int titleSize, Font& font);

}  // namespace se
