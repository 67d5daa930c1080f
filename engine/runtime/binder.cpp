/*
 * Connects a behaviour's registered slots to the scene by writing through the target pointers its
 * registry holds. Fields are bound first, then the content's values are set, then clips, steps and
 * operations become ids, and last the operation lists held in text values are checked. A name that
 * fails is reported and the work goes on, so one run gathers as many content errors as it can. The
 * operation lists must come after the values, because they are read from the text those values
 * fill in.
 */
#include "engine/runtime/binder.h"

#include <limits>

#include "engine/runtime/runtime_internal.h"
#include "platform/op_list.h"

namespace se {

namespace {

const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Object:
            return "object";
        case FieldKind::ObjectList:
            return "object list";
        case FieldKind::Material:
            return "material";
        case FieldKind::MaterialList:
            return "material list";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::SpriteList:
            return "sprite list";
        case FieldKind::Sound:
            return "sound";
        case FieldKind::Behaviour:
            return "behaviour";
    }
    return "?";
}

// Must name each list kind: bindField uses it to compare a field with the content and to decide
// whether an unbound field may fall back on its own name.
bool isList(FieldKind k) {
    return k == FieldKind::ObjectList || k == FieldKind::MaterialList || k == FieldKind::SpriteList;
}

}  // namespace

std::string Binder::owner() const {
    return std::string(b_.typeName()) + " on \"" + objectName_ + "\"";
}

void Binder::error(const std::string& message) const {
    // Without a diagnostics sink messages are dropped, but binding goes on just the same.
    if (diag_) diag_->error(def_.where.file, def_.where.line, message);
}

// When several objects share a name, the last one entered under it is taken. An unknown name gives
// a default id, which callers test with valid().
ObjectId Binder::objectNamed(const std::string& name) const {
    auto o = rt_.byName_.find(name);
    return o == rt_.byName_.end() ? ObjectId{} : rt_.idOf(o->second.back());
}

void Binder::bind() {
    checkMappedFields();
    for (const FieldEntry& f : reg_.fields) bindField(f);
    setValues();
    // Rows of its own tables that the behaviour could not take.
    for (const auto& p : reg_.problems) error(owner() + ": " + p);
    resolveClipsStepsAndOps();
    checkOpLists();
}

// Goes from the content to the registry, catching misspelt names that the loop over registered
// fields would never look up.
void Binder::checkMappedFields() {
    for (const auto& [name, names] : def_.fields)
        if (reg_.fieldIndex(name) < 0) error("unknown field \"" + name + "\" bound for " + owner());
}

// Picks the names for one field, then hands them to the binder for its kind. An unmapped field
// "door" looks for something called "door"; a list has no such default and is an error. Both early
// returns leave the target as it was.
void Binder::bindField(const FieldEntry& f) {
    static const std::vector<std::string> none;
    auto it = def_.fields.find(f.name);
    // Declared out here because `names` may point at it until the binder for the kind returns.
    std::vector<std::string> sameName;
    const std::vector<std::string>* names = &none;
    if (it != def_.fields.end()) {
        // `at` throws for a missing key, so the content must record for each mapped field whether
        // it was written as a list.
        if (def_.fieldIsList.at(f.name) != isList(f.kind)) {
            error("field \"" + f.name + "\" of " + owner() + " is " +
                  (isList(f.kind) ? "a list" : "not a list") + " (" + kindName(f.kind) + ")");
            return;
        }
        names = &it->second;
    } else if (isList(f.kind)) {
        error("list field \"" + f.name + "\" of " + owner() + " left unbound");
        return;
    } else {
        sameName.push_back(f.name);  // the same-name default
        names = &sameName;
    }
    switch (f.kind) {
        case FieldKind::Object:
            return bindObject(f, *names);
        case FieldKind::ObjectList:
            return bindObjectList(f, *names);
        case FieldKind::Material:
        case FieldKind::MaterialList:
            return bindEntries<Material>(f, *names, rt_.names_->materials, "material",
                                         f.kind == FieldKind::MaterialList);
        case FieldKind::Sprite:
        case FieldKind::SpriteList:
            return bindEntries<Sprite>(f, *names, rt_.names_->sprites, "sprite",
                                       f.kind == FieldKind::SpriteList);
        case FieldKind::Sound:
            return bindSound(f, *names);
        case FieldKind::Behaviour:
            return bindBehaviourRef(f, *names);
    }
}

// The handle is written even when the object is missing, so the field then holds this runtime with
// an invalid id rather than its earlier value.
void Binder::bindObject(const FieldEntry& f, const std::vector<std::string>& names) {
    const ObjectId id = objectNamed(names[0]);
    if (!id.valid())
        error("object \"" + names[0] + "\" not found, bound by field \"" + f.name + "\" of " +
              owner());
    *static_cast<SceneObject*>(f.target) = SceneObject(&rt_, id);
}

void Binder::bindObjectList(const FieldEntry& f, const std::vector<std::string>& names) {
    auto* list = static_cast<std::vector<SceneObject>*>(f.target);
    list->clear();
    list->reserve(names.size());
    for (const auto& n : names) {
        const ObjectId id = objectNamed(n);
        if (!id.valid())
            error("object \"" + n + "\" not found, listed in field \"" + f.name + "\" of " +
                  owner());
        // A missing object still takes its place, so entry 2 of the field is always entry 2 of the
        // content's list.
        list->push_back(SceneObject(&rt_, id));
    }
}

// T must be the handle type that the field's target really has, since the target is untyped and
// cast without a check; bindField pairs each kind with its type.
template <class T>
void Binder::bindEntries(const FieldEntry& f, const std::vector<std::string>& names,
                         const NameIndex& table, const char* kind, bool list) {
    std::vector<T> found;
    found.reserve(names.size());
    for (const auto& n : names) {
        const int m = table.find(n);
        if (m < 0)
            error(std::string(kind) + " \"" + n + "\" not found, bound by field \"" + f.name +
                  "\" of " + owner());
        T entry;
        // The id types differ between handles, hence the decltype. A name not found gives -1,
        // stored as 4294967295, and keeps its place in the list.
        entry.id = decltype(entry.id){static_cast<std::uint32_t>(m)};
        found.push_back(entry);
    }
    if (list)
        *static_cast<std::vector<T>*>(f.target) = std::move(found);
    else
        *static_cast<T*>(f.target) = found[0];
}

void Binder::bindSound(const FieldEntry& f, const std::vector<std::string>& names) {
    const int m = rt_.names_->sounds.find(names[0]);
    if (m < 0)
        error("sound \"" + names[0] + "\" not found, bound by slot \"" + f.name + "\" of " +
              owner());
    *static_cast<SoundId*>(f.target) = SoundId{static_cast<std::uint32_t>(m)};
}

// Ends with either a behaviour of the wanted type or null. The two failures are told apart in the
// message: no such object, or an object without that behaviour.
void Binder::bindBehaviourRef(const FieldEntry& f, const std::vector<std::string>& names) {
    const ObjectId id = objectNamed(names[0]);
    Behaviour* other = id.valid() ? rt_.behaviourOn(id, f.behaviourType) : nullptr;
    if (!id.valid())
        error("object \"" + names[0] + "\" not found, bound by field \"" + f.name + "\" of " +
              owner());
    else if (!other)
        error("object \"" + names[0] + "\" carries no " + f.behaviourType + ", bound by field \"" +
              f.name + "\" of " + owner());
    *static_cast<Behaviour**>(f.target) = other;
}

// Writes the content's numbers, flags and texts over the registered values. The kind is checked
// before each cast, because the target is untyped and a wrong kind would overwrite memory of
// another type. A rejected entry leaves its value as it was, and the loop moves on to the next.
void Binder::setValues() {
    for (const auto& [name, v] : def_.numbers) {
        const ValueEntry* e = reg_.findValue(name);
        if (!e || (e->kind != ValueKind::Int && e->kind != ValueKind::Float)) {
            error("unknown number \"" + name + "\" set for " + owner());
            continue;
        }
        if (e->kind == ValueKind::Float) {
            *static_cast<float*>(e->target) = static_cast<float>(v);
            continue;
        }
        // A number out of an int's range cannot be converted.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) {
            // The range test is negated so that a NaN, which fails both comparisons, also ends
            // here. Numbers that pass lose any fraction, so 2.7 becomes 2.
            error("number \"" + name + "\" set for " + owner() + " is out of range");
            continue;
        }
        *static_cast<int*>(e->target) = static_cast<int>(v);
    }
    for (const auto& [name, v] : def_.bools) {
        const ValueEntry* e = reg_.findValue(name);
        if (!e || e->kind != ValueKind::Bool) {
            error("unknown flag \"" + name + "\" set for " + owner());
            continue;
        }
        *static_cast<bool*>(e->target) = v;
    }
    for (const auto& [name, v] : def_.strings) {
        const ValueEntry* e = reg_.findValue(name);
        if (!e || e->kind != ValueKind::String) {
            error("unknown text value \"" + name + "\" set for " + owner());
            continue;
        }
        *static_cast<std::string*>(e->target) = v;
    }
}

// Turns the names the behaviour asked for into ids, written through each request's `out` pointer.
// Clips come from the scene's table, while steps and its own operations come from its own
// registry.
void Binder::resolveClipsStepsAndOps() {
    for (const auto& p : reg_.problems) error(owner() + ": " + p);
    for (auto& c : reg_.clips) {
        const int m = rt_.names_->clips.find(c.name);
        if (m < 0) error("clip \"" + c.name + "\" not found, played by " + owner());
        // An unknown clip stores -1 as the largest 32-bit index; steps below do the same, whereas
        // a failed operation gets an empty reference.
        c.out->id = ClipId{static_cast<std::uint32_t>(m)};
    }
    for (auto& s : reg_.stepNeeds) {
        const int m = reg_.stepIndex(s.name);
        if (m < 0)
            error("step \"" + s.name + "\" is scheduled by " + owner() +
                  " but no step of that name is registered");
        *s.out = StepId{static_cast<std::uint32_t>(m)};
    }
    for (auto& o : reg_.opNeeds) {
        // A request that names a behaviour is for someone else's operation; one without is looked
        // up in this behaviour's own table.
        if (!o.behaviour.empty()) {
            resolveOtherOp(o);
            continue;
        }
        const int m = reg_.opIndex(o.name);
        if (m < 0)
            error("operation \"" + o.name + "\" is run by " + owner() +
                  " but no operation of that name is registered");
        *o.out = m < 0 ? OpRef{} : OpRef{&b_, static_cast<std::uint32_t>(m)};
    }
}

// Another behaviour's operation, reached as a tap reaches it: every behaviour of the scene is
// created before any is bound, so its table is complete here.
void Binder::resolveOtherOp(OpNeed& need) {
    Behaviour* target = nullptr;
    std::uint32_t index = 0;
    // The object is left empty because the request knows only a behaviour and an operation. No
    // diagnostics are passed to the lookup, so the message below is the only one and can say where
    // the call came from.
    const content::OpName op{"", need.behaviour, need.name, def_.where};
    if (rt_.resolveOp(op, false, &target, &index, nullptr)) {
        *need.out = OpRef{target, index};
        return;
    }
    *need.out = OpRef{};
    error(owner() + ": " + (need.where.empty() ? "" : need.where + ": ") + "operation \"" +
          need.name + "\" of " + need.behaviour + " is called, but the scene has no " +
          need.behaviour + " with that operation");
}

// A text value that names operations: each entry, as the content set it, must name an operation
// of the scene as a tap would reach it. The behaviour looks them up again when it runs them.
void Binder::checkOpLists() {
    // Checks only: the target and index found are thrown away. An entry of the wrong form is
    // reported and skipped, as it has no parts to look up.
    for (const OpListNeed& need : reg_.opListNeeds)
        for (const OpListEntry& e : splitOpList(*need.text)) {
            const std::string where = owner() + ": " + need.value + " names \"" + e.text + "\"";
            if (!e.wellFormed()) {
                error(where + ", which is not of the form \"Object/Behaviour.Operation\"");
                continue;
            }
            const content::OpName op{e.object, e.behaviour, e.operation, def_.where};
            Behaviour* target = nullptr;
            std::uint32_t index = 0;
            // Fresh for each entry, so its reasons are not repeated for the next one. They are
            // reported again through error() to gain the owner, the value and the entry's text.
            content::Diagnostics why;
            if (!rt_.resolveOp(op, false, &target, &index, &why))
                for (const auto& d : why.list()) error(where + ": " + d.message);
        }
}

}  // namespace se
