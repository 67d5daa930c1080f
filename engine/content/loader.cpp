/*
 * Turns the JSON content of a scene into one SceneDef, or into a list of problems and no scene.
 * The root file and the files it includes are fetched by name through a FileSource, parsed into
 * Node trees, and read by one FileReader each, which append to the same SceneDef and the same
 * Diagnostics. Names may refer to things defined later or in another file, so links are settled
 * only after the last file: orderObjects resolves and sorts parents, then checkNames and
 * finishLooks run on the whole. Reading goes on after most errors so that one run reports many,
 * and the scene is returned only if the Diagnostics ends up empty.
 */
#include "engine/content/loader.h"

#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "engine/content/jsonc.h"
#include "engine/content/look_reader.h"
#include "engine/content/named_entries.h"

namespace se::content {

namespace {

// Reads one file's nodes into the SceneDef. Every accessor marks the key read; what is left
// unread at the end of an object is reported as an unknown key.
class FileReader {
  public:
    // The reader keeps references to `def` and `diag`, so both must outlive it. The file name is
    // its own copy, because it goes into each error and SourceRef made here; a reader therefore
    // serves one file only.
    FileReader(std::string file, SceneDef& def, Diagnostics& diag)
        : file_(std::move(file)), def_(def), diag_(diag) {}

    void err(const Node& n, const std::string& msg) { diag_.error(file_, n.line, msg); }
    SourceRef at(const Node& n) const { return {file_, n.line}; }

    // Looks at the direct members of `obj` only, so the code that reads a nested object has to
    // call this for that object too. Call it after the last read of the object, or keys still to
    // be read are reported. A key written twice in one object is reported as well, since Node::get
    // finds and marks only the first. A node that is not an object is passed over, its wrong type
    // being the caller's to report.
    void checkUnread(const Node& obj, const std::string& what) {
        if (!obj.isObject()) return;
        for (const auto& [key, value] : obj.members)
            if (!value.read)
                diag_.error(file_, value.line, "unknown key \"" + key + "\" in " + what);
    }

    // False means absent or of the wrong type, and `out` then keeps the default the caller put
    // there. Only a wrong type is reported here; a caller that requires the key adds its own error
    // on false, so \"name\": 5 gives two messages for one object.
    bool str(const Node& obj, const char* key, std::string& out, const std::string& what) {
        const Node* n = obj.get(key);
        if (!n) return false;
        if (!n->isString()) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be a string, not " +
                        n->typeName());
            return false;
        }
        out = n->str;
        return true;
    }
    // Works like str for any arithmetic type: `out` changes only on success, and an absent key is
    // no error.
    template <class T>
    bool num(const Node& obj, const char* key, T& out, const std::string& what) {
        const Node* n = obj.get(key);
        if (!n) return false;
        if (!n->isNumber()) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be a number, not " +
                        n->typeName());
            return false;
        }
        // Only integer targets need the check. Floats are covered by the parser, which refuses a
        // number beyond a float's range before a Node is made. With an unsigned target the lower
        // limit is 0, so -1 is out of range.
        if constexpr (std::numeric_limits<T>::is_integer) {
            // A whole number out of the type's range cannot be converted.
            if (!(n->num >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  n->num <= static_cast<double>(std::numeric_limits<T>::max()))) {
                err(*n, std::string("\"") + key + "\" of " + what + " is out of range");
                return false;
            }
        }
        // For an integer target the fraction is cut off toward zero without an error: 2.9 is
        // stored as 2.
        out = static_cast<T>(n->num);
        return true;
    }
    // Only the JSON words true and false count; 0 and 1 are numbers and get the error.
    bool boolean(const Node& obj, const char* key, bool& out, const std::string& what) {
        const Node* n = obj.get(key);
        if (!n) return false;
        if (!n->isBool()) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be true or false, not " +
                        n->typeName());
            return false;
        }
        out = n->b;
        return true;
    }
    // Exactly three numbers are needed. The test on the size comes before the items are indexed,
    // so a short list is reported instead of being read past its end.
    bool vec3(const Node& obj, const char* key, Vec3& out, const std::string& what) {
        const Node* n = obj.get(key);
        if (!n) return false;
        if (!n->isArray() || n->items.size() != 3 || !n->items[0].isNumber() ||
            !n->items[1].isNumber() || !n->items[2].isNumber()) {
            err(*n, std::string("\"") + key + "\" of " + what + " must be [x, y, z]");
            return false;
        }
        out = {static_cast<float>(n->items[0].num), static_cast<float>(n->items[1].num),
               static_cast<float>(n->items[2].num)};
        return true;
    }
    bool color(const Node& obj, const char* key, Color& out, const std::string& what) {
        const Node* n = obj.get(key);
        if (!n) return false;
        // A node that is not an array has no items, so the loop below adds nothing in that case
        // and `ok` stays false.
        bool ok = n->isArray() && (n->items.size() == 3 || n->items.size() == 4);
        for (const auto& i : n->items) ok = ok && i.isNumber();
        if (!ok) {
            err(*n,
                std::string("\"") + key + "\" of " + what + " must be [r, g, b] or [r, g, b, a]");
            return false;
        }
        // A colour without a fourth number is opaque: [0.2, 0.4, 0.6] is stored with alpha 1.
        out = {static_cast<float>(n->items[0].num), static_cast<float>(n->items[1].num),
               static_cast<float>(n->items[2].num),
               n->items.size() == 4 ? static_cast<float>(n->items[3].num) : 1.0f};
        return true;
    }
    // One plain string serves both languages. In the object form a missing or empty Japanese text
    // falls back to the English one, but not the other way round: {\"ja\": \"...\"} alone leaves
    // `en` empty without an error. Any other type is reported and gives an empty label.
    Label label(const Node& n, const std::string& what) {
        Label l;
        if (n.isString()) {
            l.en = l.ja = n.str;
        } else if (n.isObject()) {
            str(n, "en", l.en, what);
            str(n, "ja", l.ja, what);
            if (l.ja.empty()) l.ja = l.en;
            checkUnread(n, what);
        } else {
            err(n, what + " must be a string or {\"en\": ..., \"ja\": ...}");
        }
        return l;
    }

    // Splits an operation name at its first slash and then at the first dot after it.
    // \"Door/Lock.Open\" gives object \"Door\", behaviour \"Lock\" and operation \"Open\";
    // \"Lock.Open\" leaves the object empty. Whether such an object or behaviour exists is not
    // looked up here. The position is kept in `where` so a later check can still point at the
    // line.
    std::optional<OpName> opName(const Node& n, const std::string& what) {
        if (!n.isString()) {
            err(n, what + " must be \"Behaviour.Operation\" or \"Object/Behaviour.Operation\"");
            return std::nullopt;
        }
        OpName op;
        op.where = at(n);
        std::string s = n.str;
        auto slash = s.find('/');
        if (slash != std::string::npos) {
            op.object = s.substr(0, slash);
            s = s.substr(slash + 1);
        }
        auto dot = s.find('.');
        // Both sides of the dot must hold something: \"Open\", \".Open\" and \"Lock.\" are
        // refused. The message quotes n.str, since `s` may have lost its object part by now.
        if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) {
            err(n, "operation \"" + n.str + "\" of " + what + " must be \"Behaviour.Operation\"");
            return std::nullopt;
        }
        op.behaviour = s.substr(0, dot);
        op.operation = s.substr(dot + 1);
        return op;
    }

    // `parent` is the index in def_.objects of the object whose children these are, or -1 for a
    // list at the top of a file. This and readObject call each other for nested children; the
    // parser's limit on nesting bounds how deep that goes.
    void readObjects(const Node& arr, int parent,
                     std::vector<std::pair<int, std::string>>& laterParents) {
        if (!arr.isArray()) {
            err(arr, "\"objects\" and \"children\" must be arrays");
            return;
        }
        for (const Node& o : arr.items) readObject(o, parent, laterParents);
    }

    // Reads one object, appends it to def_.objects and then reads its children, so a nested parent
    // lands before its children. An object A with children B and C, followed by D, gives indices 0
    // to 3, with 0 as the parent of B and C and -1 for D. Only a parent given by name can break
    // that order, which orderObjects repairs.
    void readObject(const Node& o, int parent,
                    std::vector<std::pair<int, std::string>>& laterParents) {
        if (!o.isObject()) {
            err(o, std::string("an object must be {...}, not ") + o.typeName());
            return;
        }
        ObjectDef d;
        d.where = at(o);
        if (!str(o, "name", d.name, "an object") || d.name.empty()) {
            err(o, "an object has no \"name\"");
            d.name = "(unnamed)";
        }
        const std::string what = "object \"" + d.name + "\"";
        d.parent = parent;
        std::string parentName;
        // Nesting wins over a \"parent\" key: the conflict is reported, and further down the name
        // is queued only for an object at the top level.
        if (str(o, "parent", parentName, what)) {
            if (parent >= 0)
                err(o, what + " is nested in another object and names a \"parent\" too");
        }
        boolean(o, "shown", d.shown, what);
        vec3(o, "position", d.position, what);
        vec3(o, "rotation", d.euler, what);
        vec3(o, "scale", d.scale, what);
        readMesh(o, d, what);
        str(o, "material", d.material, what);
        if (const Node* c = o.get("collider")) readCollider(*c, d, what);
        if (const Node* l = o.get("label")) d.label = label(*l, "label of " + what);
        if (const Node* l = o.get("description"))
            d.description = label(*l, "description of " + what);
        str(o, "tag", d.tag, what);
        if (const Node* c = o.get("camera")) readCamera(*c, d, what);
        if (const Node* l = o.get("light")) readLight(*l, d, what);
        if (const Node* u = o.get("ui")) readUi(*u, d, what);
        if (const Node* t = o.get("onTap")) readOnTap(*t, d, what);
        if (const Node* c = o.get("clips")) readClipList(*c, d, what);
        if (const Node* a = o.get("animator")) readAnimator(*a, d, what);
        boolean(o, "surviveLoads", d.surviveLoads, what);
        // After the error for a wrong type the loop does nothing, since a node that is not an
        // array has no items. The other list readers of this class rely on the same rule.
        if (const Node* bs = o.get("behaviours")) {
            if (!bs->isArray()) err(*bs, "\"behaviours\" of " + what + " must be a list");
            for (const Node& b : bs->items) readBehaviour(b, d, what);
        }
        // The key is fetched before checkUnread so that it counts as read, but its contents must
        // wait until this object has been appended and has an index for them to refer to.
        const Node* children = o.get("children");
        checkUnread(o, what);

        // The index is taken before the push, and only the index is used from here on. Reading the
        // children appends to the same vector, which may move its elements, so a reference to this
        // object would not survive; `d` itself is moved away here.
        int index = static_cast<int>(def_.objects.size());
        def_.objects.push_back(std::move(d));
        // The named parent may stand further down or in a file not read yet, so only the pair of
        // index and name is noted. An empty \"parent\" counts as none.
        if (!parentName.empty() && parent < 0) laterParents.emplace_back(index, parentName);
        if (children) readObjects(*children, index, laterParents);
    }

    void readMesh(const Node& o, ObjectDef& d, const std::string& what) {
        std::string mesh;
        if (str(o, "mesh", mesh, what)) {
            static const std::map<std::string, Mesh> meshes = {{"box", Mesh::Box},
                                                               {"plane", Mesh::Plane},
                                                               {"cylinder", Mesh::Cylinder},
                                                               {"sphere", Mesh::Sphere},
                                                               {"quad", Mesh::Quad}};
            // Any other name is a shape of the content, checked once every file is read.
            auto it = meshes.find(mesh);
            // A built-in name picks its own mesh; for any other the name itself is kept in
            // d.shape, so \"box\" gives Mesh::Box and \"desk\" gives Mesh::Shape with shape
            // \"desk\". No error is raised here for a misspelt built-in name, as it cannot be told
            // from a shape yet.
            d.mesh = it == meshes.end() ? Mesh::Shape : it->second;
            if (d.mesh == Mesh::Shape) d.shape = mesh;
        }
    }

    // `true` means a collider with the default box and `false` one that is there but disabled,
    // which differs from leaving the key out: then d.collider is not set at all. In the object
    // form the keys left out keep the defaults of ColliderDef.
    void readCollider(const Node& c, ObjectDef& d, const std::string& what) {
        ColliderDef cd;
        if (c.isBool()) {
            cd.enabled = c.b;
        } else if (c.isObject()) {
            vec3(c, "center", cd.center, what + " collider");
            vec3(c, "size", cd.size, what + " collider");
            boolean(c, "enabled", cd.enabled, what + " collider");
            boolean(c, "trigger", cd.trigger, what + " collider");
            checkUnread(c, what + " collider");
        } else {
            err(c, "\"collider\" of " + what + " must be true, false or {...}");
        }
        d.collider = cd;
    }

    void readCamera(const Node& c, ObjectDef& d, const std::string& what) {
        CameraDef cd;
        if (c.isObject()) {
            num(c, "fov", cd.fov, what + " camera");
            num(c, "near", cd.nearPlane, what + " camera");
            num(c, "far", cd.farPlane, what + " camera");
            num(c, "depth", cd.depth, what + " camera");
            checkUnread(c, what + " camera");
            // The limits are tested on the final values, defaults included, so a camera that gives
            // only \"near\" is still compared with the default far plane. The ends are excluded: a
            // fov of exactly 1 or 179 is refused, and near must be strictly below far.
            if (cd.fov <= 1 || cd.fov >= 179)
                err(c, "fov of " + what + " must be between 1 and 179 degrees");
            if (cd.nearPlane <= 0 || cd.farPlane <= cd.nearPlane)
                err(c, "near and far of " + what + " must satisfy 0 < near < far");
        } else {
            err(c, "\"camera\" of " + what + " must be {...}");
        }
        d.camera = cd;
    }

    // Without a \"type\", or with an unknown one, the light keeps the default kind of LightDef;
    // only the unknown one is an error.
    void readLight(const Node& l, ObjectDef& d, const std::string& what) {
        LightDef ld;
        if (l.isObject()) {
            std::string kind;
            if (str(l, "type", kind, what + " light")) {
                if (kind == "point")
                    ld.kind = LightKind::Point;
                else if (kind == "spot")
                    ld.kind = LightKind::Spot;
                else if (kind == "directional")
                    ld.kind = LightKind::Directional;
                else
                    err(l, "unknown light type \"" + kind + "\" of " + what);
            }
            color(l, "color", ld.color, what + " light");
            num(l, "intensity", ld.intensity, what + " light");
            num(l, "range", ld.range, what + " light");
            num(l, "angle", ld.spotAngle, what + " light");
            checkUnread(l, what + " light");
        } else {
            err(l, "\"light\" of " + what + " must be {...}");
        }
        d.light = ld;
    }

    // A single operation and a list of one come out the same. List order is kept in d.onTap, and
    // an entry that opName refuses is left out after being reported, so the entries after it are
    // still checked.
    void readOnTap(const Node& t, ObjectDef& d, const std::string& what) {
        if (t.isString()) {
            if (auto op = opName(t, "onTap of " + what)) d.onTap.push_back(*op);
        } else if (t.isArray()) {
            for (const Node& i : t.items)
                if (auto op = opName(i, "onTap of " + what)) d.onTap.push_back(*op);
        } else {
            err(t, "\"onTap\" of " + what + " must be an operation or a list of them");
        }
    }

    // Unlike a list of object names, a single string is not accepted in place of a list.
    void readClipList(const Node& c, ObjectDef& d, const std::string& what) {
        if (!c.isArray()) err(c, "\"clips\" of " + what + " must be a list of clip names");
        for (const Node& i : c.items) {
            if (i.isString())
                d.clips.push_back(i.str);
            else
                err(i, "\"clips\" of " + what + " must be a list of clip names");
        }
    }

    // \"clip\" is required and \"enabled\" optional. That the clip exists is checked in
    // checkNames, since it may be defined in another file.
    void readAnimator(const Node& a, ObjectDef& d, const std::string& what) {
        if (a.isObject()) {
            if (!str(a, "clip", d.animator, what + " animator"))
                err(a, "the animator of " + what + " names no \"clip\"");
            boolean(a, "enabled", d.animatorEnabled, what + " animator");
            checkUnread(a, what + " animator");
        } else {
            err(a, "\"animator\" of " + what + " must be {\"clip\": ..., \"enabled\": ...}");
        }
    }

    // Fills d.ui in place. The order matters: the kind comes first because the default of `blocks`
    // and the need for a rect depend on it, and the \"blocks\" key is read after that default is
    // set so that it can override it.
    void readUi(const Node& u, ObjectDef& d, const std::string& what) {
        if (!u.isObject()) {
            err(u, "\"ui\" of " + what + " must be {...}");
            return;
        }
        UiDef& ui = d.ui;
        std::string kind;
        static const std::map<std::string, UiKind> kinds = {
            {"canvas", UiKind::Canvas}, {"panel", UiKind::Panel}, {"image", UiKind::Image},
            {"button", UiKind::Button}, {"text", UiKind::Text},   {"slider", UiKind::Slider}};
        if (!str(u, "kind", kind, what + " ui")) {
            err(u, "the ui of " + what + " names no \"kind\"");
        } else if (auto it = kinds.find(kind); it == kinds.end()) {
            // get cannot return null here: `kind` holds text to look up only because str has just
            // found the key as a string.
            err(*u.get("kind"), "unknown ui kind \"" + kind + "\" of " + what);
        } else {
            ui.kind = it->second;
        }
        // Panels and images stop taps from reaching what lies under them, as on a phone.
        ui.blocks = ui.kind == UiKind::Panel || ui.kind == UiKind::Image ||
                    ui.kind == UiKind::Button || ui.kind == UiKind::Slider;
        // Only a canvas may do without a rect. One that is given is checked for any kind, a canvas
        // included, and needs exactly four numbers.
        if (const Node* r = u.get("rect")) {
            bool ok = r->isArray() && r->items.size() == 4;
            for (const auto& i : r->items) ok = ok && i.isNumber();
            if (!ok) {
                err(*r,
                    "\"rect\" of " + what + " must be [x, y, width, height] in reference pixels");
            } else {
                ui.x = static_cast<float>(r->items[0].num);
                ui.y = static_cast<float>(r->items[1].num);
                ui.w = static_cast<float>(r->items[2].num);
                ui.h = static_cast<float>(r->items[3].num);
            }
        } else if (ui.kind != UiKind::Canvas) {
            err(u, "the ui of " + what + " has no \"rect\"");
        }
        color(u, "color", ui.color, what + " ui");
        str(u, "sprite", ui.sprite, what + " ui");
        str(u, "text", ui.text, what + " ui");
        num(u, "fontSize", ui.fontSize, what + " ui");
        str(u, "align", ui.align, what + " ui");
        boolean(u, "blocks", ui.blocks, what + " ui");
        num(u, "order", ui.order, what + " ui");
        num(u, "min", ui.min, what + " ui");
        num(u, "max", ui.max, what + " ui");
        num(u, "value", ui.value, what + " ui");
        if (const Node* c = u.get("onChange")) ui.onChange = opName(*c, "onChange of " + what);
        checkUnread(u, what + " ui");
    }

    // Reads the type, \"fields\" (names, singly or in lists) and \"values\" (plain numbers,
    // booleans and strings). The keys inside both are free, so they are copied as they stand
    // rather than looked up one by one, and nothing here tests them against the behaviour's type.
    void readBehaviour(const Node& b, ObjectDef& d, const std::string& what) {
        if (!b.isObject()) {
            err(b, "a behaviour of " + what + " must be {\"type\": ...}");
            return;
        }
        BehaviourDef bd;
        bd.where = at(b);
        if (!str(b, "type", bd.type, what)) err(b, "a behaviour of " + what + " has no \"type\"");
        const std::string bwhat = bd.type + " on " + what;
        if (const Node* f = b.get("fields")) {
            if (!f->isObject()) err(*f, "\"fields\" of " + bwhat + " must be {...}");
            for (const auto& [key, val] : f->members) {
                if (val.isString()) {
                    // A single name is stored as a list of one, and fieldIsList remembers how it
                    // was written: \"door\": \"A\" and \"door\": [\"A\"] both store {\"A\"}, the
                    // first with false and the second with true.
                    bd.fields[key] = {val.str};
                    bd.fieldIsList[key] = false;
                } else if (val.isArray()) {
                    std::vector<std::string> names;
                    for (const Node& i : val.items) {
                        if (i.isString())
                            names.push_back(i.str);
                        else
                            err(i, "field \"" + key + "\" of " + bwhat + " must list names");
                    }
                    bd.fields[key] = names;
                    bd.fieldIsList[key] = true;
                } else {
                    err(val,
                        "field \"" + key + "\" of " + bwhat + " must be a name or a list of names");
                }
            }
            f->markAllRead();
        }
        // The JSON type alone decides which map a value goes to: 3 goes to `numbers`, true to
        // `bools` and \"3\" to `strings`. Nothing is converted, and null, a list or an object is
        // an error.
        if (const Node* v = b.get("values")) {
            if (!v->isObject()) err(*v, "\"values\" of " + bwhat + " must be {...}");
            for (const auto& [key, val] : v->members) {
                if (val.isNumber())
                    bd.numbers[key] = val.num;
                else if (val.isBool())
                    bd.bools[key] = val.b;
                else if (val.isString())
                    bd.strings[key] = val.str;
                else
                    err(val, "value \"" + key + "\" of " + bwhat +
                                 " must be a number, boolean or string");
            }
            v->markAllRead();
        }
        checkUnread(b, "behaviour " + bwhat);
        d.behaviours.push_back(std::move(bd));
    }

    void readMaterials(const Node& n) {
        forEachNamed(n, "materials", [&](const std::string& name, const Node& m) {
            MaterialDef md;
            md.name = name;
            md.where = at(m);
            const std::string what = "material \"" + name + "\"";
            color(m, "color", md.color, what);
            color(m, "emissive", md.emissive, what);
            str(m, "texture", md.texture, what);
            str(m, "label", md.label, what);
            // The look is read from the same node as the keys above, so this has to come before
            // checkUnread, which would otherwise report the keys it reads as unknown.
            readMaterialLook(file_, diag_, m, what, md.look);
            checkUnread(m, what);
            def_.materials.push_back(std::move(md));
        });
    }

    // Takes the whole root node of the file rather than one section, and must therefore run before
    // checkUnread is called on that root.
    void readLooks(const Node& root) { readLookSections(file_, diag_, root, def_); }

    void readSprites(const Node& n) {
        forEachNamed(n, "sprites", [&](const std::string& name, const Node& m) {
            SpriteDef sd;
            sd.name = name;
            sd.where = at(m);
            const std::string what = "sprite \"" + name + "\"";
            str(m, "file", sd.file, what);
            color(m, "color", sd.color, what);
            str(m, "label", sd.label, what);
            if (const Node* w = m.get("words")) readWords(*w, sd, what);
            checkUnread(m, what);
            def_.sprites.push_back(std::move(sd));
        });
    }

    // Reads the words drawn on a sprite. Each names its text by a key of \"texts\", which
    // checkNames looks up once all files are read, and needs a position. A bad word is reported
    // and the next one read, so one mistake does not hide the others.
    void readWords(const Node& n, SpriteDef& sd, const std::string& sprite) {
        if (!n.isArray()) {
            err(n, "\"words\" of " + sprite + " must be a list");
            return;
        }
        static const std::map<std::string, WordFace> faces = {
            {"print", WordFace::Print}, {"bold", WordFace::Bold}, {"chalk", WordFace::Chalk}};
        static const std::map<std::string, WordAlign> aligns = {
            {"left", WordAlign::Left}, {"center", WordAlign::Center}, {"right", WordAlign::Right}};
        for (const Node& w : n.items) {
            const std::string what = "a word of " + sprite;
            if (!w.isObject()) {
                err(w, what + " must be {...}");
                continue;
            }
            DrawingWord d;
            d.where = at(w);
            str(w, "text", d.text, what);
            if (d.text.empty()) err(w, what + " needs a \"text\": a key of \"texts\"");
            if (const Node* a = w.get("at")) {
                a->read = true;
                if (a->isArray() && a->items.size() == 2 && a->items[0].isNumber() &&
                    a->items[1].isNumber()) {
                    d.x = static_cast<float>(a->items[0].num);
                    d.y = static_cast<float>(a->items[1].num);
                } else {
                    err(*a, "\"at\" of " + what + " must be [x, y] in pixels of the picture");
                }
            } else {
                err(w, what + " needs \"at\": [x, y] in pixels of the picture");
            }
            // Read as doubles so that the limits apply to the number as written: a size of 3.9 is
            // refused rather than cut to 3, while 12.7 passes and is stored as 12. They start from
            // the defaults of DrawingWord, which stay when the keys are absent.
            double size = d.size, width = d.width;
            num(w, "size", size, what);
            num(w, "width", width, what);
            if (size < 4 || size > 1024)
                err(w, "\"size\" of " + what + " must be 4 to 1024 pixels");
            d.size = static_cast<int>(size);
            d.width = static_cast<int>(std::max(0.0, width));
            // The starting values are themselves names in the maps. An absent key, or one of the
            // wrong type that str has already reported, is therefore found below, and the error
            // branches run only for a string that was really given; that is why they can
            // dereference get.
            std::string face = "print", align = "left";
            str(w, "face", face, what);
            str(w, "align", align, what);
            if (auto f = faces.find(face); f != faces.end())
                d.face = f->second;
            else
                err(*w.get("face"),
                    "unknown face \"" + face + "\" of " + what + " (print, bold, chalk)");
            if (auto al = aligns.find(align); al != aligns.end())
                d.align = al->second;
            else
                err(*w.get("align"),
                    "unknown align \"" + align + "\" of " + what + " (left, center, right)");
            color(w, "color", d.color, what);
            checkUnread(w, what);
            sd.words.push_back(std::move(d));
        }
    }

    void readSounds(const Node& n) {
        forEachNamed(n, "sounds", [&](const std::string& name, const Node& m) {
            SoundDef sd;
            sd.name = name;
            sd.where = at(m);
            const std::string what = "sound \"" + name + "\"";
            str(m, "file", sd.file, what);
            str(m, "recipe", sd.recipe, what);
            num(m, "seed", sd.seed, what);
            num(m, "frequency", sd.frequency, what);
            num(m, "seconds", sd.seconds, what);
            str(m, "wave", sd.wave, what);
            checkUnread(m, what);
            // Tested after all keys are read, so the default length counts when \"seconds\" is
            // absent. Exactly 600 is allowed and 0 is not.
            if (sd.seconds <= 0 || sd.seconds > 600)
                err(m, what + " must last between 0 and 600 seconds");
            def_.sounds.push_back(std::move(sd));
        });
    }

    // A list of object names, or one name.
    std::vector<std::string> names(const Node& n, const std::string& what) {
        std::vector<std::string> out;
        // One name is returned as a list of one. For another wrong type the caller gets an empty
        // list after the error, and entries that are not strings are left out.
        if (n.isString()) return {n.str};
        if (!n.isArray()) err(n, what + " must list object names");
        for (const Node& i : n.items) {
            if (i.isString())
                out.push_back(i.str);
            else
                err(i, what + " must list object names");
        }
        return out;
    }

    // Appends the moods in the order they are written, those of the root file before those of its
    // includes. \"while\" and \"near\" may both be left out, which leaves their lists empty;
    // \"music\" is required.
    void readMoods(const Node& n) {
        if (!n.isArray()) {
            err(n, "\"moods\" must be [{\"while\": [...], \"music\": \"...\"}]");
            return;
        }
        for (const Node& m : n.items) {
            if (!m.isObject()) {
                err(m, "a mood must be {\"while\": [...], \"music\": \"...\"}");
                continue;
            }
            MoodDef md;
            md.where = at(m);
            if (const Node* w = m.get("while")) md.whileLive = names(*w, "\"while\" of a mood");
            if (const Node* near = m.get("near")) {
                if (!near->isArray()) err(*near, "\"near\" of a mood must list boxes");
                for (const Node& b : near->items) {
                    // A box needs both corners. vec3 says nothing about an absent one, so the
                    // error below covers that case as well as a node that is not an object.
                    BoxDef box;
                    if (!b.isObject() || !vec3(b, "min", box.min, "a box of a mood") ||
                        !vec3(b, "max", box.max, "a box of a mood"))
                        err(b, "a box of a mood must be {\"min\": [x, y, z], \"max\": [x, y, z]}");
                    checkUnread(b, "a box of a mood");
                    md.near.push_back(box);
                }
            }
            if (!str(m, "music", md.music, "a mood")) err(m, "a mood names no \"music\"");
            checkUnread(m, "a mood");
            def_.moods.push_back(std::move(md));
        }
    }

    // The names are added to those already there, so several files can each contribute some. Their
    // existence is checked later, against the objects of all files.
    void readDialogue(const Node& n) {
        def_.dialogueWhere = at(n);
        for (auto& name : names(n, "\"dialogue\"")) def_.dialogue.push_back(std::move(name));
    }

    void readTexts(const Node& n) {
        if (!n.isObject()) {
            err(n, "\"texts\" must be {\"key\": {\"en\": ..., \"ja\": ...}}");
            return;
        }
        for (const auto& [key, val] : n.members) {
            // def_.texts is shared by the readers of all files, so this finds a key repeated in
            // another file as well as one repeated in this section. The later text replaces the
            // earlier one, but the error keeps the scene from being returned.
            if (def_.texts.count(key)) err(val, "text \"" + key + "\" is defined twice");
            def_.texts[key] = label(val, "text \"" + key + "\"");
        }
        n.markAllRead();
    }

    void readClips(const Node& n) {
        forEachNamed(n, "clips", [&](const std::string& name, const Node& c) {
            ClipDef cd;
            cd.name = name;
            cd.where = at(c);
            const std::string what = "clip \"" + name + "\"";
            num(c, "length", cd.length, what);
            boolean(c, "loop", cd.loop, what);
            if (const Node* ts = c.get("tracks")) {
                if (!ts->isArray()) err(*ts, "\"tracks\" of " + what + " must be a list");
                for (const Node& t : ts->items) {
                    if (!t.isObject()) {
                        err(t, "a track of " + what + " must be {...}");
                        continue;
                    }
                    TrackDef td = readTrack(t, what);
                    // A clip lasts at least until its latest key: with \"length\": 1 and keys at 0
                    // and 2.5 it becomes 2.5, while a \"length\" of 4 stays 4 and holds the end.
                    // This also serves clips that give no length.
                    for (const auto& k : td.keys) cd.length = std::max(cd.length, k.t);
                    cd.tracks.push_back(std::move(td));
                }
            }
            checkUnread(c, what);
            def_.clips.push_back(std::move(cd));
        });
    }

    // Reads one track of a clip. \"property\" and at least one usable key are required; \"target\"
    // may be left out, and an empty one is not looked up by checkNames.
    TrackDef readTrack(const Node& t, const std::string& what) {
        TrackDef td;
        str(t, "target", td.target, what);
        std::string prop;
        if (str(t, "property", prop, what)) {
            if (prop == "position")
                td.property = TrackProperty::Position;
            else if (prop == "rotation")
                td.property = TrackProperty::Euler;
            else if (prop == "scale")
                td.property = TrackProperty::Scale;
            else if (prop == "shown")
                td.property = TrackProperty::Shown;
            else
                err(t, "unknown track property \"" + prop + "\" of " + what +
                           " (position, rotation, scale, shown)");
        } else {
            err(t, "a track of " + what + " names no \"property\"");
        }
        if (const Node* ks = t.get("keys")) {
            float last = -1;
            for (const Node& k : ks->items) {
                // Both forms start with the time. [1.5, 0, 2, 0] is the vector (0, 2, 0) at 1.5
                // seconds; [1.5, 1] is a single value, kept in the first component with the other
                // two at 0.
                bool ok = k.isArray() && (k.items.size() == 4 || k.items.size() == 2);
                for (const auto& i : k.items) ok = ok && i.isNumber();
                if (!ok) {
                    err(k, "a key of " + what + " must be [time, x, y, z] (or [time, shown])");
                    continue;
                }
                Key key{static_cast<float>(k.items[0].num), {}};
                if (k.items.size() == 4)
                    key.v = {static_cast<float>(k.items[1].num), static_cast<float>(k.items[2].num),
                             static_cast<float>(k.items[3].num)};
                else
                    key.v = {static_cast<float>(k.items[1].num), 0, 0};
                // Two keys at the same time are allowed, only going back is an error. A key out of
                // order is still stored and becomes the new `last`, so the one after it is
                // compared with it and not with the highest time so far.
                if (key.t < last) err(k, "the keys of " + what + " must be in time order");
                last = key.t;
                td.keys.push_back(key);
            }
        }
        if (td.keys.empty()) err(t, "a track of " + what + " has no keys");
        checkUnread(t, what + " track");
        return td;
    }

    void readMixer(const Node& n) {
        forEachNamed(n, "mixer", [&](const std::string& name, const Node& m) {
            MixerParamDef p;
            p.name = name;
            const std::string what = "mixer parameter \"" + name + "\"";
            num(m, "min", p.min, what);
            num(m, "max", p.max, what);
            num(m, "value", p.value, what);
            checkUnread(m, what);
            // Equal limits are refused too. The test uses the final values, so giving only one
            // limit compares it with the default of the other.
            if (p.min >= p.max) err(m, what + " must have min below max");
            def_.mixer.push_back(p);
        });
    }

  private:
    template <class Fn>
    void forEachNamed(const Node& n, const char* section, Fn&& fn) {
        // The namespace has to be spelt out: inside the class the plain name finds this member,
        // which hides the free function. The wrapper spares each section from passing the file
        // name and the diagnostics.
        content::forEachNamed(n, section, file_, diag_, fn);
    }

    std::string file_;
    SceneDef& def_;
    Diagnostics& diag_;
};

// Reads the sections that the root file and an included file have in common. Scene name, ambient,
// background, music, mixer and include are read in load for the root only, and this function does
// not touch them. The order of the calls does not matter for references between sections, since
// those are checked after all files.
void readFileSections(FileReader& r, const Node& root,
                      std::vector<std::pair<int, std::string>>& laterParents) {
    if (const Node* n = root.get("objects")) r.readObjects(*n, -1, laterParents);
    if (const Node* n = root.get("materials")) r.readMaterials(*n);
    if (const Node* n = root.get("clips")) r.readClips(*n);
    if (const Node* n = root.get("sprites")) r.readSprites(*n);
    if (const Node* n = root.get("sounds")) r.readSounds(*n);
    if (const Node* n = root.get("texts")) r.readTexts(*n);
    if (const Node* n = root.get("moods")) r.readMoods(*n);
    if (const Node* n = root.get("dialogue")) r.readDialogue(*n);
    r.readLooks(root);
}

// Puts parents before children after parents named across files have been resolved.
void orderObjects(SceneDef& def, const std::vector<std::pair<int, std::string>>& laterParents,
                  Diagnostics& diag) {
    // emplace does not replace an entry, so a name stands for the first object that has it. A
    // duplicate is reported with both places, and children that name it as parent go to the first.
    std::map<std::string, int> byName;
    for (int i = 0; i < static_cast<int>(def.objects.size()); ++i) {
        auto& o = def.objects[i];
        auto [it, fresh] = byName.emplace(o.name, i);
        if (!fresh) {
            const auto& first = def.objects[it->second];
            diag.error(o.where.file, o.where.line,
                       "duplicate object \"" + o.name + "\" (first at " + first.where.file + ":" +
                           std::to_string(first.where.line) + ")");
        }
    }
    // The indices noted while reading are still valid here, because objects have only been
    // appended so far. An object whose parent is not found keeps -1 and is treated as a root
    // below, so it does not turn up again as part of a cycle.
    for (const auto& [index, parentName] : laterParents) {
        auto it = byName.find(parentName);
        auto& o = def.objects[index];
        if (it == byName.end()) {
            diag.error(
                o.where.file, o.where.line,
                "object \"" + parentName + "\" not found, named as parent of \"" + o.name + "\"");
        } else {
            o.parent = it->second;
        }
    }
    // Reject cycles, then order depth-first so a parent always precedes its children.
    const int n = static_cast<int>(def.objects.size());
    // Turns the parent links round into child lists. Filling them by rising index keeps siblings,
    // and the roots, in the order they were read.
    std::vector<std::vector<int>> children(n);
    std::vector<int> roots;
    for (int i = 0; i < n; ++i) {
        int p = def.objects[i].parent;
        (p >= 0 ? children[p] : roots).push_back(i);
    }
    std::vector<int> order;
    // A std::function, since a lambda held by `auto` could not call itself by name. Each object
    // has one parent at most, so none is visited twice.
    std::function<void(int)> visit = [&](int i) {
        order.push_back(i);
        for (int c : children[i]) visit(c);
    };
    for (int r : roots) visit(r);
    // The walk starts at the roots, and an object in a cycle has no root above it, so it is
    // missing from `order`. With A under B and B under A there are no roots, `order` is empty for
    // n = 2, and both are reported.
    if (static_cast<int>(order.size()) != n) {
        std::set<int> seen(order.begin(), order.end());
        for (int i = 0; i < n; ++i)
            if (!seen.count(i)) {
                const auto& o = def.objects[i];
                diag.error(o.where.file, o.where.line,
                           "object \"" + o.name + "\" is its own ancestor");
            }
        // The objects stay where they are, still unsorted but whole, so the checks that follow can
        // run on them. The errors just added keep the scene from being returned.
        return;
    }
    // order[k] is the old index of the object that goes to place k, and newIndex is the reverse.
    // For a child at 0 whose parent is at 1, `order` is {1, 0} and newIndex is {1, 0}: the parent
    // moves to 0, the child to 1, and the child's link changes from 1 to 0.
    std::vector<int> newIndex(n);
    for (int k = 0; k < n; ++k) newIndex[order[k]] = k;
    std::vector<ObjectDef> sorted;
    sorted.reserve(n);
    for (int k = 0; k < n; ++k) {
        sorted.push_back(std::move(def.objects[order[k]]));
        // The link still holds an old index here and is translated once, as the object is placed.
        // Leaving this out would make children point at whatever now stands in the old place.
        if (sorted.back().parent >= 0) sorted.back().parent = newIndex[sorted.back().parent];
    }
    def.objects = std::move(sorted);
}

// Reports names that are defined twice or refer to nothing. It must run after all files are read,
// because a material, clip, sprite, sound, text or object may be used before the file that defines
// it. An empty name means the key was not given and is skipped where the key is optional.
// Duplicate objects and texts are not looked for here: orderObjects and readTexts do that.
void checkNames(SceneDef& def, Diagnostics& diag) {
    // Generic over the list, so it works for any element type with a `name` and a `where`. insert
    // tells whether the name was new, and the error points at the second and later definitions.
    auto dupes = [&](const auto& list, const char* kind) {
        std::set<std::string> seen;
        for (const auto& e : list)
            if (!seen.insert(e.name).second)
                diag.error(e.where.file, e.where.line,
                           std::string(kind) + " \"" + e.name + "\" is defined twice");
    };
    dupes(def.materials, "material");
    dupes(def.clips, "clip");
    dupes(def.sprites, "sprite");
    dupes(def.sounds, "sound");
    std::set<std::string> materials, clips, sprites, sounds;
    for (const auto& m : def.materials) materials.insert(m.name);
    for (const auto& c : def.clips) clips.insert(c.name);
    for (const auto& s : def.sprites) sprites.insert(s.name);
    for (const auto& s : def.sounds) sounds.insert(s.name);
    std::set<std::string> objects;
    for (const auto& o : def.objects) objects.insert(o.name);
    for (const auto& o : def.objects) {
        const std::string what = "object \"" + o.name + "\"";
        if (!o.material.empty() && !materials.count(o.material))
            diag.error(o.where.file, o.where.line,
                       "material \"" + o.material + "\" not found, used by " + what);
        for (const auto& c : o.clips)
            if (!clips.count(c))
                diag.error(o.where.file, o.where.line,
                           "clip \"" + c + "\" not found, listed by " + what);
        if (!o.animator.empty() && !clips.count(o.animator))
            diag.error(o.where.file, o.where.line,
                       "clip \"" + o.animator + "\" not found, animator of " + what);
        if (!o.ui.sprite.empty() && !sprites.count(o.ui.sprite))
            diag.error(o.where.file, o.where.line,
                       "sprite \"" + o.ui.sprite + "\" not found, used by " + what);
    }
    // A track has no position of its own, so a missing target is reported on the line of its clip.
    for (const auto& c : def.clips)
        for (const auto& t : c.tracks)
            if (!t.target.empty() && !objects.count(t.target))
                diag.error(
                    c.where.file, c.where.line,
                    "object \"" + t.target + "\" not found, animated by clip \"" + c.name + "\"");
    for (const auto& s : def.sprites)
        for (const auto& w : s.words)
            if (!w.text.empty() && !def.texts.count(w.text))
                diag.error(
                    w.where.file, w.where.line,
                    "text \"" + w.text + "\" not found, written on sprite \"" + s.name + "\"");
    for (const auto& m : def.materials)
        if (!m.texture.empty() && !sprites.count(m.texture))
            diag.error(
                m.where.file, m.where.line,
                "sprite \"" + m.texture + "\" not found, texture of material \"" + m.name + "\"");
    if (!def.music.empty() && !sounds.count(def.music))
        diag.error(def.files.empty() ? "" : def.files[0], 0,
                   "sound \"" + def.music + "\" not found, named as music");
    for (const auto& m : def.moods) {
        if (!m.music.empty() && !sounds.count(m.music))
            diag.error(m.where.file, m.where.line,
                       "sound \"" + m.music + "\" not found, named as the music of a mood");
        for (const auto& o : m.whileLive)
            if (!objects.count(o))
                diag.error(m.where.file, m.where.line,
                           "object \"" + o + "\" not found, named by a mood");
    }
    for (const auto& o : def.dialogue)
        if (!objects.count(o))
            diag.error(def.dialogueWhere.file, def.dialogueWhere.line,
                       "object \"" + o + "\" not found, named as dialogue");
}

using FileSource = std::function<std::optional<std::string>(const std::string&)>;

// The common path of both public functions; `source` returns the text of a file by name, or
// nothing if it cannot be had. A root file that cannot be read or parsed ends the load at once,
// while a failing include is reported and the others are still read. `rootDir` is only stored in
// the result.
std::optional<SceneDef> load(const std::string& rootName, const FileSource& source,
                             const std::string& rootDir, Diagnostics& diag) {
    SceneDef def;
    def.root = rootDir;
    std::vector<std::pair<int, std::string>> laterParents;
    // Owns the parsed trees, and parseFile returns a pointer into it. The next call may grow the
    // vector and move its elements, so such a pointer is good only until then.
    std::vector<std::pair<std::string, ParseResult>> parsed;

    auto parseFile = [&](const std::string& name, const std::string& from,
                         int fromLine) -> const Node* {
        auto text = source(name);
        if (!text) {
            diag.error(from.empty() ? name : from, fromLine,
                       "cannot read content file \"" + name + "\"");
            return nullptr;
        }
        parsed.emplace_back(name, parseJsonc(*text));
        auto& pr = parsed.back().second;
        if (!pr.error.empty()) {
            diag.error(name, pr.errorLine, pr.error);
            return nullptr;
        }
        if (!pr.root.isObject()) {
            diag.error(name, pr.root.line, "a content file must hold one {...}");
            return nullptr;
        }
        // Only files that parsed and hold an object are listed, in the order they were read, with
        // the root first.
        def.files.push_back(name);
        return &pr.root;
    };

    const Node* root = parseFile(rootName, "", 0);
    if (!root) return std::nullopt;
    FileReader r(rootName, def, diag);
    if (!r.str(*root, "scene", def.name, "the scene"))
        diag.error(rootName, root->line, "the root file names no \"scene\"");
    r.num(*root, "ambient", def.ambient, "the scene");
    r.color(*root, "background", def.background, "the scene");
    r.str(*root, "music", def.music, "the scene");
    if (const Node* m = root->get("mixer")) r.readMixer(*m);
    readFileSections(r, *root, laterParents);
    std::vector<std::pair<std::string, int>> includes;
    // Includes go one level deep: this key is read in the root only, so an included file cannot
    // pull in others.
    if (const Node* inc = root->get("include")) {
        if (!inc->isArray()) diag.error(rootName, inc->line, "\"include\" must list file names");
        for (const Node& i : inc->items) {
            if (!i.isString()) {
                diag.error(rootName, i.line, "\"include\" must list file names");
                continue;
            }
            // Content names files beside the root only: no absolute paths, no climbing out.
            if (i.str.empty() || i.str[0] == '/' || i.str.find("..") != std::string::npos) {
                // Folders below the root are allowed, as in \"rooms/hall.jsonc\". Two dots are
                // refused wherever they stand, so a name such as \"a..b.jsonc\" is turned down as
                // well.
                diag.error(
                    rootName, i.line,
                    "included file \"" + i.str + "\" must be a name inside the content folder");
                continue;
            }
            // The names and lines are copied out of the tree, because parsing the first include
            // may move the root's node and leave `root` and `inc` pointing at nothing.
            includes.emplace_back(i.str, i.line);
        }
    }
    // Has to come after the last key of the root is read and before the loop below, whose first
    // parse ends the use of `root`.
    r.checkUnread(*root, "the root file");
    // Starting with the root's own name makes a root that includes itself count as included twice.
    std::set<std::string> seen{rootName};
    for (const auto& [name, line] : includes) {
        if (!seen.insert(name).second) {
            diag.error(rootName, line, "file \"" + name + "\" is included twice");
            continue;
        }
        const Node* n = parseFile(name, rootName, line);
        if (!n) continue;
        FileReader fr(name, def, diag);
        readFileSections(fr, *n, laterParents);
        fr.checkUnread(*n, "a content file");
    }
    // These run even when errors were found, to report as much as possible in one go. orderObjects
    // comes first, so when it succeeds the parent links the later steps see are final indices.
    orderObjects(def, laterParents, diag);
    checkNames(def, diag);
    finishLooks(def, diag);
    // Any entry counts, including one that was in `diag` before the call, so a caller must pass an
    // empty Diagnostics to judge this load alone.
    if (!diag.empty()) return std::nullopt;
    return def;
}

}  // namespace

// Loads from disk. File names are taken relative to the folder of the root file: for
// \"content/school.jsonc\" the include \"rooms.jsonc\" is read from \"content/rooms.jsonc\", while
// diagnostics show just \"rooms.jsonc\".
std::optional<SceneDef> loadScene(const std::filesystem::path& rootFile, Diagnostics& diag) {
    const auto dir = rootFile.parent_path();
    FileSource source = [&](const std::string& name) -> std::optional<std::string> {
        FileText file = readRegularFile((dir / name).string());
        // Any failure to read becomes \"nothing\" here, and load turns that into its own message;
        // the reason held in file.error is not passed on.
        if (!file.error.empty()) return std::nullopt;
        // The move is spelt out because a member of a local is not moved by a plain return, and
        // the whole text would be copied.
        return std::move(file.text);
    };
    return load(rootFile.filename().string(), source, dir.string(), diag);
}

// Loads from texts in memory, without touching the disk. The keys of `files` must match rootName
// and the include names exactly as written, and the root folder of the result stays empty.
std::optional<SceneDef> loadSceneFromText(const std::string& rootName,
                                          const std::map<std::string, std::string>& files,
                                          Diagnostics& diag) {
    FileSource source = [&](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    return load(rootName, source, "", diag);
}

}  // namespace se::content
