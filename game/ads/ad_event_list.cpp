#include "game/ads/ad_event_list.h"

namespace se {

AdEventList::AdEventList(Behaviour* owner, std::string name)
    : owner_(owner), name_(name), listeners_(owner, std::move(name)) {}

std::vector<AdEventList::Entry> AdEventList::entries() const {
    std::vector<Entry> out;
    const std::string& all = listeners_.get();
    std::size_t begin = 0;
    while (begin <= all.size()) {
        std::size_t end = all.find(',', begin);
        if (end == std::string::npos) end = all.size();
        std::string text = all.substr(begin, end - begin);
        const auto first = text.find_first_not_of(' ');
        text = first == std::string::npos
                   ? ""
                   : text.substr(first, text.find_last_not_of(' ') - first + 1);
        if (!text.empty()) {
            Entry e{text, "", "", ""};
            const auto slash = text.find('/');
            const auto dot = text.find('.', slash == std::string::npos ? 0 : slash);
            if (slash != std::string::npos && dot != std::string::npos) {
                e.object = text.substr(0, slash);
                e.behaviour = text.substr(slash + 1, dot - slash - 1);
                e.operation = text.substr(dot + 1);
            }
            out.push_back(e);
        }
        begin = end + 1;
    }
    return out;
}

OpRef AdEventList::resolve(const Entry& e) const {
    if (e.object.empty()) return {};
    World& w = owner_->world();
    return owner_->operationOf(SceneObject(&w, w.find(e.object)), e.behaviour, e.operation);
}

void AdEventList::warn(const Entry& e) const {
    owner_->world().log().warning(std::string(owner_->typeName()) + " on \"" +
                                  owner_->self().name() + "\": " + name_ + " names \"" + e.text +
                                  "\", which is no \"Object/Behaviour.Operation\" of the scene");
}

void AdEventList::check() const {
    for (const Entry& e : entries())
        if (!resolve(e).valid()) warn(e);
}

void AdEventList::invoke() const {
    for (const Entry& e : entries()) {
        OpRef op = resolve(e);
        if (op.valid())
            op();
        else
            warn(e);
    }
}

}  // namespace se
