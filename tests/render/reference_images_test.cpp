// Fixed viewpoints of a small room, rendered offscreen and compared with stored pictures: a
// camera that turns or tilts the wrong way, a light that no longer lights, a UI that is not
// drawn, each changes far more of the picture than the tolerance allows.
//
// To renew the pictures after an intended change of the look, run the test with
// SE_UPDATE_REFERENCES=1 and look at every file of tests/render/reference/ before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

constexpr int kWidth = 216, kHeight = 384;
constexpr int kTolerance = 40;  // per channel, for the rasterisers' and fonts' small differences
constexpr double kAllowedShare = 0.02;  // of the pixels

// A room: a floor and a back wall, a red box on the right, a blue cylinder on the left, a green
// ball in the middle, a lamp showing "7" on the wall, a warm light over the red box, and a panel
// with a button along the bottom of the screen.
const std::string kRoom = R"({
  "scene": "School", "ambient": 1.0, "background": [0.05, 0.05, 0.1],
  "materials": {
    "floor": {"color": [0.5, 0.5, 0.52]}, "wall": {"color": [0.8, 0.75, 0.6]},
    "red": {"color": [0.9, 0.15, 0.1]}, "blue": {"color": [0.15, 0.3, 0.9]},
    "green": {"color": [0.2, 0.8, 0.3]}, "lamp7": {"color": [1, 0.9, 0.3], "label": "7"}
  },
  "texts": {"ui.go": {"en": "Go", "ja": "進む"}},
  "objects": [
    {"name": "cam", "position": [0, 1.6, -6], "camera": {"fov": 60}},
    {"name": "Floor", "mesh": "plane", "position": [0, 0, 0], "scale": [12, 1, 12], "material": "floor"},
    {"name": "Wall", "mesh": "box", "position": [0, 2, 4], "scale": [12, 4, 0.2], "material": "wall"},
    {"name": "RedBox", "mesh": "box", "position": [2.5, 0.75, 1], "scale": [1.5, 1.5, 1.5], "material": "red",
     "label": {"en": "Red box", "ja": "赤い箱"}},
    {"name": "BlueCan", "mesh": "cylinder", "position": [-2.5, 0.75, 1], "scale": [1, 1.5, 1], "material": "blue"},
    {"name": "Ball", "mesh": "sphere", "position": [0, 0.6, 0], "scale": [1.2, 1.2, 1.2], "material": "green"},
    {"name": "Lamp", "mesh": "box", "position": [0, 2.6, 3.8], "scale": [1, 1, 0.2], "material": "lamp7"},
    {"name": "Warm", "position": [2.5, 3, -0.5], "light": {"type": "point", "color": [1, 0.85, 0.6],
     "intensity": 2.5, "range": 7}},
    {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
      {"name": "Bar", "ui": {"kind": "panel", "rect": [40, 1560, 1000, 300], "color": [0.1, 0.15, 0.35, 0.9]}},
      {"name": "Note", "ui": {"kind": "text", "rect": [80, 1600, 600, 220], "text": "A night in the school",
       "fontSize": 64, "align": "left", "color": [1, 1, 1, 1]}},
      {"name": "Go", "ui": {"kind": "button", "rect": [760, 1620, 240, 180], "color": [0.95, 0.8, 0.3, 1],
       "text": "ui.go", "fontSize": 72}}
    ]}
  ]
})";

struct Viewpoint {
    const char* name;
    Vec3 position, euler;
    std::function<void(test::Fixture&)> change;  // what else differs from the room as authored
};

const Viewpoint kViewpoints[] = {
    {"front", {0, 1.6f, -6}, {0, 0, 0}, nullptr},
    {"turned-right", {0, 1.6f, -6}, {0, 30, 0}, nullptr},
    {"looking-down", {0, 4, -5}, {35, 0, 0}, nullptr},
    {"light-off-bright",
     {0, 1.6f, -6},
     {0, 0, 0},
     [](test::Fixture& f) {
         f.obj("Warm").hide();
         f.rt().setAmbientIntensity(3.2f);
     }},
    {"japanese", {0, 1.6f, -6}, {0, 0, 0}, [](test::Fixture& f) { f.rt().setLanguage("ja"); }},
};

std::filesystem::path referencePath(const std::string& name) {
    return std::filesystem::path(SE_RENDER_REFERENCE_DIR) / (name + ".png");
}

Image renderViewpoint(const Viewpoint& v) {
    test::Fixture f{kRoom};
    f.obj("cam").setPose(CameraPose{v.position, v.euler});
    if (v.change) v.change(f);
    return test::renderFrame(f.rt(), kWidth, kHeight);
}

Image reference(const std::string& name) {
    Image img;
    std::string error;
    if (!loadPng(referencePath(name), &img, &error)) ADD_FAILURE() << error;
    return img;
}

class ReferenceImage : public ::testing::TestWithParam<Viewpoint> {};

TEST_P(ReferenceImage, MatchesTheStoredPicture) {
    const Viewpoint& v = GetParam();
    const Image actual = renderViewpoint(v);
    ASSERT_GT(actual.width, 0);
    if (std::getenv("SE_UPDATE_REFERENCES")) {
        std::string error;
        ASSERT_TRUE(savePng(referencePath(v.name), actual, &error)) << error;
        GTEST_SKIP() << "wrote " << referencePath(v.name);
    }
    const double share = test::mismatch(actual, reference(v.name), kTolerance);
    if (share > kAllowedShare) {
        const auto out =
            std::filesystem::temp_directory_path() / (std::string("render-") + v.name + ".png");
        savePng(out, actual, nullptr);
        ADD_FAILURE() << v.name << ": " << share * 100
                      << "% of the pixels differ; the picture is at " << out;
    }
}

INSTANTIATE_TEST_SUITE_P(Room, ReferenceImage, ::testing::ValuesIn(kViewpoints),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// The tolerance must not be so wide that the faults the pictures guard against slip through.
struct Fault {
    const char* what;
    const char* reference;
    Viewpoint broken;
};

const Fault kFaults[] = {
    {"the turn goes left instead of right",
     "turned-right",
     {"", {0, 1.6f, -6}, {0, -30, 0}, nullptr}},
    {"the tilt looks up instead of down", "looking-down", {"", {0, 4, -5}, {-35, 0, 0}, nullptr}},
    {"the light is missing",
     "front",
     {"", {0, 1.6f, -6}, {0, 0, 0}, [](test::Fixture& f) { f.obj("Warm").hide(); }}},
    {"the ambient level is ignored",
     "light-off-bright",
     {"", {0, 1.6f, -6}, {0, 0, 0}, [](test::Fixture& f) { f.obj("Warm").hide(); }}},
    {"the UI is empty",
     "front",
     {"", {0, 1.6f, -6}, {0, 0, 0}, [](test::Fixture& f) { f.obj("Canvas").hide(); }}},
};

TEST(ReferenceImages, TheToleranceStillCatchesEachFault) {
    if (std::getenv("SE_UPDATE_REFERENCES")) GTEST_SKIP();
    for (const Fault& fault : kFaults) {
        const double share =
            test::mismatch(renderViewpoint(fault.broken), reference(fault.reference), kTolerance);
        EXPECT_GT(share, kAllowedShare * 2)
            << fault.what << " went unnoticed (" << share * 100 << "% differ)";
    }
}

}  // namespace
}  // namespace se
