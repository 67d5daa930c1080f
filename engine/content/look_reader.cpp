/*
 * Turns the look sections of a parsed content file into entries of a SceneDef, then checks how
 * those entries refer to each other. Work runs in two stages: readLookSections and
 * readMaterialLook check one file's nodes for types, ranges and unknown keys, and finishLooks
 * resolves names over the whole SceneDef, so it has to run after the last file has been read.
 * Problems go to the shared Diagnostics and reading carries on, so one load can report many of
 * them. Each entry keeps a "file:line" text, which is how the second stage can still point at the
 * source.
 */
#include "engine/content/look_reader.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/content/named_entries.h"

namespace se::content {

namespace {

// The pattern names as the content writes them, one row per pattern.
const std::map<std::string, Pattern> kPatterns = {
    {"none", Pattern::None},         {"planks", Pattern::Planks},
    {"plaster", Pattern::Plaster},   {"wainscot", Pattern::Wainscot},
    {"slate", Pattern::Slate},       {"ceilingTiles", Pattern::CeilingTiles},
    {"linoleum", Pattern::Linoleum}, {"ceramicTiles", Pattern::CeramicTiles},
    {"steel", Pattern::Steel},       {"glass", Pattern::Glass},
    {"cloth", Pattern::Cloth},       {"paper", Pattern::Paper},
};

// A new kind needs a row here, and also its own required-data check and a mention in the error
// text of readShapes.
const std::map<std::string, ShapeKind> kShapeKinds = {
    {"roundedBox", ShapeKind::RoundedBox},
    {"lathe", ShapeKind::Lathe},
    {"extrusion", ShapeKind::Extrusion},
    {"sculpt", ShapeKind::Sculpt},
};

// Names usable as a part's shape without a definition in the content. finishLooks starts its set
// of known shapes from these, which also stops the content from defining a shape under one of
// them.
const std::set<std::string> kPrimitives = {"box", "plane", "cylinder", "sphere", "quad"};

// Typed access to the keys of one node, shared by the read functions below. A missing key leaves
// the output as it was, so the defaults come from the structs being filled; a value of the wrong
// type is reported and also leaves the default in place.
class Reader {
  public:
    Reader(const std::string& file, Diagnostics& diag) : file_(file), diag_(diag) {}

    void err(const Node& n, const std::string& msg) { diag_.error(file_, n.line, msg); }
    // finishLooks splits this text at its last colon to get the file and line back, so the two
    // must keep the same format.
    std::string at(const Node& n) const { return file_ + ":" + std::to_string(n.line); }

    // Call this after the last lookup of the object's keys, since a member not yet marked as read
    // is reported as unknown. It looks at direct members only; nested objects, such as the parts
    // of a prefab, need a call of their own.
    void unread(const Node& obj, const std::string& what) {
        for (const auto& [key, value] : obj.members)
            if (!value.read)
                diag_.error(file_, value.line, "unknown key \"" + key + "\" in " + what);
    }
    void str(const Node& o, const char* key, std::string& out, const std::string& what) {
        if (const Node* n = o.get(key)) {
            if (n->isString())
                out = n->str;
            else
                err(*n, std::string("\"") + key + "\" of " + what + " must be a string");
        }
    }
    // A number within [lo, hi].
    template <class T>
    void num(const Node& o, const char* key, T& out, const std::string& what, double lo,
             double hi) {
        const Node* n = o.get(key);
        if (!n) return;
        // Both bounds are allowed values. The check comes before the cast because converting a
        // double that does not fit the target integer type is undefined; the ranges passed in
        // therefore have to fit T.
        if (!n->isNumber() || n->num < lo || n->num > hi) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be a number from " +
                        trim(lo) + " to " + trim(hi));
            return;
        }
        // For an integer target the fraction is dropped without a report: "segments" given as 12.7
        // becomes 12.
        out = static_cast<T>(n->num);
    }
    void boolean(const Node& o, const char* key, bool& out, const std::string& what) {
        if (const Node* n = o.get(key)) {
            if (n->isBool())
                out = n->b;
            else
                err(*n, std::string("\"") + key + "\" of " + what + " must be true or false");
        }
    }
    void vec3(const Node& o, const char* key, Vec3& out, const std::string& what) {
        const Node* n = o.get(key);
        if (!n) return;
        float v[3];
        // The values go through a local array because floats can fail after filling some of it;
        // the output changes only when all three are numbers.
        if (!floats(*n, v, 3)) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be [x, y, z]");
            return;
        }
        out = {v[0], v[1], v[2]};
    }
    void color(const Node& o, const char* key, Color& out, const std::string& what) {
        const Node* n = o.get(key);
        if (!n) return;
        float v[3];
        if (!floats(*n, v, 3)) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be [r, g, b]");
            return;
        }
        // Content gives three channels only, so alpha becomes 1 whatever the default held.
        out = {v[0], v[1], v[2], 1};
    }
    void points(const Node& o, const char* key, std::vector<Point2>& out, const std::string& what) {
        const Node* n = o.get(key);
        if (!n) return;
        bool ok = n->isArray();
        for (const Node& p : n->items) {
            float v[2];
            // Once one point is bad, ok stays false and no later point is added, so the list gets
            // a single error however many points are wrong. An empty list passes here; the minimum
            // number of points depends on the shape's kind and is checked in readShapes.
            ok = ok && floats(p, v, 2);
            if (ok) out.push_back({v[0], v[1]});
        }
        if (!ok) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be a list of [x, y]");
            // Drops the points read before the bad one, so no half-read outline is left. A lathe
            // or extrusion with a malformed list then gets a second error for having too few
            // points.
            out.clear();
        }
    }
    template <class Fn>
    void forEachNamed(const Node& n, const char* section, Fn&& fn) {
        // The qualified name is needed: inside the class, the member of the same name hides the
        // function from named_entries.h.
        content::forEachNamed(n, section, file_, diag_, fn);
    }

    // Position, rotation and scale of a part or a placement.
    void pose(const Node& o, Vec3& position, Vec3& euler, Vec3& scale, const std::string& what) {
        vec3(o, "position", position, what);
        vec3(o, "rotation", euler, what);
        vec3(o, "scale", scale, what);
    }
    void part(const Node& o, PartDef& p, const std::string& what) {
        str(o, "shape", p.shape, what);
        str(o, "material", p.material, what);
        pose(o, p.position, p.euler, p.scale, what);
    }

  private:
    // Requires exactly count numbers, so [1, 2] fails for a vector of three, and so does [1, 2, 3,
    // 4]. On failure, out may be partly written.
    static bool floats(const Node& n, float* out, std::size_t count) {
        if (!n.isArray() || n.items.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!n.items[i].isNumber()) return false;
            out[i] = static_cast<float>(n.items[i].num);
        }
        return true;
    }
    // Makes the bounds readable in error messages. std::to_string gives six decimals, so 0.001
    // arrives as "0.001000" and leaves as "0.001", while 10 goes from "10.000000" to "10." and
    // then "10". The decimal point stops the erasing, which keeps the zeros of the whole part.
    static std::string trim(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // Held by reference, so a Reader must not outlive the file name and the Diagnostics it was
    // made with. Both users create it as a local variable.
    const std::string& file_;
    Diagnostics& diag_;
};

void readSculptParts(Reader& r, const Node& n, std::vector<SculptPart>& out,
                     const std::string& shape) {
    if (!n.isArray()) {
        r.err(n, "\"parts\" of " + shape + " must be a list");
        return;
    }
    for (const Node& p : n.items) {
        const std::string what = "a part of " + shape;
        if (!p.isObject()) {
            r.err(p, what + " must be {...}");
            continue;
        }
        SculptPart part;
        // The presence of "to" alone decides that a part is a limb, even if its value then turns
        // out to be malformed.
        part.limb = p.get("to") != nullptr;
        r.vec3(p, "at", part.at, what);
        r.vec3(p, "radii", part.radii, what);
        r.vec3(p, "to", part.to, what);
        r.num(p, "radius", part.radius, what, 0.001, 10);
        // Must sit between the two reads: a limb that gives only "radius" 0.2 is then 0.2 thick at
        // both ends, while an explicit "radiusTo" still overrides it.
        part.radiusTo = part.radius;
        r.num(p, "radiusTo", part.radiusTo, what, 0.001, 10);
        r.boolean(p, "carve", part.carve, what);
        r.unread(p, what);
        if (!p.get("at")) r.err(p, what + " needs \"at\"");
        // Each form refuses the other's keys: "radii" on a limb, "radius" or "radiusTo" on an
        // ellipsoid. Without this they would be read, and so not reported as unknown, yet have no
        // meaning for the part.
        if (part.limb ? p.get("radii") != nullptr : p.get("radius") || p.get("radiusTo"))
            r.err(p, what +
                         " is an ellipsoid (\"radii\") or a limb (\"to\", \"radius\"), "
                         "not both");
        if (!part.limb && (part.radii.x <= 0 || part.radii.y <= 0 || part.radii.z <= 0))
            r.err(p, "\"radii\" of " + what + " must be above 0");
        // A part with errors is still added, so a sculpt whose only part is faulty is not also
        // reported as having no parts.
        out.push_back(part);
    }
}

void readShapes(Reader& r, const Node& n, SceneDef& def) {
    r.forEachNamed(n, "shapes", [&](const std::string& name, const Node& s) {
        ShapeDef d;
        d.name = name;
        d.where = r.at(s);
        const std::string what = "shape \"" + name + "\"";
        std::string kind;
        r.str(s, "kind", kind, what);
        // A missing kind leaves the text empty, which matches no row and gives the same error as
        // an unknown one. The shape then carries on as a rounded box, so its other keys are still
        // checked.
        if (auto it = kShapeKinds.find(kind); it != kShapeKinds.end())
            d.kind = it->second;
        else
            r.err(s, what + " needs a \"kind\": roundedBox, lathe, extrusion or sculpt");
        // A rounded edge needs a few steps; a turned shape many around.
        if (d.kind == ShapeKind::RoundedBox) d.segments = 2;
        // The keys of all kinds are read whatever the kind is, so a "depth" on a lathe is accepted
        // rather than reported as unknown. Only the data a kind cannot do without is checked,
        // further down. "segments" has to be read after its default was lowered for rounded boxes,
        // or that default would overwrite the content's value.
        r.vec3(s, "size", d.size, what);
        r.num(s, "radius", d.radius, what, 0, 10);
        r.points(s, "profile", d.profile, what);
        r.points(s, "outline", d.outline, what);
        r.num(s, "depth", d.depth, what, 0.001, 10);
        r.num(s, "segments", d.segments, what, 1, 64);
        r.num(s, "blend", d.blend, what, 0, 1);
        r.num(s, "cells", d.cells, what, 4, 96);
        if (const Node* parts = s.get("parts")) readSculptParts(r, *parts, d.parts, what);
        r.unread(s, what);
        if (d.kind == ShapeKind::Sculpt && d.parts.empty())
            r.err(s, what +
                         " needs \"parts\": a list of {\"at\", \"radii\"} or "
                         "{\"at\", \"to\", \"radius\"}");
        if (d.kind == ShapeKind::Lathe && d.profile.size() < 2)
            r.err(s, what + " needs a \"profile\" of at least two points");
        if (d.kind == ShapeKind::Extrusion && d.outline.size() < 3)
            r.err(s, what + " needs an \"outline\" of at least three points");
        def.shapes.push_back(std::move(d));
    });
}

void readPrefabs(Reader& r, const Node& n, SceneDef& def) {
    r.forEachNamed(n, "prefabs", [&](const std::string& name, const Node& p) {
        PrefabDef d;
        d.name = name;
        d.where = r.at(p);
        const std::string what = "prefab \"" + name + "\"";
        const Node* parts = p.get("parts");
        // An empty list counts as missing, so a prefab without errors has at least one part.
        if (!parts || !parts->isArray() || parts->items.empty()) {
            r.err(p, what + " needs \"parts\": a list of {\"shape\", \"material\", ...}");
        } else {
            for (const Node& o : parts->items) {
                if (!o.isObject()) {
                    r.err(o, "a part of " + what + " must be {...}");
                    continue;
                }
                PartDef part;
                r.part(o, part, "a part of " + what);
                r.unread(o, "a part of " + what);
                d.parts.push_back(std::move(part));
            }
        }
        r.unread(p, what);
        // Added even when its parts were bad, so that the name is known to finishLooks and
        // placements of it are not reported as well.
        def.prefabs.push_back(std::move(d));
    });
}

void readDressing(Reader& r, const Node& n, SceneDef& def) {
    if (!n.isArray()) {
        r.err(n, "\"dressing\" must be a list of placements");
        return;
    }
    for (const Node& o : n.items) {
        if (!o.isObject()) {
            r.err(o, "a placement of the dressing must be {...}");
            continue;
        }
        PlacementDef d;
        d.where = r.at(o);
        const std::string what = "the placement at " + d.where;
        r.str(o, "prefab", d.prefab, what);
        // Shape and material are read singly instead of through Reader::part, because the pose
        // keys of a placement belong to the placement itself; the pose inside d.part keeps its
        // defaults.
        r.str(o, "shape", d.part.shape, what);
        r.str(o, "material", d.part.material, what);
        r.pose(o, d.position, d.euler, d.scale, what);
        if (const Node* c = o.get("count")) {
            // Starts at one copy per axis, so a "count" that is not a list of three numbers gets
            // only the error from vec3 and passes the check below.
            Vec3 v{1, 1, 1};
            r.vec3(o, "count", v, what);
            // The range test comes first so that the cast to int sees only values from 1 to 64. A
            // count of [3, 1, 2] passes; 2.5 fails because it turns into 2 and back into 2.0,
            // which differs. Each bad axis gets its own error.
            for (float f : {v.x, v.y, v.z})
                if (f < 1 || f > 64 || f != static_cast<float>(static_cast<int>(f)))
                    r.err(*c, "\"count\" of " + what + " must be whole numbers from 1 to 64");
            d.count = {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z)};
        }
        r.vec3(o, "step", d.step, what);
        r.str(o, "attach", d.attach, what);
        r.unread(o, what);
        // The two sides are equal when both names are given or neither is, and both cases are
        // errors. The material is checked only for a placement that names a shape and no prefab.
        if (d.prefab.empty() == d.part.shape.empty())
            r.err(o, what + " must name either a \"prefab\" or a \"shape\"");
        else if (!d.part.shape.empty() && d.part.material.empty())
            r.err(o, what + " names a shape but no \"material\"");
        def.dressing.push_back(std::move(d));
    }
}

void readAreas(Reader& r, const Node& n, SceneDef& def) {
    r.forEachNamed(n, "areas", [&](const std::string& name, const Node& a) {
        AreaLookDef d;
        d.name = name;
        d.where = r.at(a);
        const std::string what = "area \"" + name + "\"";
        if (!a.get("min") || !a.get("max"))
            r.err(a, what + " needs the \"min\" and \"max\" of its box");
        r.vec3(a, "min", d.min, what);
        r.vec3(a, "max", d.max, what);
        r.num(a, "exposure", d.exposure, what, 0.05, 20);
        r.color(a, "fog", d.fog, what);
        r.num(a, "fogDistance", d.fogDistance, what, 1, 10000);
        r.num(a, "keyLight", d.keyLight, what, 0, 10);
        r.unread(a, what);
        // Equal values pass, so a box may be flat along an axis; only a "min" greater than its
        // "max" is refused.
        if (d.min.x > d.max.x || d.min.y > d.max.y || d.min.z > d.max.z)
            r.err(a, "the box of " + what + " must have \"min\" below \"max\"");
        def.areas.push_back(std::move(d));
    });
}

}  // namespace

// Fills only the keys that are present, so whatever out held before serves as the default. It does
// not report unknown keys: the caller does that with the same node, once it has read any further
// keys of its own.
void readMaterialLook(const std::string& file, Diagnostics& diag, const Node& m,
                      const std::string& what, MaterialLook& out) {
    Reader r(file, diag);
    std::string pattern;
    r.str(m, "pattern", pattern, what);
    if (!pattern.empty()) {
        if (auto it = kPatterns.find(pattern); it != kPatterns.end())
            out.pattern = it->second;
        else
            r.err(*m.get("pattern"), "unknown pattern \"" + pattern + "\" of " + what);
    }
    r.color(m, "accent", out.accent, what);
    r.num(m, "tile", out.tile, what, 0.01, 100);
    r.num(m, "roughness", out.roughness, what, 0, 1);
    r.num(m, "specular", out.specular, what, 0, 1);
    r.num(m, "bump", out.bump, what, 0, 1);
    // The upper bound is the largest 32-bit unsigned value, so any accepted seed fits the field.
    r.num(m, "seed", out.seed, what, 0, 4294967295.0);
    r.str(m, "image", out.image, what);
    r.boolean(m, "castsShadow", out.castsShadow, what);
    r.boolean(m, "window", out.window, what);
    if (!out.image.empty() && (out.image[0] == '/' || out.image.find("..") != std::string::npos))
        r.err(*m.get("image"),
              "the image of " + what + " must be a file inside the content folder");
}

// Appends to def, so calls for several files add up. Sections may be absent, and their order in
// the content does not matter, because names are not looked up until finishLooks.
void readLookSections(const std::string& file, Diagnostics& diag, const Node& root, SceneDef& def) {
    Reader r(file, diag);
    if (const Node* n = root.get("surfaces"))
        r.forEachNamed(*n, "surfaces", [&](const std::string& name, const Node& m) {
            SurfaceDef d{name, {}, r.at(m)};
            const std::string what = "the surface of material \"" + name + "\"";
            readMaterialLook(file, diag, m, what, d.look);
            r.unread(m, what);
            def.surfaces.push_back(std::move(d));
        });
    if (const Node* n = root.get("shapes")) readShapes(r, *n, def);
    if (const Node* n = root.get("prefabs")) readPrefabs(r, *n, def);
    if (const Node* n = root.get("dressing")) readDressing(r, *n, def);
    if (const Node* n = root.get("areas")) readAreas(r, *n, def);
}

// Expects def to hold the materials and objects as well as the looks, since it checks names
// against both.
void finishLooks(SceneDef& def, Diagnostics& diag) {
    auto report = [&](const std::string& where, const std::string& msg) {
        // Searches from the end because the file part may hold colons itself: "C:/a.json:12" gives
        // "C:/a.json" and 12. The text must come from Reader::at, as std::stoi throws when no
        // number follows.
        const auto colon = where.rfind(':');
        diag.error(where.substr(0, colon), std::stoi(where.substr(colon + 1)), msg);
    };
    // A surface replaces the material's whole look, not just the keys it names, so anything it
    // leaves out returns to the MaterialLook default. If two surfaces name the same material, the
    // later one in the list wins.
    for (const auto& s : def.surfaces) {
        auto it = std::find_if(def.materials.begin(), def.materials.end(),
                               [&](const MaterialDef& m) { return m.name == s.material; });
        if (it == def.materials.end())
            report(s.where, "material \"" + s.material + "\" not found, given a surface");
        else
            it->look = s.look;
    }
    // The sets of materials, objects and shapes are filled before any part is checked, so a prefab
    // may use a shape that is defined after it or in another file.
    std::set<std::string> materials, shapes = kPrimitives, prefabs, objects, areas;
    for (const auto& m : def.materials) materials.insert(m.name);
    for (const auto& o : def.objects) objects.insert(o.name);
    for (const auto& s : def.shapes)
        if (!shapes.insert(s.name).second)
            report(s.where, "shape \"" + s.name + "\" is defined twice or names a primitive");
    for (const auto& a : def.areas)
        if (!areas.insert(a.name).second)
            report(a.where, "area \"" + a.name + "\" is defined twice");
    // An empty name is skipped by the "not found" tests and reported as missing instead, so each
    // field gives at most one error here. PartDef keeps no position of its own, so errors in a
    // prefab's part point at the prefab.
    auto checkPart = [&](const PartDef& p, const std::string& where, const std::string& what) {
        if (!p.shape.empty() && !shapes.count(p.shape))
            report(where, "shape \"" + p.shape + "\" not found, used by " + what);
        if (!p.material.empty() && !materials.count(p.material))
            report(where, "material \"" + p.material + "\" not found, used by " + what);
        if (p.shape.empty()) report(where, what + " names no \"shape\"");
        if (p.material.empty()) report(where, what + " names no \"material\"");
    };
    for (const auto& p : def.prefabs) {
        if (!prefabs.insert(p.name).second)
            report(p.where, "prefab \"" + p.name + "\" is defined twice");
        for (const auto& part : p.parts)
            checkPart(part, p.where, "a part of prefab \"" + p.name + "\"");
    }
    for (const auto& o : def.objects)
        if (o.mesh == Mesh::Shape && !shapes.count(o.shape))
            diag.error(o.where.file, o.where.line,
                       "unknown mesh \"" + o.shape + "\" of object \"" + o.name +
                           "\" (box, plane, cylinder, sphere, quad or a shape of the content)");
    // Runs after the prefab loop, which fills the set of prefab names as it goes. A placement with
    // no shape skips checkPart, which would otherwise complain about the missing shape and
    // material of every placed prefab.
    for (const auto& d : def.dressing) {
        const std::string what = "the placement at " + d.where;
        if (!d.prefab.empty() && !prefabs.count(d.prefab))
            report(d.where, "prefab \"" + d.prefab + "\" not found, placed by " + what);
        if (!d.part.shape.empty()) checkPart(d.part, d.where, what);
        if (!d.attach.empty() && !objects.count(d.attach))
            report(d.where,
                   "object \"" + d.attach + "\" not found, the dressing is attached to it");
    }
}

}  // namespace se::content
