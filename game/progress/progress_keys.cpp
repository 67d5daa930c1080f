#include "game/progress/progress_keys.h"

namespace se {

ProgressKeys::ProgressKeys(Item& item) : ItemPart(item) {}

}  // namespace se
