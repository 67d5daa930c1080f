/*
 * Turns the runtime's current state into lines of text, keeping nothing between calls. screenWords
 * takes a snapshot, which changes compares with an earlier one held by the caller and readingLines
 * prints in full; whereLine and inventoryLine read the runtime directly. A full-screen cover is
 * looked for first, because while one stands neither the named things nor the descriptions of
 * drawings behind it are told. Otherwise a thing must pass both onScreen and inSight, the latter
 * tested against the solid surfaces gathered once per call for the current camera.
 */
#include "apps/school-escape/text_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "apps/school-escape/screen_box.h"
#include "engine/render/label_text.h"
#include "engine/window/tap_targets.h"

namespace se {

namespace {

// Counts distinct labels, not objects: whereLine drops repeats before it compares with this limit.
constexpr std::size_t kMostInView = 8;

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// The bounds check also covers an object without a usable sprite: it yields an empty string, which
// screenWords takes as nothing to say.
std::string spriteLabel(const Runtime& rt, ObjectId id) {
    const SpriteId s = rt.sprite(id);
    return s.index < rt.def().sprites.size() ? rt.resolveText(rt.def().sprites[s.index].label)
                                             : std::string{};
}

}  // namespace

std::string writtenOn(const Runtime& rt, ObjectId id) {
    const MaterialId m = rt.material(id);
    if (!m.valid() || m.index >= rt.def().materials.size()) return {};
    const std::string& words = rt.def().materials[m.index].label;
    // The search finds nothing both for an empty label and for one of underscores and spaces only,
    // so the two are told apart here: "" stays empty, while "__ __" becomes "blank".
    if (words.find_first_not_of("_ ") == std::string::npos) return words.empty() ? "" : "blank";
    return words;
}

std::string withWriting(const Runtime& rt, ObjectId id, const std::string& label) {
    const std::string words = writtenOn(rt, id);
    // A thing whose label is already the writing on it is not told twice: a sign labelled "Exit"
    // that reads "Exit" stays "Exit".
    if (words.empty() || words == label) return label;
    return label + (words == "blank" ? " (blank)" : " (reads \"" + words + "\")");
}

namespace {

// Ends a line with a full stop unless its last words already end one (or a Japanese one).
std::string sentence(std::string s) {
    // The endings are compared as bytes, since the Japanese ones take several bytes each, and the
    // size test comes first so that the subtraction cannot wrap around on a short string. A
    // closing quote counts as an end, but the bracket withWriting adds does not, so `Name 1 (reads
    // "Rika")` still gets its full stop.
    for (const char* end : {".", "!", "?", "\u3002", "\uff01", "\uff1f", "\"", "\u300d", "..."})
        if (s.size() >= std::strlen(end) &&
            s.compare(s.size() - std::strlen(end), std::strlen(end), end) == 0)
            return s;
    return s + ".";
}

// Where the object's centre lies on the screen, if it lies on it in front of the camera.
std::optional<glm::vec3> onScreen(const Runtime& rt, const ViewCamera& cam, ObjectId id) {
    const glm::vec3 p = cam.project(drawnCentre(rt, id));
    if (p.z <= cam.nearPlane || p.x < 0 || p.y < 0 || p.x > cam.width || p.y > cam.height)
        return std::nullopt;
    return p;
}

// A solid surface of the scene that a look stops at: a live thing drawn with a collider that
// takes taps (walls, doors, furniture), as the box of its collider in its own space.
struct Surface {
    ObjectId id;
    glm::mat4 toLocal;
    glm::vec3 lo, hi;
    // Testing in the object's own space keeps the box exact for a turned or scaled object; points
    // on the faces count as inside.
    bool contains(glm::vec3 world) const {
        const glm::vec3 p(toLocal * glm::vec4(world, 1));
        return glm::all(glm::greaterThanEqual(p, lo)) && glm::all(glm::lessThanEqual(p, hi));
    }
};

std::vector<Surface> surfaces(const Runtime& rt, const ViewCamera& cam) {
    std::vector<Surface> out;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !d->collider || d->collider->trigger ||
            !rt.colliderEnabled(id) || !rt.live(id))
            continue;
        // The collider gives a centre and full sizes: centre (0, 1.5, 0) with size (2, 3, 0.2)
        // becomes lo (-1, 0, -0.1) and hi (1, 3, 0.1).
        const glm::vec3 half = toGlm(d->collider->size) * 0.5f;
        Surface s{id, glm::inverse(rt.worldMatrix(id)), toGlm(d->collider->center) - half,
                  toGlm(d->collider->center) + half};
        // A box around the eye is the room the camera stands in, not a surface before it.
        if (!s.contains(cam.position)) out.push_back(s);
    }
    return out;
}

// Whether the camera sees some of the object: its centre or a point near a corner of its box
// lies on the screen with no solid surface between it and the eye. A surface whose box holds
// the object's centre holds the object (a thing inside a cupboard) and does not hide it.
bool inSight(const Runtime& rt, const ViewCamera& cam, const std::vector<Surface>& solid,
             ObjectId id) {
    constexpr float kGrazing = 0.05f;  // metres: a thing set into a wall still shows its face
    const glm::mat4 m = rt.worldMatrix(id);
    const DrawnBox box = drawnBoxOf(rt, id);
    const glm::vec3 centre(m * glm::vec4(box.centre(), 1));
    std::vector<const Surface*> before;
    // The thing's own collider is left out too, or its front face would hide its centre. The
    // pointers lead into `solid`, which must not change while they are in use.
    for (const Surface& s : solid)
        if (!(s.id == id) && !s.contains(centre)) before.push_back(&s);
    // Round -1 tests the centre; in rounds 0 to 7 the bits of c pick the side on x, y and z, so c
    // = 5 means +x, -y, +z. The factor 0.4 instead of 0.5 keeps the points inside the box, four
    // fifths of the way to its corners. One unhidden point is enough.
    for (int c = -1; c < 8; ++c) {
        const glm::vec3 local =
            box.centre() +
            (c < 0 ? glm::vec3(0)
                   : 0.4f * box.size() * glm::vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1));
        const glm::vec3 at(m * glm::vec4(local, 1));
        const glm::vec3 p = cam.project(at);
        if (p.z <= cam.nearPlane || p.x < 0 || p.y < 0 || p.x > cam.width || p.y > cam.height)
            continue;
        const float distance = glm::length(at - cam.position);
        // A point at the eye itself has no direction to look along, and the division below would
        // be by almost zero.
        if (distance < 1e-4f) return true;
        const glm::vec3 dir = (at - cam.position) / distance;
        const bool hidden = std::any_of(before.begin(), before.end(), [&](const Surface* s) {
            // The position is transformed with w = 1 and the direction with w = 0, so that only
            // the position is moved. The direction is deliberately not normalised again: t then
            // still counts world lengths along `dir`, even for a scaled surface, and can be
            // compared with `distance`.
            const Ray local{glm::vec3(s->toLocal * glm::vec4(cam.position, 1)),
                            glm::vec3(s->toLocal * glm::vec4(dir, 0))};
            const float t = intersectBox(local, s->lo, s->hi);
            // For a point 3.00 away, a surface hit at 2.50 hides it, but one hit at 2.97 does not,
            // being within the 0.05 allowance. A negative t is no hit in front of the eye.
            return t >= 0 && t < distance - kGrazing;
        });
        if (!hidden) return true;
    }
    return false;
}

void describeInView(const Runtime& rt, ScreenWords& out) {
    if (!rt.activeCamera().valid()) return;
    const ViewCamera cam = rt.viewCamera();
    const std::vector<Surface> solid = surfaces(rt, cam);
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const std::string& what = chosenLabel(d->description, rt.language());
        // onScreen asks for the centre itself, so a drawing with only a corner in the picture is
        // not described, although inSight alone would accept it.
        if (what.empty() || !onScreen(rt, cam, id) || !inSight(rt, cam, solid, id)) continue;
        const auto box = projectedDrawing(rt, id);
        if (!box || box->width() < kReadablePixels || box->height() < kReadablePixels) continue;
        const std::string& name = chosenLabel(d->label, rt.language());
        out.described[{id.index, id.generation}] =
            sentence(name.empty() ? what : name + ": " + what);
    }
}

// The topmost full-screen panel (the title, a cut-scene's cover), which hides the school behind
// it; none when the school is in view.
ObjectId fullScreenCover(const Runtime& rt) {
    const auto order = rt.uiInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const content::ObjectDef* d = rt.defOf(*it);
        if (!d || !rt.live(*it) || d->ui.kind == content::UiKind::Text || !coversTheScreen(d->ui))
            continue;
        // A panel still fading, at alpha 0.5 for instance, does not count as a cover, and the
        // search goes on to the panels drawn beneath it.
        if (rt.imageColor(*it).a >= 0.9f) return *it;
    }
    return {};
}

}  // namespace

ScreenWords screenWords(const Runtime& rt, const SimulatedAds* ads) {
    ScreenWords out;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !rt.live(id)) continue;
        // The generation belongs to the key so that a new object in a reused slot is not taken for
        // the old one.
        const auto key = std::make_pair(id.index, id.generation);
        const bool ui =
            d->ui.kind != content::UiKind::None && d->ui.kind != content::UiKind::Canvas;
        if (!ui) {
            // Things of the scene that a player can name; hit boxes come and go with every view
            // and are listed as targets instead.
            const std::string& label = chosenLabel(d->label, rt.language());
            if (d->mesh != content::Mesh::None && !label.empty()) out.shown[key] = {label, false};
            continue;
        }
        if (d->ui.kind == content::UiKind::Button || d->ui.kind == content::UiKind::Slider)
            continue;
        const std::string text = rt.text(id).empty() ? std::string{} : rt.resolveText(rt.text(id));
        // An element faded to 0.05 or less is left out of the snapshot altogether, here and for
        // labels below, so changes reports it as gone even though the object is still live.
        if (!text.empty() && rt.imageColor(id).a > 0.05f) {
            out.shown[key] = {text, true};
            continue;
        }
        std::string words = chosenLabel(d->label, rt.language());
        if (words.empty()) words = spriteLabel(rt, id);
        if (!words.empty() && rt.imageColor(id).a > 0.05f) out.shown[key] = {words, false};
    }
    if (ads)
        for (const BannerState& b : ads->banners())
            if (b.loaded && b.shown)
                out.banners[b.adUnitId] =
                    b.position == BannerPosition::Top ? "at the top" : "at the bottom";
    // A full-screen panel hides the school, and with it what its drawings show.
    if (!fullScreenCover(rt).valid()) describeInView(rt, out);
    return out;
}

std::vector<std::string> changes(const ScreenWords& before, const ScreenWords& after) {
    std::vector<std::string> appeared, gone, lines;
    for (const auto& [key, e] : after.shown) {
        auto it = before.shown.find(key);
        // Only the words are compared. An entry that keeps its id but changes from "clay" to "key"
        // is told as new with "key"; the old words are not listed as gone, because the id is still
        // there.
        if (it != before.shown.end() && it->second.words == e.words) continue;
        if (e.reads)
            lines.push_back("Reads: " + e.words);
        else
            appeared.push_back(e.words);
    }
    for (const auto& [key, e] : before.shown)
        if (!after.shown.count(key)) gone.push_back(e.words);
    for (const auto& [unit, where] : after.banners)
        if (!before.banners.count(unit)) appeared.push_back("an advertisement banner " + where);
    for (const auto& [unit, where] : before.banners)
        if (!after.banners.count(unit)) gone.push_back("the advertisement banner " + where);
    // A drawing that leaves the view is not announced, but its description is told again when it
    // comes back, since `before` no longer holds it.
    for (const auto& [key, words] : after.described) {
        auto it = before.described.find(key);
        if (it == before.described.end() || it->second != words) lines.push_back(words);
    }
    std::vector<std::string> out;
    if (!appeared.empty()) out.push_back("Appeared: " + joined(appeared));
    if (!gone.empty()) out.push_back("Gone: " + joined(gone));
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

bool sceneRebuilt(const Runtime& rt, const ScreenWords& before) {
    // One vanished object is enough. This asks alive, not live, as screenWords does, because an
    // object merely hidden must not pass for a rebuilt scene. An empty snapshot gives false.
    return std::any_of(before.shown.begin(), before.shown.end(), [&](const auto& e) {
        return !rt.alive(ObjectId{e.first.first, e.first.second});
    });
}

std::string whereLine(const Runtime& rt) {
    // The cover's own words come first, then words drawn on it, and last a fixed phrase, so the
    // line is never left without content.
    if (const ObjectId cover = fullScreenCover(rt); cover.valid()) {
        std::string words = ownWords(rt, cover);
        if (words.empty()) words = wordsDrawnOn(rt, cover, 1);
        return sentence("On screen: " +
                        (words.empty() ? std::string("a full-screen picture") : words));
    }
    if (!rt.activeCamera().valid()) return "Nothing can be seen.";
    const ViewCamera cam = rt.viewCamera();
    const std::vector<Surface> solid = surfaces(rt, cam);
    std::vector<std::pair<float, std::string>> seen;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const std::string& label = chosenLabel(d->label, rt.language());
        if (label.empty()) continue;
        if (const auto p = onScreen(rt, cam, id); p && inSight(rt, cam, solid, id))
            seen.emplace_back(p->z, withWriting(rt, id, label));
    }
    // Pairs sort by depth, then by label. The loop below therefore keeps the nearest of several
    // equal labels: door at 2.0, chair at 3.1, chair at 4.0 and lamp at 5.0 give "You see: door,
    // chair, lamp."
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> names;
    for (const auto& [depth, label] : seen) {
        if (std::find(names.begin(), names.end(), label) != names.end()) continue;
        names.push_back(label);
        if (names.size() == kMostInView) break;
    }
    if (names.empty()) return "You see nothing you can name.";
    return sentence("You see: " + joined(names));
}

std::vector<std::string> readingLines(const ScreenWords& words) {
    std::vector<std::string> out;
    for (const auto& [key, e] : words.shown)
        if (e.reads) out.push_back("Reads: " + e.words);
    // The descriptions are already whole sentences and need no prefix. The loop's `words` hides
    // the parameter only inside the body; the range still means the parameter.
    for (const auto& [key, words] : words.described) out.push_back(words);
    return out;
}

std::string inventoryLine(const Runtime& rt, const InventoryTable& table) {
    Behaviour* owner = rt.findBehaviour(table.owner, nullptr);
    std::vector<std::string> items;
    for (const InventoryEntry& e : table.items) {
        const ObjectId icon = rt.find(e.icon);
        // An item counts as held only while its icon is live in the bar; the order told is the
        // table's, not the order of picking up.
        if (!icon.valid() || !rt.live(icon)) continue;
        std::string name = displayLabel(rt, icon);
        bool selected = false;
        // Without the owner the items are still listed, just with none marked. The kind is checked
        // before the cast because the target is an untyped pointer, and the flag is read afresh at
        // every call.
        if (owner)
            for (const auto& v : owner->registry().values)
                if (v.name == e.selected && v.kind == ValueKind::Bool)
                    selected = *static_cast<const bool*>(v.target);
        items.push_back(selected ? name + " (selected)" : name);
    }
    return sentence("Inventory: " + (items.empty() ? std::string("empty") : joined(items)));
}

}  // namespace se
