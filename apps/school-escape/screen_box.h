#pragma once
// Where a box of an object's own space lands on the 1080 x 1920 reference screen, as the live
// camera sees it: the rectangle around its projected corners, clipped to the screen. Nothing
// when a corner lies behind the camera (the box then surrounds the eye or fills the view).

#include <optional>

#include <glm/glm.hpp>

#include "engine/runtime/runtime.h"

namespace se {

struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    float area() const { return width() > 0 && height() > 0 ? width() * height() : 0; }
};

std::optional<ScreenRect> projectedBox(const Runtime& rt, ObjectId id, glm::vec3 center,
                                       glm::vec3 size);

// The box an object is drawn in, in its own space: the unit box of a primitive, the box around
// the figure of a sculpted one (content/shape_bounds.h).
struct DrawnBox {
    glm::vec3 lo, hi;
    glm::vec3 centre() const { return (lo + hi) * 0.5f; }
    glm::vec3 size() const { return hi - lo; }
};
DrawnBox drawnBoxOf(const Runtime& rt, ObjectId id);

// Where the object's drawing lands on the screen, and where its middle stands in the world.
std::optional<ScreenRect> projectedDrawing(const Runtime& rt, ObjectId id);
glm::vec3 drawnCentre(const Runtime& rt, ObjectId id);

// The nearest live, enabled hit box in the world under a point of the screen, as the hit test
// would find it if no button or panel lay over the point.
ObjectId nearestHitBox(const Runtime& rt, float x, float y);

// A drawing smaller than this each way on the reference screen cannot be read from where the
// camera stands.
inline constexpr float kReadablePixels = 120;

// Whether a screen element covers the whole screen (the title, a fade, a cut-scene's cover).
inline bool coversTheScreen(const content::UiDef& ui) {
    return ui.x <= 10 && ui.y <= 10 && ui.x + ui.w >= 1070 && ui.y + ui.h >= 1910;
}

// The area two rectangles share.
float overlap(const ScreenRect& a, const ScreenRect& b);

}  // namespace se
