/*
 * Binds tables of scene changes to an owner and plays them as ready effect lists. The constructor
 * resolves each row once, so a later run only walks bound effects. Control enters through `run` or
 * through a private step that calls it, and names resolve in one pool, borrowed from the host or
 * created here.
 */
#include "game/puzzles/cues.h"

#include "game/flow/item.h"

namespace se {

// The initialisers read `host_` because `host` is already moved from; they rely on the members'
// declaration order.
Cues::Cues(Host host, std::span<const CueList> lists)
    : host_(std::move(host)),
      ownPool_(host_.fields ? nullptr : std::make_unique<FieldPool>(host_.owner)),
      pool_(host_.fields ? host_.fields : ownPool_.get()),
      binder_({host_.owner, *pool_, host_.needStep, host_.item}) {
    lists_.reserve(lists.size());
    for (std::size_t l = 0; l < lists.size(); ++l) {
        lists_.push_back(binder_.bind(lists[l].cues));
        // The step captures `this`, so the object must stay in place while its steps can fire.
        if (lists[l].step) host_.addStep(lists[l].step, [this, l] { run(l); });
    }
}

Cues::~Cues() = default;

void Cues::run(std::size_t index) {
    // An index past the last list does nothing.
    if (index < lists_.size()) runEffects(host_.owner, lists_[index]);
}

const SceneObject& Cues::object(const std::string& name) {
    return pool_->object(name);
}
const Clip& Cues::clip(const std::string& name) {
    return pool_->clip(name);
}
SoundRef Cues::sound(const std::string& slot) {
    return pool_->sound(slot);
}

Cues::Host gameManagerCueHost(Item& item) {
    EffectBinder::Host table = item.tableHost();
    return {table.owner,
            [&item](std::string n, std::function<void()> f) {
                return item.privateStep(std::move(n), std::move(f));
            },
            std::move(table.needStep), &table.fields, table.item};
}

void checkListLength(const Behaviour& owner, const char* field, std::size_t got, std::size_t want,
                     const char* entries, const char* forWhat) {
    if (got == want) return;
    owner.world().log().warning(std::string(owner.typeName()) + " on \"" + owner.self().name() +
                                "\": " + field + " lists " + std::to_string(got) + " " + entries +
                                " for " + std::to_string(want) + " " + forWhat);
}

}  // namespace se
