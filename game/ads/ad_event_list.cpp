/*
 * Keeps the listeners as text and, on each invoke, splits it, resolves every entry in turn and
 * calls the operation or logs a warning, so one bad name does not stop the rest.
 */
#include "game/ads/ad_event_list.h"

namespace se {

// Members initialise in declaration order, so name_ copies the name before listeners_ moves it
// away.
AdEventList::AdEventList(Behaviour* owner, std::string name)
    : owner_(owner), name_(name), listeners_(owner, std::move(name)) {
    FieldRegistrar::opsNamedIn(owner, &listeners_.get());
}

OpRef AdEventList::resolve(const OpListEntry& e) const {
    if (!e.wellFormed()) return {};
    World& w = owner_->world();
    return owner_->operationOf(SceneObject(&w, w.find(e.object)), e.behaviour, e.operation);
}

void AdEventList::warn(const OpListEntry& e) const {
    owner_->world().log().warning(std::string(owner_->typeName()) + " on \"" +
                                  owner_->self().name() + "\": " + name_ + " names \"" + e.text +
                                  "\", which is no \"Object/Behaviour.Operation\" of the scene");
}

void AdEventList::invoke() const {
    for (const OpListEntry& e : splitOpList(listeners_.get())) {
        OpRef op = resolve(e);
        if (op.valid())
            op();
        else
            warn(e);
    }
}

}  // namespace se
