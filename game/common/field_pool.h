#pragma once
// The fields a table binds: every object, clip, material and sound slot a row names becomes a
// field of the owning behaviour, so the engine binds it with the rest of the scene and reports a
// missing one at load. A field the owner already declares under that name (itself, or another
// part of the game manager) is shared; any other one is declared here, once per name. No tap and
// no delayed step looks a name up.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/behaviour.h"

namespace se {

// One of the owner's sound slots, resolved once.
struct SoundRef {
    Behaviour* owner = nullptr;
    std::string slot;
    const SoundId* id = nullptr;
    void play() const {
        if (owner && id) owner->world().playSound(*owner, slot, *id);
    }
};

class FieldPool {
  public:
    explicit FieldPool(Behaviour& owner) : owner_(owner) {}
    FieldPool(const FieldPool&) = delete;
    FieldPool& operator=(const FieldPool&) = delete;

    // Resolving is only for the owner's construction, before the scene binds its fields.
    SceneObject& object(const std::string& name);
    Clip& clip(const std::string& name);
    Material& material(const std::string& name);
    SoundRef sound(const std::string& slot);

    Behaviour& owner() const { return owner_; }

  private:
    // The owner's field of that kind and name, the first one declared, or null.
    void* declared(FieldKind kind, const std::string& name);

    Behaviour& owner_;
    // An index of the owner's fields, brought up to date on each look-up, since other parts
    // keep declaring fields while the owner is being built.
    std::size_t indexedFields_ = 0;
    std::size_t indexedClips_ = 0;
    std::map<std::pair<FieldKind, std::string>, void*> fields_;
    std::map<std::string, Clip*> clips_;
    // A deque keeps every field it declares in place.
    std::deque<ObjField> objects_;
    std::deque<ClipField> ownClips_;
    std::deque<MatField> materials_;
    std::deque<SoundField> sounds_;
};

}  // namespace se
