#pragma once
// The base of every behaviour and the field types through which the scene content binds it.
//
// A behaviour declares each bound field, exposed value, public operation and private step once,
// by its name. Field types register themselves with their owner when constructed, so a field is
// written in one place only:
//
//     ObjField cam{this, "cam"};          // binds the object "cam" unless the content says
//     otherwise Value<int> wallNo{this, "wallNo"};  // readable and settable by scripts and dumps
//     SoundField se{this, "se"};
//
// Operations and steps are registered in the constructor:
//
//     op("PushButtonRight", [this] { PushButtonRight(); });
//     StepId hOn = step("HOn", [this] { HOn(); });
//     ... after(1.5, hOn);
//
// The engine binds everything after the scene has been built and reports every name that does
// not resolve as a content error; no tap and no delayed call looks a string up.

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/name_index.h"
#include "platform/scene_object.h"
#include "platform/types.h"
#include "platform/world.h"

namespace se {

class Behaviour;

class Material {
  public:
    MaterialId id;
};
class Clip {
  public:
    ClipId id;
};
class Sprite {
  public:
    SpriteId id;
};

inline void SceneObject::setMaterial(const Material& m) const {
    if (world_) world_->setMaterial(id_, m.id);
}
inline void SceneObject::play(const Clip& c) const {
    if (world_) world_->playClip(id_, c.id);
}
inline void SceneObject::setSprite(const Sprite& s) const {
    if (world_) world_->setSprite(id_, s.id);
}
inline const std::string& SceneObject::name() const {
    static const std::string none = "(none)";
    return world_ ? world_->nameOf(id_) : none;
}

enum class FieldKind {
    Object,
    ObjectList,
    Material,
    MaterialList,
    Sprite,
    SpriteList,
    Sound,
    Behaviour
};
enum class ValueKind { Int, Bool, Float, String, AtomicBool };

struct FieldEntry {
    std::string name;
    FieldKind kind;
    void* target;
    std::string behaviourType;  // for FieldKind::Behaviour
};
struct ValueEntry {
    std::string name;
    ValueKind kind;
    void* target;
};
struct OpEntry {
    std::string name;
    std::function<void()> fn;
};
struct FloatOpEntry {
    std::string name;
    std::function<void(float)> fn;
};
struct StepEntry {
    std::string name;
    std::function<void()> fn;
};
struct ClipNeed {
    std::string name;
    Clip* out;
};
struct StepNeed {
    std::string name;
    StepId* out;
};
struct OpRef;
struct OpNeed {
    std::string name;
    OpRef* out;
    // Another behaviour's operation: that of the one behaviour of this type in the scene, as a tap
    // naming "Type.Operation" reaches it. Empty: one of this behaviour's own.
    std::string behaviour = {};
    // Where the table that names it stands ("file:line"), for the error when it does not exist.
    std::string where = {};
};
// A text value whose content names operations, "Object/Behaviour.Operation" separated by commas
// (see op_list.h). The behaviour looks them up itself, when it runs them; the binder checks, once
// the content's values are set, that each names an operation of the scene.
struct OpListNeed {
    std::string value;        // the value's name, for messages
    const std::string* text;  // its text, as the content set it
};
// Another behaviour's public operation, resolved once at start-up through an object.
struct OpRef {
    Behaviour* target = nullptr;
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return target != nullptr; }
    void operator()() const;
};

struct Registry;

// The names a behaviour class answers to, each mapped to its handle (its place in the instance's
// table). Every instance of a class registers the same names in the same order, so the index is
// made once per class, from the first instance the engine binds, and shared by all the others;
// binding and every look-up by name are then one hash look-up, never a walk over the table.
class HandlerIndex {
  public:
    explicit HandlerIndex(const Registry& r);
    // Whether an instance's table holds the same names in the same places as the one this index
    // was made from (one that registers by what it was given gets an index of its own).
    bool fits(const Registry& r) const;
    int field(std::string_view name) const { return fields_.find(name); }
    int value(std::string_view name) const { return values_.find(name); }
    int op(std::string_view name) const { return ops_.find(name); }
    int floatOp(std::string_view name) const { return floatOps_.find(name); }
    int step(std::string_view name) const { return steps_.find(name); }

  private:
    using Names = std::vector<std::string_view>;
    template <class List>
    static Names namesOf(const List& list, const NameIndex& index) {
        Names out;
        out.reserve(list.size());
        for (const auto& e : list) out.push_back(index.key(e.name));
        return out;
    }
    template <class List>
    static bool sameNames(const List& list, const Names& names) {
        if (list.size() != names.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name != names[i]) return false;
        return true;
    }
    NameIndex fields_, values_, ops_, floatOps_, steps_;
    Names order_[5];
};

// The handler table of one behaviour instance: every name it answers to, in the order it was
// declared. Its names are looked up through the class's HandlerIndex once the engine has bound
// the instance; before that (while the behaviour is being built) by a walk.
struct Registry {
    std::vector<FieldEntry> fields;
    std::vector<ValueEntry> values;
    std::vector<OpEntry> ops;
    std::vector<FloatOpEntry> floatOps;
    std::vector<StepEntry> steps;
    std::vector<ClipNeed> clips;
    std::vector<StepNeed> stepNeeds;
    std::vector<OpNeed> opNeeds;  // operations its tables name: its own or another behaviour's
    std::vector<OpListNeed> opListNeeds;
    // Rows of the behaviour's own tables that it cannot take, each reported at load.
    std::vector<std::string> problems;
    std::shared_ptr<const HandlerIndex> index;

    const OpEntry* findOp(std::string_view name) const {
        const int i = opIndex(name);
        return i < 0 ? nullptr : &ops[static_cast<std::size_t>(i)];
    }
    int fieldIndex(std::string_view name) const {
        return index ? index->field(name) : walk(fields, name);
    }
    int opIndex(std::string_view name) const { return index ? index->op(name) : walk(ops, name); }
    int floatOpIndex(std::string_view name) const {
        return index ? index->floatOp(name) : walk(floatOps, name);
    }
    int stepIndex(std::string_view name) const {
        return index ? index->step(name) : walk(steps, name);
    }
    const ValueEntry* findValue(std::string_view name) const {
        const int i = index ? index->value(name) : walk(values, name);
        return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
    }

  private:
    template <class List>
    static int walk(const List& list, std::string_view name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

inline HandlerIndex::HandlerIndex(const Registry& r)
    : fields_(r.fields),
      values_(r.values),
      ops_(r.ops),
      floatOps_(r.floatOps),
      steps_(r.steps),
      order_{namesOf(r.fields, fields_), namesOf(r.values, values_), namesOf(r.ops, ops_),
             namesOf(r.floatOps, floatOps_), namesOf(r.steps, steps_)} {}

inline bool HandlerIndex::fits(const Registry& r) const {
    return sameNames(r.fields, order_[0]) && sameNames(r.values, order_[1]) &&
           sameNames(r.ops, order_[2]) && sameNames(r.floatOps, order_[3]) &&
           sameNames(r.steps, order_[4]);
}

// What a behaviour that hears taps is told of a tap that landed on a target with operations:
// once before they run and once after, with whether they changed the game (a value of any
// behaviour, anything a player could see, a step scheduled, a routine started, the mixer, a scene
// load; a sound or the start of a clip alone is no change).
struct HeardTap {
    SceneObject target;
    std::span<Behaviour* const> ran;  // the behaviours whose operations the tap runs, in order
    bool done = false;                // false: before the operations run
    bool changed = false;             // once done
};

class Behaviour {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    // The content type name ("Item", "move", ...).
    virtual const char* typeName() const = 0;

    // Lifecycle, as the engine runs it: awake when the object is created, start once before the
    // first frame in which the object is live, update every frame while live (only when ticks are
    // on), onDestroy when the scene unloads.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    // Whether update() would change nothing in the coming frame. A behaviour that ticks only to
    // poll a flag says so while the flag is down: a headless walk (the explorer) then lets the
    // clock jump over the frames in which nothing else happens either.
    virtual bool idleUpdate() const { return false; }
    // Whether update() moves nothing but its own object's look and its own private fields, and
    // reads nothing else of the game (a fade that makes its image a little more opaque each
    // frame): a headless walk's quiet frames then run it alone, frame after frame, instead of
    // playing every frame whole.
    virtual bool lookOnlyUpdate() const { return false; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const SceneObject& /*other*/, std::string_view /*tag*/) {}
    virtual void onTriggerExit(const SceneObject& /*other*/, std::string_view /*tag*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Only for a behaviour that hears taps (opt-in, like ticks).
    virtual void onTap(const HeardTap& /*tap*/) {}

    bool ticks() const { return ticks_; }
    bool hearsTaps() const { return hearsTaps_; }
    World& world() const { return *world_; }
    SceneObject self() const { return SceneObject(world_, self_); }
    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }

    // Resolves a public operation of the behaviour `type` on `object`; invalid when missing.
    OpRef operationOf(const SceneObject& object, std::string_view type, std::string_view op) const;

    // Engine side: attach to the world (done before awake).
    void attach(World* world, ObjectId self) {
        world_ = world;
        self_ = self;
    }

  protected:
    void setTicks(bool on) { ticks_ = on; }
    // Set in the constructor: the engine reads it once, when the scene is built.
    void setHearsTaps(bool on) { hearsTaps_ = on; }
    void op(std::string name, std::function<void()> fn) {
        registry_.ops.push_back({std::move(name), std::move(fn)});
    }
    void opFloat(std::string name, std::function<void(float)> fn) {
        registry_.floatOps.push_back({std::move(name), std::move(fn)});
    }
    StepId step(std::string name, std::function<void()> fn) {
        registry_.steps.push_back({std::move(name), std::move(fn)});
        return StepId{static_cast<std::uint32_t>(registry_.steps.size() - 1)};
    }
    // For tables that name their next step: the name is resolved when the scene is bound, and an
    // unknown name is a content error.
    void needStep(std::string name, StepId* out) {
        registry_.stepNeeds.push_back({std::move(name), out});
    }
    // The same for one of this behaviour's own public operations (a table that runs them by name).
    void needOp(std::string name, OpRef* out) {
        registry_.opNeeds.push_back({std::move(name), out});
    }
    // Another behaviour's public operation, the one a tap on "Type.Operation" reaches; one that
    // does not exist is a content error.
    void needOpOf(std::string behaviour, std::string name, OpRef* out) {
        registry_.opNeeds.push_back({std::move(name), out, std::move(behaviour)});
    }
    // A DelayedCall of one of this behaviour's own steps.
    void after(double seconds, StepId s) { world_->schedule(*this, s, seconds); }
    void routine(std::function<bool()> stepFn) { world_->startRoutine(*this, std::move(stepFn)); }
    DebugLog& log() const { return world_->log(); }
    ProgressStore& store() const { return world_->store(); }
    SceneObject find(std::string_view name) const {
        return SceneObject(world_, world_->find(name));
    }

  private:
    friend class FieldRegistrar;
    World* world_ = nullptr;
    ObjectId self_;
    bool ticks_ = false;
    bool hearsTaps_ = false;
    Registry registry_;
};

inline void OpRef::operator()() const {
    if (target && index < target->registry().ops.size()) target->registry().ops[index].fn();
}

inline OpRef Behaviour::operationOf(const SceneObject& object, std::string_view type,
                                    std::string_view name) const {
    if (!object.valid()) return {};
    Behaviour* b = world_->behaviourOn(object.id(), type);
    if (!b) return {};
    int i = b->registry().opIndex(name);
    if (i < 0) return {};
    return OpRef{b, static_cast<std::uint32_t>(i)};
}

// Field registration, used by the field types below.
class FieldRegistrar {
  public:
    static void field(Behaviour* owner, std::string name, FieldKind kind, void* target,
                      std::string type = {}) {
        owner->registry_.fields.push_back({std::move(name), kind, target, std::move(type)});
    }
    static void value(Behaviour* owner, std::string name, ValueKind kind, void* target) {
        owner->registry_.values.push_back({std::move(name), kind, target});
    }
    static void clip(Behaviour* owner, std::string name, Clip* out) {
        owner->registry_.clips.push_back({std::move(name), out});
    }
    // The text value registered at `text` names operations that must exist in the scene.
    static void opsNamedIn(Behaviour* owner, const std::string* text) {
        for (const ValueEntry& v : owner->registry_.values)
            if (v.target == text) {
                owner->registry_.opListNeeds.push_back({v.name, text});
                return;
            }
        owner->registry_.problems.push_back("an operation list is checked in no text value of its");
    }
};

// A bound scene object. Binds the object of the same name unless the content maps it.
class ObjField : public SceneObject {
  public:
    ObjField(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::Object,
                              static_cast<SceneObject*>(this));
    }
    ObjField(const ObjField&) = delete;
    ObjField& operator=(const ObjField&) = delete;
    ObjField& operator=(const SceneObject& o) {
        SceneObject::operator=(o);
        return *this;
    }
};

// A bound list of scene objects (the content gives the names in order).
class ObjList : public std::vector<SceneObject> {
  public:
    ObjList(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::ObjectList,
                              static_cast<std::vector<SceneObject>*>(this));
    }
    ObjList(const ObjList&) = delete;
};

class MatField : public Material {
  public:
    MatField(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::Material,
                              static_cast<Material*>(this));
    }
    MatField(const MatField&) = delete;
};

class MatList : public std::vector<Material> {
  public:
    MatList(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::MaterialList,
                              static_cast<std::vector<Material>*>(this));
    }
    MatList(const MatList&) = delete;
};

class SpriteField : public Sprite {
  public:
    SpriteField(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::Sprite,
                              static_cast<Sprite*>(this));
    }
    SpriteField(const SpriteField&) = delete;
};

// A bound list of sprites (the content gives the names in order).
class SpriteList : public std::vector<Sprite> {
  public:
    SpriteList(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::SpriteList,
                              static_cast<std::vector<Sprite>*>(this));
    }
    SpriteList(const SpriteList&) = delete;
};

// A clip the behaviour plays by name; the name must be a clip of the content.
class ClipField : public Clip {
  public:
    ClipField(Behaviour* owner, std::string name) {
        FieldRegistrar::clip(owner, std::move(name), static_cast<Clip*>(this));
    }
    ClipField(const ClipField&) = delete;
};

// A numbered sound slot (`se`, `se1`, ...) played as a one-shot through the behaviour's source.
class SoundField {
  public:
    SoundField(Behaviour* owner, std::string name) : owner_(owner), name_(std::move(name)) {
        FieldRegistrar::field(owner, name_, FieldKind::Sound, &sound_);
    }
    SoundField(const SoundField&) = delete;
    void play() const { owner_->world().playSound(*owner_, name_, sound_); }
    const std::string& name() const { return name_; }

  private:
    Behaviour* owner_;
    std::string name_;
    SoundId sound_;
};

// A reference to a behaviour of type T on a bound object (same-name default, like objects).
template <class T>
class BehaviourField {
  public:
    BehaviourField(Behaviour* owner, std::string name) {
        FieldRegistrar::field(owner, std::move(name), FieldKind::Behaviour, &ptr_, T::kType);
    }
    BehaviourField(const BehaviourField&) = delete;
    T* get() const { return static_cast<T*>(ptr_); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return ptr_ != nullptr; }

  private:
    Behaviour* ptr_ = nullptr;
};

template <class T>
constexpr ValueKind valueKindOf();
template <>
constexpr ValueKind valueKindOf<int>() {
    return ValueKind::Int;
}
template <>
constexpr ValueKind valueKindOf<bool>() {
    return ValueKind::Bool;
}
template <>
constexpr ValueKind valueKindOf<float>() {
    return ValueKind::Float;
}
template <>
constexpr ValueKind valueKindOf<std::string>() {
    return ValueKind::String;
}

// A plain value the scripts, the dump and the content can read and set by name.
template <class T>
class Value {
  public:
    Value(Behaviour* owner, std::string name, T init = T{}) : v_(std::move(init)) {
        FieldRegistrar::value(owner, std::move(name), valueKindOf<T>(), &v_);
    }
    Value(const Value&) = delete;
    Value& operator=(const Value& o) {
        v_ = o.v_;
        return *this;
    }
    Value& operator=(T v) {
        v_ = std::move(v);
        return *this;
    }
    operator const T&() const { return v_; }
    const T& get() const { return v_; }
    T& ref() { return v_; }
    Value& operator+=(T d) {
        v_ += d;
        return *this;
    }
    Value& operator-=(T d) {
        v_ -= d;
        return *this;
    }
    Value& operator++() {
        ++v_;
        return *this;
    }
    Value& operator--() {
        --v_;
        return *this;
    }

  private:
    T v_;
};

using Flag = Value<bool>;

// A flag raised from any thread and consumed on the main thread.
class AtomicFlag {
  public:
    AtomicFlag(Behaviour* owner, std::string name) {
        FieldRegistrar::value(owner, std::move(name), ValueKind::AtomicBool, &v_);
    }
    void raise() { v_.store(true, std::memory_order_release); }
    // True once per raise (several raises before a consume count as one).
    bool consume() { return v_.exchange(false, std::memory_order_acq_rel); }
    bool get() const { return v_.load(std::memory_order_acquire); }

  private:
    std::atomic<bool> v_{false};
};

}  // namespace se
