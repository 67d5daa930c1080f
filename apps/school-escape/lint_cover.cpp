#include "apps/school-escape/lint_cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/school-escape/screen_box.h"
#include "engine/ads/simulated_ads.h"
#include "game/ads/banner_placement.h"

namespace se {

namespace {

struct Covering {
    std::string name;
    ScreenRect rect;
};

ScreenRect rectOf(const content::UiDef& ui) {
    return {ui.x, ui.y, ui.x + ui.w, ui.y + ui.h};
}

// Across the whole width in the top or bottom quarter of the screen.
bool edgeBar(const ScreenRect& r) {
    return r.x0 <= 10 && r.x1 >= 1070 && (r.y0 >= 1440 || r.y1 <= 480);
}

// The banners the live placements show, where the ad network puts them. The smart banners
// along the edges are the banner's place of the frame; the big banner stands over the school.
void addBanners(const Runtime& rt, std::vector<Covering>& out) {
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !rt.live(id)) continue;
        for (const BannerRow& row : kBannerRows) {
            if (!rt.behaviourOn(id, row.type)) continue;
            BannerState b;
            b.size = row.size;
            b.position = row.position;
            placeBanner(b);
            const ScreenRect r{b.x, b.y, b.x + b.width, b.y + b.height};
            if (!edgeBar(r)) out.push_back({d->name + " (its banner)", r});
        }
    }
}

// What the screen draws over the school: visible buttons, panels and images, and texts that
// say something, except the edge bars and what sits within them. A full-screen panel is a cover
// of its own (a fade, a cut-scene).
std::vector<Covering> coverings(const Runtime& rt) {
    std::vector<ScreenRect> bars;
    std::vector<Covering> out;
    for (ObjectId id : rt.uiInDrawOrder()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !rt.live(id) || coversTheScreen(d->ui) || d->ui.kind == content::UiKind::Canvas)
            continue;
        const bool drawn = d->ui.kind == content::UiKind::Text ? !rt.text(id).empty()
                                                               : rt.imageColor(id).a > 0.05f;
        if (!drawn) continue;
        const ScreenRect r = rectOf(d->ui);
        if (d->ui.kind == content::UiKind::Panel && edgeBar(r)) {
            bars.push_back(r);
            continue;
        }
        out.push_back({d->name, r});
    }
    std::erase_if(out, [&](const Covering& c) {
        return std::any_of(bars.begin(), bars.end(), [&](const ScreenRect& b) {
            return overlap(b, c.rect) >= c.rect.area();
        });
    });
    addBanners(rt, out);
    return out;
}

// Whether something solid stands between the eye and the drawing's middle.
bool hiddenFromTheEye(const Runtime& rt, ObjectId clue) {
    const glm::vec3 eye = rt.viewCamera().position, at = drawnCentre(rt, clue);
    const auto& materials = rt.def().materials;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (id == clue || !d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const MaterialId m = rt.material(id);
        if (m.index < materials.size() && materials[m.index].color.a < 0.5f) continue;
        const glm::mat4 inv = glm::inverse(rt.worldMatrix(id));
        const Ray local{glm::vec3(inv * glm::vec4(eye, 1)),
                        glm::vec3(inv * glm::vec4(at - eye, 0))};
        const DrawnBox box = drawnBoxOf(rt, id);
        const float t = intersectBox(local, box.lo, box.hi);
        if (t > 0 && t < 0.97f) return true;
    }
    return false;
}

bool contains(const ScreenRect& r, glm::vec2 p) {
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

struct Target {
    std::string name, kind;
    ScreenRect rect;
    glm::vec2 middle;  // where its centre lands on the screen
};

glm::vec2 middleOf(const Runtime& rt, ObjectId id, glm::vec3 local) {
    return glm::vec2(rt.viewCamera().project(glm::vec3(rt.worldMatrix(id) * glm::vec4(local, 1))));
}

// Hit boxes a finger would reach were nothing drawn over them: bound to an operation and the
// nearest in the world at their middle. Clue drawings large enough to be read from here, with
// nothing in front of them.
std::vector<Target> targetsInView(const Runtime& rt) {
    std::vector<Target> out;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !rt.live(id) || d->ui.kind != content::UiKind::None) continue;
        if (d->collider && !d->onTap.empty()) {
            const glm::vec3 centre = toGlm(d->collider->center);
            const auto r = projectedBox(rt, id, centre, toGlm(d->collider->size));
            const glm::vec2 middle = middleOf(rt, id, centre);
            if (r && r->area() > 0 && nearestHitBox(rt, middle.x, middle.y) == id)
                out.push_back({d->name, "hit box", *r, middle});
        }
        if (d->mesh != content::Mesh::None && !d->description.en.empty()) {
            const auto r = projectedDrawing(rt, id);
            if (r && r->width() >= kReadablePixels && r->height() >= kReadablePixels &&
                !hiddenFromTheEye(rt, id))
                out.push_back({d->name, "clue", *r, middleOf(rt, id, drawnBoxOf(rt, id).centre())});
        }
    }
    return out;
}

}  // namespace

void checkCover(const Runtime& rt,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    if (!rt.activeCamera().valid()) return;
    const std::vector<Covering> over = coverings(rt);
    for (const Target& t : targetsInView(rt))
        for (const Covering& c : over) {
            const float share = overlap(c.rect, t.rect) / t.rect.area();
            if (share > kMostCovered || contains(c.rect, t.middle))
                problem(t.name, "(a " + t.kind + ") lies " +
                                    std::to_string(static_cast<int>(std::lround(100 * share))) +
                                    "% under \"" + c.name + "\"");
        }
}

}  // namespace se
