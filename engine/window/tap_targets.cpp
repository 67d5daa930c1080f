/*
 * Turns the runtime's live objects into a sorted list of what a tap can reach, each with a point,
 * a rectangle and words. tapTargets filters the objects, then looks for words on the object
 * itself, next among the texts drawn over a control or the named meshes behind a hit box, and last
 * takes the object's name. Controls get their rectangle from their definition, hit boxes from
 * their collider's corners projected through the camera. Of these functions only tapNamed acts on
 * the runtime; the others read it.
 */
#include "engine/window/tap_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label_text.h"

namespace se {

std::string labelOf(const Runtime& rt, ObjectId id) {
    const content::ObjectDef* d = rt.defOf(id);
    return d ? chosenLabel(d->label, rt.language()) : std::string{};
}

std::string ownWords(const Runtime& rt, ObjectId id) {
    if (std::string l = labelOf(rt, id); !l.empty()) return l;
    if (const std::string t = rt.text(id); !t.empty()) return rt.resolveText(t);
    const SpriteId s = rt.sprite(id);
    if (s.index < rt.def().sprites.size() && !rt.def().sprites[s.index].label.empty())
        return rt.resolveText(rt.def().sprites[s.index].label);
    return {};
}

std::string displayLabel(const Runtime& rt, ObjectId id) {
    std::string w = ownWords(rt, id);
    return w.empty() ? rt.nameOf(id) : w;
}

namespace {

constexpr std::size_t kLongestLabel = 60;  // bytes of words borrowed from what a button holds

std::string shortened(const std::string& s) {
    if (s.size() <= kLongestLabel) return s;
    std::size_t cut = kLongestLabel;
    // A UTF-8 continuation byte has 10 as its top bits, so the cut backs up to a character's first
    // byte: with a three-byte character at 58 to 60 it moves from 60 to 58, and 58 bytes stay.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;  // whole characters only
    return s.substr(0, cut) + "...";
}

}  // namespace

std::string wordsDrawnOn(const Runtime& rt, ObjectId button, int most) {
    const auto order = rt.uiInDrawOrder();
    const auto& r = rt.defOf(button)->ui;
    std::string out;
    // Starting at the button itself skips whatever is drawn beneath it; a button missing from the
    // order gives no words.
    for (auto it = std::find(order.begin(), order.end(), button); it != order.end(); ++it) {
        if (*it == button || !rt.live(*it)) continue;
        const auto& ui = rt.defOf(*it)->ui;
        const float cx = ui.x + ui.w / 2, cy = ui.y + ui.h / 2;
        if (cx < r.x || cy < r.y || cx > r.x + r.w || cy > r.y + r.h) continue;
        const std::string w = ownWords(rt, *it);
        if (w.empty()) continue;
        out += (out.empty() ? "" : " / ") + w;
        // With most at 0 the first decrement gives -1, so the count does not stop the loop; with 2
        // it stops after the second text.
        if (--most == 0) break;
    }
    return shortened(out);
}

namespace {

// A hit box with no label of its own goes by the nearest named thing under the finger.
std::string nameUnder(const Runtime& rt, glm::vec2 point) {
    const ViewCamera cam = rt.viewCamera();
    const Ray ray = cam.rayThrough(point.x, point.y);
    float best = INFINITY;
    std::string found;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const std::string& label = chosenLabel(d->label, rt.language());
        if (label.empty()) continue;
        // The ray is moved into the object's own space, where its mesh is tested as a unit cube
        // about the origin. The direction takes w = 0 so that translation leaves it alone, and it
        // stays unnormalised so that distances compare between objects of different scale.
        const glm::mat4 inv = glm::inverse(rt.worldMatrix(id));
        const Ray local{glm::vec3(inv * glm::vec4(ray.origin, 1)),
                        glm::vec3(inv * glm::vec4(ray.dir, 0))};
        const float t = intersectBox(local, glm::vec3(-0.5f), glm::vec3(0.5f));
        if (t > cam.nearPlane && t < best) {
            best = t;
            found = label;
        }
    }
    return found;
}

bool tappable(const content::ObjectDef& d) {
    const bool ui = d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas;
    // A slider counts without a tap operation if it has a change handler; a canvas is judged by
    // its collider, like a scene object.
    if (ui) return !d.onTap.empty() || (d.ui.kind == content::UiKind::Slider && d.ui.onChange);
    return d.collider && !d.onTap.empty();
}

void extentOfHitBox(const Runtime& rt, ObjectId id, const content::ColliderDef& c, TapTarget& t) {
    const ViewCamera cam = rt.viewCamera();
    const glm::mat4 m = rt.worldMatrix(id);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    const glm::vec3 half = toGlm(c.size) * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p = toGlm(c.center) + glm::vec3(corner & 1 ? half.x : -half.x,
                                                        corner & 2 ? half.y : -half.y,
                                                        corner & 4 ? half.z : -half.z);
        glm::vec3 s = cam.project(glm::vec3(m * glm::vec4(p, 1)));
        // A corner at or before the near plane is left out, so the rectangle covers just the
        // remaining ones.
        if (s.z <= cam.nearPlane) continue;
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // With no corner left, x0 and x1 keep their infinities and x1 > x0 is false, as it is for a
    // zero width; an 80 by 80 box around the tap point stands in.
    if (!(x1 > x0)) {
        x0 = t.point.x - 40;
        x1 = t.point.x + 40;
        y0 = t.point.y - 40;
        y1 = t.point.y + 40;
    }
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, cam.width);
    y1 = std::min(y1, cam.height);
    t.x = x0;
    t.y = y0;
    t.w = x1 - x0;
    t.h = y1 - y0;
}

}  // namespace

std::vector<TapTarget> tapTargets(const Runtime& rt) {
    std::vector<TapTarget> out;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !tappable(*d) || !rt.live(id)) continue;
        auto point = rt.tapPointOf(id, nullptr);
        if (!point) continue;
        TapTarget t;
        t.id = id;
        t.name = rt.nameOf(id);
        t.point = *point;
        t.button = d->ui.kind != content::UiKind::None;
        t.label = ownWords(rt, id);
        if (t.label.empty()) t.label = t.button ? wordsDrawnOn(rt, id) : nameUnder(rt, t.point);
        if (t.label.empty()) t.label = t.name;
        t.slider = d->ui.kind == content::UiKind::Slider;
        if (t.button) {
            t.x = d->ui.x;
            t.y = d->ui.y;
            t.w = d->ui.w;
            t.h = d->ui.h;
        } else {
            // tappable lets an object without ui through only if it has a collider, so there is
            // one to dereference here.
            extentOfHitBox(rt, id, *d->collider, t);
        }
        out.push_back(std::move(t));
    }
    // Rows of a finger's width, so targets side by side read left to right.
    std::stable_sort(out.begin(), out.end(), [](const TapTarget& a, const TapTarget& b) {
        // Points at y 85 and 150 share row 1 and sort by x; one at y 79 is in row 0 and comes
        // before both.
        const int ra = static_cast<int>(a.point.y / 80), rb = static_cast<int>(b.point.y / 80);
        return ra != rb ? ra < rb : a.point.x < b.point.x;
    });
    return out;
}

std::string adOver(const SimulatedAds* ads, glm::vec2 ref) {
    if (!ads) return {};
    if (ads->fullScreen()) return "the full-screen advertisement";
    for (const BannerState& b : ads->banners())
        if (b.loaded && b.shown && ref.x >= b.x && ref.y >= b.y && ref.x <= b.x + b.width &&
            ref.y <= b.y + b.height)
            return "the advertisement banner " + b.adUnitId;
    return {};
}

bool tapNamed(Runtime& rt, const std::vector<std::string>& names, TapOutcome* outcome) {
    for (const std::string& name : names)
        for (ObjectId id : rt.findAll(name)) {
            auto point = rt.tapPointOf(id, nullptr);
            if (!point) continue;
            // The first object with a tap point ends the search, whatever the outcome of its tap.
            TapOutcome o = rt.tapAt(point->x, point->y);
            if (outcome) *outcome = o;
            return true;
        }
    return false;
}

}  // namespace se
