// The figures the lint and the exposure rest on: the mean luma and contrast of a picture's
// regions, and the light meter that sets each frame's exposure.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/light_meter.h"
#include "engine/render/picture_stats.h"

namespace se {
namespace {

Image filled(int w, int h, std::uint8_t grey) {
    Image img(w, h);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = grey, img.rgba[i + 3] = 255;
    return img;
}

void paint(Image& img, PixelRect r, std::uint8_t grey, bool checkered = false) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint8_t v =
                checkered ? static_cast<std::uint8_t>((x + y) % 2 ? grey + 40 : grey - 40) : grey;
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = v;
        }
}

TEST(PictureStats, LumaWeighsGreenMost) {
    Image img(2, 1);
    img.at(0, 0)[1] = 255;  // green
    img.at(1, 0)[2] = 255;  // blue
    EXPECT_NEAR(meanLuma(img, {0, 0, 1, 1}), 0.7152 * 255, 0.01);
    EXPECT_NEAR(meanLuma(img, {1, 0, 1, 1}), 0.0722 * 255, 0.01);
    EXPECT_NEAR(meanLuma(img), (0.7152 + 0.0722) * 255 / 2, 0.01);
}

TEST(PictureStats, MeanColourIsTakenInLinearLight) {
    Image img = filled(2, 1, 0);
    paint(img, {1, 0, 1, 1}, 255);
    img.at(0, 0)[0] = 128;  // a dim red beside white
    const auto mean = meanLinearColour(img);
    EXPECT_NEAR(mean[0], (std::pow(128 / 255.0, 2.2) + 1) / 2, 1e-4)
        << "decoded before averaging: sRGB 128 is a fifth of white's light, not half";
    EXPECT_NEAR(mean[1], 0.5, 1e-4);
    EXPECT_NEAR(mean[2], 0.5, 1e-4);
    const auto empty = meanLinearColour(Image{});
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 3) << "no picture leaves the material's colour";
}

struct ContrastCase {
    const char* what;
    std::uint8_t inside;
    bool checkered;
    PixelRect region;
    double least, most;
};

const ContrastCase kContrast[] = {
    {"a patch of the background's own grey", 100, false, {20, 20, 20, 20}, 0, 0.01},
    {"a darker patch", 70, false, {20, 20, 20, 20}, 29.9, 30.1},
    {"a checkered patch of the background's mean", 100, true, {20, 20, 20, 20}, 39, 41},
    {"a patch cut by the picture's edge", 160, false, {-10, -10, 30, 30}, 59.9, 60.1},
    {"a region wholly off the picture", 100, false, {200, 200, 10, 10}, 0, 0},
};

class Contrast : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(Contrast, MeasuresHowARegionStandsOut) {
    const auto& c = GetParam();
    Image img = filled(64, 64, 100);
    paint(img,
          {std::max(0, c.region.x), std::max(0, c.region.y),
           std::min(64, c.region.x + c.region.w) - std::max(0, c.region.x),
           std::min(64, c.region.y + c.region.h) - std::max(0, c.region.y)},
          c.inside, c.checkered);
    const double got = regionContrast(img, c.region);
    EXPECT_GE(got, c.least) << c.what;
    EXPECT_LE(got, c.most) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Contrast, ::testing::ValuesIn(kContrast),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A camera at the origin looking along +z at a wall two metres away.
ViewCamera camera() {
    ViewCamera cam;
    cam.position = {0, 0, 0};
    return cam;
}

std::vector<MeterSurface> wall(glm::vec3 albedo) {
    MeterSurface s;
    s.model = glm::translate(glm::mat4(1), glm::vec3(0, 0, 2)) *
              glm::scale(glm::mat4(1), glm::vec3(20, 20, 0.1f));
    s.albedo = albedo;
    return {s};
}

TEST(LightMeter, ReadsTheLightOnWhatTheCameraSees) {
    const glm::vec3 ambient(0.2f);
    const float dark = meteredLuminance(camera(), wall(glm::vec3(0.5f)), {}, {}, ambient, 0);
    EXPECT_NEAR(dark, 0.5f * 0.2f * 0.7f * kAmbientShare, 1e-3)
        << "ambient alone, on a wall facing the camera";
    const MeterLight lamp{{0, 0, 1, 0}, {0, 0, 1, 0}, {1, 1, 1, 10}};
    const float lit = meteredLuminance(camera(), wall(glm::vec3(0.5f)), {lamp}, {}, ambient, 0);
    EXPECT_GT(lit, dark * 2) << "a lamp a metre from the wall";
    const MeterLight behind{{0, 0, 4, 0}, {0, 0, 1, 0}, {1, 1, 1, 10}};
    EXPECT_NEAR(meteredLuminance(camera(), wall(glm::vec3(0.5f)), {behind}, {}, ambient, 0), dark,
                1e-3)
        << "a lamp behind the wall lights its far side only";
    EXPECT_FLOAT_EQ(meteredLuminance(camera(), {}, {}, {}, ambient, 0.25f), 0.25f)
        << "nothing in view: the background";
}

MeterSurface boxAt(glm::vec3 centre, glm::vec3 size, glm::vec3 albedo) {
    MeterSurface s;
    s.model = glm::translate(glm::mat4(1), centre) * glm::scale(glm::mat4(1), size);
    s.albedo = albedo;
    return s;
}

// The eye may stand inside a box: a camera pose set a few millimetres into a thin notice board
// once made the meter read nothing but the board, lit by a lamp beside it, and expose the whole
// view four times too dark.
TEST(LightMeter, SeesWhatTheRendererSeesFromInsideABox) {
    const glm::vec3 ambient(0.2f);
    const MeterSurface far = wall(glm::vec3(0.5f))[0];
    const float wallAlone = meteredLuminance(camera(), {far}, {}, {}, ambient, 0);
    const MeterSurface board = boxAt({0, 0, 0.01f}, {3, 3, 0.05f}, glm::vec3(1));
    EXPECT_NEAR(meteredLuminance(camera(), {board, far}, {}, {}, ambient, 0), wallAlone, 1e-4)
        << "a board whose faces lie nearer than the near plane is clipped away";
    const MeterSurface room = boxAt({0, 0, 0}, {2, 2, 2}, glm::vec3(0.1f));
    // Its walls, floor and ceiling under ambient light: 0.4 to 1 of it by how they face.
    EXPECT_NEAR(meteredLuminance(camera(), {room, far}, {}, {}, ambient, 0),
                0.1f * 0.2f * 0.7f * kAmbientShare, 0.1f * 0.2f * 0.3f)
        << "inside a room-sized box the eye sees its inner faces, not what lies beyond";
}

TEST(LightMeter, MeasuresAFigureByTheBoxItIsDrawnIn) {
    // The same wall as a figure written in metres: its model only places it, its box is its own.
    MeterSurface figure;
    figure.model = glm::translate(glm::mat4(1), glm::vec3(0, 0, 2));
    figure.lo = {-10, -10, -0.05f};
    figure.hi = {10, 10, 0.05f};
    figure.albedo = glm::vec3(0.5f);
    const glm::vec3 ambient(0.2f);
    EXPECT_NEAR(meteredLuminance(camera(), {figure}, {}, {}, ambient, 0),
                meteredLuminance(camera(), wall(glm::vec3(0.5f)), {}, {}, ambient, 0), 1e-4);
}

// The meter darkens corners and the foot of the furniture as the shader does, so a view of a
// dark corner is exposed for the corner it shows, not for an evenly lit wall.
TEST(LightMeter, CountsTheCreaseAndTheFurnituresContactShade) {
    MeterShade shade{true, {-5, 0, -5}, {5, 4, 5}, {{{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}}};
    const glm::vec3 up(0, 1, 0), facingPlusX(1, 0, 0);
    struct Case {
        const char* what;
        glm::vec3 p, n;
        float least, most;
    };
    const Case cases[] = {
        {"the open floor far from walls and the box", {3, 0, 3}, up, 0.75f, 1.0f},
        {"a wall's foot, in the crease with the floor", {-5, 0.05f, 3}, facingPlusX, 0.0f, 0.35f},
        {"the floor right beside the box", {0.6f, 0, 0}, up, 0.0f, 0.6f},
        {"the box's own top, facing out of it", {0, 1, 0}, up, 0.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float o = occlusionAt(shade, c.p, c.n);
        EXPECT_GE(o, c.least);
        EXPECT_LE(o, c.most);
    }
    EXPECT_FLOAT_EQ(occlusionAt(MeterShade{}, {-5, 0.05f, 3}, facingPlusX), 1)
        << "outside every room nothing is shaded";

    // Seen by the camera, a wall standing in a room's corner reads darker than the same wall
    // metered with no room, by about the crease along its edges.
    const glm::vec3 ambient(0.2f);
    const MeterShade corner{true, {-1, -1, -1}, {1, 1, 2.05f}, {}};
    const float open = meteredLuminance(camera(), wall(glm::vec3(0.5f)), {}, {}, ambient, 0);
    const float inCorner =
        meteredLuminance(camera(), wall(glm::vec3(0.5f)), {}, {}, ambient, 0, corner);
    EXPECT_LT(inCorner, open * 0.8f);
    EXPECT_GT(inCorner, open * 0.1f);
}

TEST(LightMeter, ExposureBringsTheMeterToTheKeyWithinItsLimits) {
    EXPECT_FLOAT_EQ(meteredExposure(0.2f, 0.1f, 1, 0.1f, 2), 0.5f);
    EXPECT_FLOAT_EQ(meteredExposure(0.2f, 0.1f, 1.5f, 0.1f, 2), 0.75f) << "the area's compensation";
    EXPECT_FLOAT_EQ(meteredExposure(10, 0.1f, 1, 0.1f, 2), 0.1f) << "a blinding view";
    EXPECT_FLOAT_EQ(meteredExposure(0, 0.1f, 1, 0.1f, 2), 2) << "a black view";
}

}  // namespace
}  // namespace se
