// The whole state as JSON, for scripts and for comparing two runs. The shape is documented in
// docs/scripts.md; keep it stable.

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

namespace {

// Writes a snapshot of the runtime as one JSON value, reading state without changing it.
// Floating-point numbers pass through round6, so tiny numeric differences do not show up when two
// dumps are compared. Objects come in creation order from objects(), behaviour fields come from
// the registries, and the log, sounds and pending calls follow as arrays in their stored or run
// order.
double round6(double v) {
    // 0.12345678 becomes 0.123457. -0.0000002 rounds to a negative zero, which the next line turns
    // into 0.
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0" in dumps
}

nlohmann::json vec(Vec3 v) {
    return nlohmann::json::array({round6(v.x), round6(v.y), round6(v.z)});
}

}  // namespace

// JSON objects here sort their keys, so the order of the assignments does not affect the output;
// the order of array elements does.
nlohmann::json Runtime::dump() const {
    using nlohmann::json;
    json out;
    out["time"] = round6(time_);
    out["frame"] = frames_;
    ObjectId cam = activeCamera();
    json camera;
    camera["object"] = cam.valid() ? nameOf(cam) : "";
    camera["position"] = vec(worldPosition(cam));
    camera["euler"] = vec(worldEuler(cam));
    out["camera"] = camera;
    out["ambient"] = round6(ambient_);
    json mixer = json::object();
    for (const auto& [k, v] : mixer_) mixer[k] = round6(v);
    out["mixer"] = mixer;

    json objects = json::array();
    for (ObjectId id : this->objects()) {
        const Node& n = nodes_[id.index];
        json o;
        o["name"] = n.name;
        // This is the node's own flag, while "live" is the answer of liveIndex, so the two can
        // differ.
        o["shown"] = n.active;
        o["live"] = liveIndex(static_cast<int>(id.index));
        if (n.hasCollider) o["collider"] = n.colliderOn ? "on" : "off";
        if (n.material.valid()) o["material"] = materialName(n.material);
        // The stored text is written as it is, without resolveText, so the chosen language does
        // not alter it here.
        if (!n.text.empty()) o["text"] = n.text;
        // An animator left on after its clip was lost in a scene change is still written.
        if (n.animatorClip.valid() || n.animatorOn) o["animator"] = n.animatorOn;
        objects.push_back(o);
    }
    out["objects"] = objects;

    json behaviours = json::object();
    for (const auto& [name, b] : this->behaviours()) {
        json fields = json::object();
        for (const auto& v : b->registry().values) {
            // target is an untyped pointer, so kind must match the real type of the field; a wrong
            // kind would read it as something else.
            switch (v.kind) {
                case ValueKind::Int:
                    fields[v.name] = *static_cast<const int*>(v.target);
                    break;
                case ValueKind::Bool:
                    fields[v.name] = *static_cast<const bool*>(v.target);
                    break;
                case ValueKind::Float:
                    fields[v.name] = round6(*static_cast<const float*>(v.target));
                    break;
                case ValueKind::AtomicBool:
                    fields[v.name] = static_cast<const std::atomic<bool>*>(v.target)->load();
                    break;
                case ValueKind::String:
                    break;  // settings and identifiers stay out of dumps
            }
        }
        // The key is "Object/Type". If two slots share it, the later one's fields replace the
        // earlier one's.
        behaviours[name] = fields;
    }
    out["behaviours"] = behaviours;
    json keys = json::array();
    // Without a store, "keys" is still present as an empty array.
    if (services_.store)
        for (const auto& k : services_.store->keys()) keys.push_back(k);
    out["keys"] = keys;
    json log = json::array();
    for (const auto& l : logs_)
        log.push_back({{"time", round6(l.time)},
                       {"level", l.warning ? "warning" : "info"},
                       {"text", l.text}});
    out["log"] = log;
    json sounds = json::array();
    for (const auto& s : sounds_)
        sounds.push_back({{"time", round6(s.time)},
                          {"object", s.object},
                          {"behaviour", s.behaviour},
                          {"slot", s.slot},
                          {"sound", s.sound}});
    out["sounds"] = sounds;
    out["pending"] = pendingCalls();
    return out;
}

}  // namespace se
