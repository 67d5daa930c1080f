// The buttons' look, drawn offscreen over a dark room: a button lets no less light than the
// square of the content's colour it replaced (the picture lint measures dark views with their
// buttons on them), and a button held down is drawn clearly darker than one at rest.

#include <gtest/gtest.h>

#include "engine/render/picture_stats.h"
#include "tests/render/offscreen.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

constexpr int kButtonWidth = 270, kButtonHeight = 480;  // a quarter of the reference screen
constexpr int kScale = 4;

// A dark room with one button, drawn as a button or, for comparison, as the plain square the
// buttons were before.
std::string room(const std::string& kind, const std::string& colour) {
    return test::sceneText(R"(
        {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [
          {"name": "Btn", "ui": {"kind": ")" +
                               kind + R"(", "rect": [340, 880, 400, 160], "color": )" + colour +
                               R"(, "text": "ui.go", "fontSize": 60}}]})",
                           R"("texts": {"ui.go": {"en": "Go", "ja": "進む"}},)");
}

const PixelRect kButton{340 / kScale, 880 / kScale, 400 / kScale, 160 / kScale};

double buttonLight(const std::string& kind, const std::string& colour, bool pressed) {
    test::Fixture f{room(kind, colour)};
    Overlays o;
    if (pressed) o.pressed = f.rt().find("Btn");
    return meanLuma(test::renderFrame(f.rt(), kButtonWidth, kButtonHeight, o), kButton);
}

TEST(ButtonLook, NoDarkerThanTheSquareItReplacedAndDarkerWhileHeld) {
    struct Case {
        const char* what;
        const char* colour;
    };
    const Case cases[] = {
        // The colours the School gives its buttons without a picture.
        {"the see-through light grey", "[0.85, 0.85, 0.9, 0.85]"},
        {"the opaque light grey", "[0.8, 0.8, 0.85, 1]"},
        {"the gold of the use buttons", "[0.9, 0.8, 0.45, 1]"},
        {"the red", "[0.8, 0.3, 0.3, 1]"},
        {"the dark fill", "[0.05, 0.05, 0.1, 0.9]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double square = buttonLight("panel", c.colour, false);
        const double atRest = buttonLight("button", c.colour, false);
        const double held = buttonLight("button", c.colour, true);
        EXPECT_GE(atRest, square - 0.5) << "the button darkens the picture";
        EXPECT_LT(held, atRest - 8) << "held down, the button does not look pressed";
    }
}

}  // namespace
}  // namespace se
