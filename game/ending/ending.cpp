#include "game/ending/ending.h"

namespace se {

Ending::Ending(Item& item) : ItemPart(item) {
    // The wrestler receiving the soul schedules this first step of the ending by name.
    EIti_ = item.privateStep("EIti", [] {});
}

}  // namespace se
