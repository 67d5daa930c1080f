#pragma once
// `school-escape screenshots`: a tour of the whole school rendered to PNG files with no display
// (SDL's offscreen driver with Mesa's software OpenGL): the title, the opening, every wall of the
// hall and every viewpoint of the navigation tree, the menu and its panels, and the ending
// screens, plus one contact sheet of them all. The tour runs on a fresh temporary save, so a
// player's progress is never touched.

#include <filesystem>
#include <functional>
#include <string>

#include "apps/school-escape/app_context.h"
#include "engine/render/image.h"

namespace se {

// One picture of the tour as it is taken, with the scene in the state it shows.
struct TourShot {
    const std::string& name;
    const Image& image;
    const Runtime& rt;
    bool inPlay;  // a wall of the hall or a viewpoint of the navigation tree, in play
};

struct TourOptions {
    std::filesystem::path outDir = "screenshots";
    int width = 540;                     // pixels; the height follows the portrait reference screen
    int columns = 10;                    // of the contact sheet
    bool savePictures = true;            // false: no files, only `onShot` (the picture lint)
    std::filesystem::path clueSheetDir;  // when given, one sheet per lock there (clue_sheets.h)
    std::function<void(const TourShot&)> onShot;
    // Whether to draw the picture of that name (`inPlay` as in TourShot); unset: every one. The
    // tour walks the same way either way, so a picture it draws is the same.
    std::function<bool(const std::string& name, bool inPlay)> wants;
};

int runScreenshotTour(const AppContext& app, const TourOptions& options);

}  // namespace se
