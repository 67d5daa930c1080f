#include "game/puzzles/janken_trigger.h"

#include <string>

namespace se {

void JankenTrigger::start() {
    GManager = find("GameManager");
    set_ = operationOf(GManager, "Item", "SetJyankenGu");
    off_ = operationOf(GManager, "Item", "OffJyankenGu");
    for (const auto& [ref, name] :
         {std::pair{&set_, "SetJyankenGu"}, std::pair{&off_, "OffJyankenGu"}})
        if (!ref->valid())
            log().warning(std::string(kType) + ": the game manager has no operation " + name);
}

void JankenTrigger::onTriggerEnter(const SceneObject&, std::string_view tag) {
    if (tag != "Gu") return;
    set_();
    log().info("true");
}

void JankenTrigger::onTriggerExit(const SceneObject&, std::string_view tag) {
    if (tag != "Gu") return;
    off_();
    log().info("false");
}

}  // namespace se
