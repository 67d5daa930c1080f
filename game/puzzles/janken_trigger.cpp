/*
 * Forwards enter and exit events of objects tagged "Gu" to two game manager operations, which set
 * and clear its `doesHaveGu`.
 */
#include "game/puzzles/janken_trigger.h"

namespace se {

JankenTrigger::JankenTrigger() {
    // Bound by name, so the handlers never need `GManager`.
    needOpOf("Item", "SetJyankenGu", &set_);
    needOpOf("Item", "OffJyankenGu", &off_);
}

void JankenTrigger::start() {
    GManager = find("GameManager");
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
