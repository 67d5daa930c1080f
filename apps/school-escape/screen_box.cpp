/*
 * Relates boxes in the scene to places on the screen. `projectedBox` goes from an object's local
 * box to a screen rectangle, and `nearestHitBox` goes back from a screen point to an object.
 * Camera and matrices are read from the runtime on each call, so a result holds only until the
 * view or the object moves.
 */
#include "apps/school-escape/screen_box.h"

#include <algorithm>
#include <cmath>

#include "engine/content/shape_bounds.h"

namespace se {

std::optional<ScreenRect> projectedBox(const Runtime& rt, ObjectId id, glm::vec3 center,
                                       glm::vec3 size) {
    const ViewCamera cam = rt.viewCamera();
    const glm::mat4 m = rt.worldMatrix(id);
    const glm::vec3 half = size * 0.5f;
    ScreenRect r{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int c = 0; c < 8; ++c) {
        // The three bits of `c` choose the corner: 5 is binary 101, so +x, -y, +z.
        const glm::vec3 local =
            center +
            glm::vec3(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y, c & 4 ? half.z : -half.z);
        const glm::vec3 p = cam.project(glm::vec3(m * glm::vec4(local, 1)));
        // One corner nearer than the near plane gives up the whole box, since its projection would
        // not bound what is seen.
        if (p.z < cam.nearPlane) return std::nullopt;
        r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    // Cut to the view. A box wholly outside comes out reversed: 600 to 700 in a view 540 wide
    // gives x0 = 600 and x1 = 540.
    return ScreenRect{std::max(r.x0, 0.0f), std::max(r.y0, 0.0f), std::min(r.x1, cam.width),
                      std::min(r.y1, cam.height)};
}

DrawnBox drawnBoxOf(const Runtime& rt, ObjectId id) {
    const content::ObjectDef* d = rt.defOf(id);
    const content::LocalBox b = d ? content::drawnBox(rt.def(), *d) : content::LocalBox{};
    return {toGlm(b.lo), toGlm(b.hi)};
}

std::optional<ScreenRect> projectedDrawing(const Runtime& rt, ObjectId id) {
    const DrawnBox b = drawnBoxOf(rt, id);
    return projectedBox(rt, id, b.centre(), b.size());
}

glm::vec3 drawnCentre(const Runtime& rt, ObjectId id) {
    return glm::vec3(rt.worldMatrix(id) * glm::vec4(drawnBoxOf(rt, id).centre(), 1));
}

ObjectId nearestHitBox(const Runtime& rt, float x, float y) {
    const ViewCamera cam = rt.viewCamera();
    const Ray ray = cam.rayThrough(x, y);
    ObjectId best;
    float bestT = INFINITY;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef& d = *rt.defOf(id);
        if (!d.collider || d.collider->trigger || !rt.colliderEnabled(id) || !rt.live(id)) continue;
        // The ray is taken into the object's own space, where the box is aligned to the axes. The
        // direction has w = 0, so it is not shifted, and it is not normalised again, so `t` stays
        // comparable between objects of different scale.
        const glm::mat4 inv = glm::inverse(rt.worldMatrix(id));
        const Ray local{glm::vec3(inv * glm::vec4(ray.origin, 1)),
                        glm::vec3(inv * glm::vec4(ray.dir, 0))};
        const glm::vec3 half = toGlm(d.collider->size) * 0.5f;
        const float t =
            intersectBox(local, toGlm(d.collider->center) - half, toGlm(d.collider->center) + half);
        // On equal distances the object that came first is kept.
        if (t < cam.nearPlane || t > cam.farPlane || t >= bestT) continue;
        bestT = t;
        best = id;
    }
    return best;
}

float overlap(const ScreenRect& a, const ScreenRect& b) {
    return ScreenRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                      std::min(a.y1, b.y1)}
        .area();
}

}  // namespace se
