// Taps, sliders and direct calls, all through the same hit test a finger uses.

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

// Turns screen input into operations on behaviours and answers queries about the live scene. tapAt
// sends a point through hitTest to dispatchTap; tapPointOf goes the other way, from an object to a
// point that hitTest confirms, and setSlider depends on it. call skips the screen and runs an
// operation by name. These entry points start waiting behaviours first and end with finishStep
// once a handler has run, so destructions and scene loads take effect before they return.
ObjectId Runtime::activeCamera() const {
    int best = -1, bestDepth = 0;
    for (int i : cameras_) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        const auto& cam = n.def->camera;
        if (!liveIndex(i)) continue;
        // The greatest depth wins, and on a tie the first in cameras_ stays: depths 0, 5, 5 give
        // the second camera. The test on best lets a negative depth win when nothing else is live.
        if (best < 0 || cam->depth > bestDepth) {
            best = i;
            bestDepth = cam->depth;
        }
    }
    return best < 0 ? ObjectId{} : idOf(best);
}

// Returns a default ViewCamera when no camera is live, so callers that need a real view check
// activeCamera first.
ViewCamera Runtime::viewCamera() const {
    ViewCamera v;
    ObjectId cam = activeCamera();
    if (!cam.valid()) return v;
    const int i = static_cast<int>(cam.index);
    const auto& d = *nodes_[static_cast<std::size_t>(i)].def->camera;
    v.position = glm::vec3(worldMatrixOf(i)[3]);
    v.rotation = worldRotationOf(i);
    v.fovDegrees = d.fov;
    v.nearPlane = d.nearPlane;
    v.farPlane = d.farPlane;
    return v;
}

const content::ObjectDef* Runtime::defOf(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->def : nullptr;
}

// Returns the object that a tap at this point reaches, or a default id for none.
ObjectId Runtime::hitTest(float x, float y) const {
    // Screen-space elements first, topmost first; a panel or overlay swallows what lies beneath.
    for (auto it = ui_.rbegin(); it != ui_.rend(); ++it) {
        // Liveness first: it needs only the node, and most elements are hidden at any moment.
        if (!liveIndex(*it)) continue;
        const Node& n = nodes_[static_cast<std::size_t>(*it)];
        const auto& ui = n.def->ui;
        if (x < ui.x || y < ui.y || x > ui.x + ui.w || y > ui.y + ui.h) continue;
        // An element without an operation that does not block lets the tap through to what lies
        // beneath.
        if (!n.onTap.empty() || ui.blocks || n.hasOnChange) return idOf(*it);
    }
    // Points on the edge still count as on screen. Interface elements were tested before this
    // limit applies.
    if (x < 0 || y < 0 || x > 1080 || y > 1920) return {};
    if (!activeCamera().valid()) return {};
    const ViewCamera cam = viewCamera();
    const Ray ray = cam.rayThrough(x, y);
    int best = -1;
    float bestT = INFINITY;
    for (int i : colliders_) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (!n.colliderOn || !liveIndex(i)) continue;
        const auto& c = *n.def->collider;
        const glm::mat4 inv = glm::inverse(worldMatrixOf(i));
        // The ray's parameter is its depth along the view (its direction has view-space z = 1),
        // and stays the same in the box's own space.
        Ray local{glm::vec3(inv * glm::vec4(ray.origin, 1)),
                  glm::vec3(inv * glm::vec4(ray.dir, 0))};
        const glm::vec3 half = toGlm(c.size) * 0.5f;
        const float t = intersectBox(local, toGlm(c.center) - half, toGlm(c.center) + half);
        // Hits nearer than the near plane or beyond the far plane are not visible, so they cannot
        // be tapped.
        if (t < cam.nearPlane || t > cam.farPlane) continue;
        if (t < bestT) {
            bestT = t;
            best = i;
        }
    }
    return best < 0 ? ObjectId{} : idOf(best);
}

// Listeners hear of the tap before the hit test, even when it then hits nothing.
TapOutcome Runtime::tapAt(float x, float y) {
    ensureStarted();
    TapOutcome out;
    for (auto* l : listeners_) l->onTap({x, y});
    ObjectId hit = hitTest(x, y);
    tapping_ = &out;
    if (hit.valid()) dispatchTap(static_cast<int>(hit.index), out);
    // tapping_ points at a local variable, so it must be reset before this function returns.
    tapping_ = nullptr;
    finishStep();
    return out;
}

// Finds a point where a tap reaches the object, or explains through why there is none. Interface
// elements use the centre of their rectangle: x 100, y 50, w 200, h 80 give (200, 90). Other
// objects use the projected centre of their collider.
std::optional<glm::vec2> Runtime::tapPointOf(ObjectId id, std::string* why) const {
    const Node* n = node(id);
    auto fail = [&](const std::string& msg) -> std::optional<glm::vec2> {
        if (why) *why = msg;
        return std::nullopt;
    };
    if (!n) return fail("no such object");
    const int index = static_cast<int>(id.index);
    if (!n->active) return fail("\"" + n->name + "\" is hidden");
    // Walks up to the root, so the message names the nearest hidden ancestor.
    for (int p = n->parent; p >= 0; p = nodes_[static_cast<std::size_t>(p)].parent)
        if (!nodes_[static_cast<std::size_t>(p)].active)
            return fail("\"" + n->name + "\" is not live: its parent \"" +
                        nodes_[static_cast<std::size_t>(p)].name + "\" is hidden");
    const auto& d = *n->def;
    glm::vec2 point;
    if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas) {
        point = {d.ui.x + d.ui.w / 2, d.ui.y + d.ui.h / 2};
    } else if (n->hasCollider) {
        if (!n->colliderOn) return fail("the hit box of \"" + n->name + "\" is disabled");
        if (!activeCamera().valid()) return fail("no camera is live");
        const ViewCamera cam = viewCamera();
        const glm::vec3 centre =
            glm::vec3(worldMatrixOf(index) * glm::vec4(toGlm(d.collider->center), 1));
        const glm::vec3 p = cam.project(centre);
        if (p.z < cam.nearPlane) return fail("\"" + n->name + "\" is behind the camera");
        if (p.x < 0 || p.y < 0 || p.x > cam.width || p.y > cam.height)
            return fail("\"" + n->name + "\" is off screen at (" +
                        std::to_string(static_cast<int>(p.x)) + ", " +
                        std::to_string(static_cast<int>(p.y)) + ")");
        point = {p.x, p.y};
    } else {
        return fail("\"" + n->name + "\" is neither a button nor a hit box");
    }
    // The real hit test has the last word. It finds covering objects, and it also rejects an
    // element that neither blocks nor has an operation.
    ObjectId hit = hitTest(point.x, point.y);
    if (!(hit == id)) {
        if (!hit.valid()) return fail("a tap at the centre of \"" + n->name + "\" hits nothing");
        return fail("\"" + n->name + "\" is covered by \"" + nodes_[hit.index].name + "\"");
    }
    return point;
}

// Needs a slider that a tap could reach, so a hidden or covered one is refused with the reason
// from tapPointOf.
bool Runtime::setSlider(ObjectId id, float value, std::string* why) {
    ensureStarted();
    auto point = tapPointOf(id, why);
    if (!point) return false;
    Node* n = node(id);
    const auto& ui = n->def->ui;
    if (ui.kind != content::UiKind::Slider) {
        if (why) *why = "\"" + n->name + "\" is not a slider";
        return false;
    }
    // Listeners get the requested value, while the node and its operation get the clamped one:
    // with a range of 0 to 1, a value of 1.5 is announced as 1.5 and stored as 1. The operation
    // runs even if the stored value did not change.
    for (auto* l : listeners_) l->onSlider(id, value);
    changeIf(n->slider, std::clamp(value, ui.min, ui.max));
    if (n->hasOnChange) n->onChange.target->registry().floatOps[n->onChange.index].fn(n->slider);
    finishStep();
    return true;
}

Behaviour* Runtime::findBehaviour(const std::string& name, std::string* why) const {
    // "Type" where one object carries it, or "Object/Type".
    auto slash = name.find('/');
    if (slash != std::string::npos) {
        ObjectId id = find(name.substr(0, slash));
        Behaviour* b = id.valid() ? behaviourOn(id, name.substr(slash + 1)) : nullptr;
        if (!b && why) *why = "no behaviour \"" + name + "\"";
        return b;
    }
    // A bare type name must match exactly one slot. Survivors count equally here, whereas
    // resolveOp prefers the newer scene's behaviour.
    Behaviour* found = nullptr;
    for (const auto& s : slots_) {
        if (name != s->b->typeName()) continue;
        if (found) {
            if (why)
                *why = "behaviour " + name + " sits on several objects; name it as Object/" + name;
            return nullptr;
        }
        found = s->b.get();
    }
    if (!found && why) *why = "no behaviour \"" + name + "\"";
    return found;
}

// Runs a plain operation named "Type.Operation" or "Object/Type.Operation". No hit test takes
// place, so the object need not be visible or within reach.
bool Runtime::call(const std::string& text, std::string* why) {
    ensureStarted();
    // The last dot separates the operation, so object names may contain dots:
    // "Lamp.2/Light.toggle" splits into "Lamp.2/Light" and "toggle".
    auto dot = text.rfind('.');
    if (dot == std::string::npos) {
        if (why) *why = "\"" + text + "\" is not Behaviour.Operation";
        return false;
    }
    Behaviour* b = findBehaviour(text.substr(0, dot), why);
    if (!b) return false;
    int i = b->registry().opIndex(text.substr(dot + 1));
    if (i < 0) {
        if (why)
            *why =
                std::string(b->typeName()) + " has no operation \"" + text.substr(dot + 1) + "\"";
        return false;
    }
    b->registry().ops[static_cast<std::size_t>(i)].fn();
    finishStep();
    return true;
}

// Ids of the live objects, oldest first, as ordered by indexScene.
std::vector<ObjectId> Runtime::objects() const {
    std::vector<ObjectId> out;
    out.reserve(inOrder_.size());
    for (int i : inOrder_) out.push_back(idOf(i));
    return out;
}

// Back to front, hidden elements included.
std::vector<ObjectId> Runtime::uiInDrawOrder() const {
    std::vector<ObjectId> out;
    for (int i : ui_) out.push_back(idOf(i));
    return out;
}

// A key with no entry is returned unchanged, so literal text can be passed as well. Languages
// other than "ja" get the English text.
std::string Runtime::resolveText(const std::string& key) const {
    auto it = def_->texts.find(key);
    if (it == def_->texts.end()) return key;
    return services_.language == "ja" ? it->second.ja : it->second.en;
}

// Pairs in slot order, named in the "Object/Type" form that findBehaviour accepts.
std::vector<std::pair<std::string, Behaviour*>> Runtime::behaviours() const {
    std::vector<std::pair<std::string, Behaviour*>> out;
    for (const auto& s : slots_)
        out.emplace_back(nodes_[static_cast<std::size_t>(s->node)].name + "/" + s->b->typeName(),
                         s->b.get());
    return out;
}

std::vector<std::string> Runtime::pendingCalls() const {
    std::vector<std::string> out;
    for (const PendingStep& s : pendingSteps())
        out.push_back(std::string(s.type) + "." + std::string(s.step));
    return out;
}

// Waiting steps in run order with the seconds left: due at 5.0 and time 3.2 give 1.8, and an
// overdue step gives 0.
std::vector<PendingStep> Runtime::pendingSteps() const {
    std::vector<PendingStep> out;
    for (const DelayedCall& c : calls_.inRunOrder())
        out.push_back({c.owner->typeName(), c.owner->registry().steps[c.step.index].name,
                       std::max(0.0, c.due - time_)});
    return out;
}

float Runtime::sliderValue(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->slider : 0.0f;
}

// The range check makes an unset or foreign id give an empty name instead of reading past the
// table.
std::string Runtime::materialName(MaterialId id) const {
    return id.index < def_->materials.size() ? def_->materials[id.index].name : std::string{};
}

std::string Runtime::spriteName(SpriteId id) const {
    return id.index < def_->sprites.size() ? def_->sprites[id.index].name : std::string{};
}

// The first material with this name wins; an unknown name gives a default id.
MaterialId Runtime::materialNamed(const std::string& name) const {
    for (std::size_t i = 0; i < def_->materials.size(); ++i)
        if (def_->materials[i].name == name) return MaterialId{static_cast<std::uint32_t>(i)};
    return {};
}

}  // namespace se
