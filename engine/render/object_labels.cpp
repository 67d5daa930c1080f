/*
 * Chooses which object labels fit the current view, then draws them. placeObjectLabels() first
 * walks the objects once, gathering the boxes that can block the view and the labels whose objects
 * are on screen and large enough. Only then does it test the candidates, nearest first, for being
 * hidden or crowded, since a blocker may come later in the object list than what it hides.
 * drawObjectLabels() takes the resulting list and decides nothing more.
 */
#include "engine/render/object_labels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label_text.h"

namespace se {

namespace {

constexpr float kSmallest = 40;  // reference pixels: objects that look smaller go unlabelled
constexpr float kMinFont = 24, kMaxFont = 38;
constexpr float kMinWrap = 240;

// The object's primitive as a box in its own space: planes and quads are flat.
void boundsOf(content::Mesh mesh, glm::vec3& lo, glm::vec3& hi) {
    lo = glm::vec3(-0.5f);
    hi = glm::vec3(0.5f);
    // A little thickness keeps the flat box from having zero depth when a ray is tested against
    // it.
    constexpr float kThin = 0.0005f;
    if (mesh == content::Mesh::Plane) lo.y = -kThin, hi.y = kThin;
    if (mesh == content::Mesh::Quad) lo.z = -kThin, hi.z = kThin;
}

struct Solid {
    ObjectId id;
    glm::mat4 inverse;
    glm::vec3 lo, hi;
};

// Whether anything solid stands between the eye and the point (its own object aside).
bool hidden(const std::vector<Solid>& solids, ObjectId self, glm::vec3 eye, glm::vec3 point) {
    for (const Solid& s : solids) {
        if (s.id == self) continue;
        // The direction is left at full length and has w = 0, so t is the fraction of the way from
        // the eye to the point, in local space as in the world. Stopping at 0.97 ignores blockers
        // in the last stretch: for a point 10 units away, the last 0.3.
        const Ray local{glm::vec3(s.inverse * glm::vec4(eye, 1)),
                        glm::vec3(s.inverse * glm::vec4(point - eye, 0))};
        const float t = intersectBox(local, s.lo, s.hi);
        if (t > 0 && t < 0.97f) return true;
    }
    return false;
}

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::vector<PlacedLabel> placeObjectLabels(const Runtime& rt, TextPainter& text) {
    std::vector<PlacedLabel> out;
    if (!rt.activeCamera().valid()) return out;
    const ViewCamera cam = rt.viewCamera();
    const auto& def = rt.def();
    std::vector<Solid> solids;
    struct Candidate {
        ObjectId id;
        std::string text;
        glm::vec3 surface, screen;
        float apparentW, apparentH;
    };
    std::vector<Candidate> candidates;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const glm::mat4 m = rt.worldMatrix(id);
        const MaterialId mat = rt.material(id);
        const bool seeThrough =
            mat.index < def.materials.size() && def.materials[mat.index].color.a < 0.5f;
        Solid s{id, glm::inverse(m), {}, {}};
        boundsOf(d->mesh, s.lo, s.hi);
        // Added before the label is looked at, so an unlabelled object still hides others. One
        // with alpha below 0.5 hides nothing but may carry a label itself.
        if (!seeThrough) solids.push_back(s);
        const std::string& label = chosenLabel(d->label, rt.language());
        if (label.empty()) continue;
        // Where the line of sight to the centre meets the surface.
        const glm::vec3 centre(m[3]);
        const Ray local{glm::vec3(s.inverse * glm::vec4(cam.position, 1)),
                        glm::vec3(s.inverse * glm::vec4(centre - cam.position, 0))};
        const float t = intersectBox(local, s.lo, s.hi);
        if (t <= 0) continue;  // the eye is inside it, or it lies behind
        const glm::vec3 surface = cam.position + (centre - cam.position) * t;
        const glm::vec3 at = cam.project(surface);
        if (at.z <= cam.nearPlane || at.x < 0 || at.y < 0 || at.x > cam.width || at.y > cam.height)
            continue;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        // Bits 0, 1 and 2 of the number pick the high side in x, y and z: corner 5 is high x, low
        // y, high z. Corners at or before the near plane are left out of the screen bounds.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p(corner & 1 ? s.hi.x : s.lo.x, corner & 2 ? s.hi.y : s.lo.y,
                              corner & 4 ? s.hi.z : s.lo.z);
            const glm::vec3 q = cam.project(glm::vec3(m * glm::vec4(p, 1)));
            if (q.z <= cam.nearPlane) continue;
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        const float w = std::min(x1, cam.width) - std::max(x0, 0.0f),
                    h = std::min(y1, cam.height) - std::max(y0, 0.0f);
        // Written as a negation so that a NaN size is refused too. If no corner counted, the
        // infinite starting bounds give a negative size and the object drops out here.
        if (!(w > kSmallest && h > kSmallest)) continue;
        candidates.push_back({id, label, surface, at, w, h});
    }
    // Nearest first, because each label is later checked only against those already kept.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.screen.z < b.screen.z; });
    for (const Candidate& c : candidates) {
        if (hidden(solids, c.id, cam.position, c.surface)) continue;
        PlacedLabel l;
        l.text = c.text;
        // A tenth of the visible height, within limits: 300 pixels give 30, 100 give 24 and 500
        // give 38.
        l.fontSize = std::clamp(c.apparentH * 0.1f, kMinFont, kMaxFont);
        l.wrap = std::max(kMinWrap, c.apparentW);
        auto r = text.placeAt(c.text, c.screen.x, c.screen.y, l.fontSize, l.wrap);
        if (!r) continue;
        l.rect = *r;
        // A nearer object's label keeps its place.
        const bool crowded = std::any_of(out.begin(), out.end(), [&](const PlacedLabel& o) {
            // The limit is a quarter of the smaller label: 200 x 40 beside 100 x 40 allows 1000
            // square pixels, so a shared 30 x 40 drops the farther one. Dropped labels never enter
            // `out` and crowd nobody.
            return overlap(o.rect, l.rect) >
                   0.25f * std::min(o.rect.w * o.rect.h, l.rect.w * l.rect.h);
        });
        if (!crowded) out.push_back(std::move(l));
    }
    return out;
}

// Labels go over the finished picture whatever its depth. The depth test is left off and blending
// on afterwards, so later drawing must set what it needs.
void drawObjectLabels(const std::vector<PlacedLabel>& labels, TextPainter& text) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const PlacedLabel& l : labels)
        text.drawPlaced(l.text, l.rect, l.fontSize, {1, 1, 1, 1}, {0, 0, 0, 0.55f}, l.wrap);
}

}  // namespace se
