/*
 * Finds the owner's field for a name, or creates one in the pool when the registry has none.
 * Lookups use maps filled from the registry's lists, and each call indexes only the entries added
 * since the last, so those lists may only grow at the end.
 */
#include "game/common/field_pool.h"

namespace se {

void* FieldPool::declared(FieldKind kind, const std::string& name) {
    const std::vector<FieldEntry>& fields = owner_.registry().fields;
    for (; indexedFields_ < fields.size(); ++indexedFields_) {
        const FieldEntry& f = fields[indexedFields_];
        // The first entry of a kind and name wins; the kind is in the key, so an object and a
        // sound may share a name.
        fields_.try_emplace({f.kind, f.name}, f.target);
    }
    auto it = fields_.find({kind, name});
    return it == fields_.end() ? nullptr : it->second;
}

SceneObject& FieldPool::object(const std::string& name) {
    if (void* f = declared(FieldKind::Object, name)) return *static_cast<SceneObject*>(f);
    return objects_.emplace_back(&owner_, name);
}

Clip& FieldPool::clip(const std::string& name) {
    const std::vector<ClipNeed>& clips = owner_.registry().clips;
    for (; indexedClips_ < clips.size(); ++indexedClips_)
        clips_.try_emplace(clips[indexedClips_].name, clips[indexedClips_].out);
    auto it = clips_.find(name);
    if (it != clips_.end()) return *it->second;
    return ownClips_.emplace_back(&owner_, name);
}

Material& FieldPool::material(const std::string& name) {
    if (void* f = declared(FieldKind::Material, name)) return *static_cast<Material*>(f);
    return materials_.emplace_back(&owner_, name);
}

SoundRef FieldPool::sound(const std::string& slot) {
    if (!declared(FieldKind::Sound, slot)) sounds_.emplace_back(&owner_, slot);
    // The second lookup picks up an entry registered by the slot just created.
    return {&owner_, slot, static_cast<const SoundId*>(declared(FieldKind::Sound, slot))};
}

}  // namespace se
