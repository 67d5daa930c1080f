#pragma once
// `school-escape screenshots`: a tour of the whole school rendered to PNG files with no display
// (SDL's offscreen driver with Mesa's software OpenGL): the title, the opening, every wall of the
// hall and every viewpoint of the navigation tree, the menu and its panels, and the ending
// screens, plus one contact sheet of them all. The tour runs on a fresh temporary save, so a
// player's progress is never touched.

#include <filesystem>

#include "apps/school-escape/app_context.h"

namespace se {

struct TourOptions {
    std::filesystem::path outDir = "screenshots";
    int width = 540;   // pixels; the height follows the portrait reference screen
    int columns = 10;  // of the contact sheet
};

int runScreenshotTour(const AppContext& app, const TourOptions& options);

}  // namespace se
