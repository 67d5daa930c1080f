#include "game/progress/progress_keys.h"

#include "game/progress/key_table.h"

namespace se {

ProgressKeys::ProgressKeys(Item& item) : ItemPart(item) {
    for (const KeyRow& row : kKeys)
        if (row.load) item.operation(row.load, [this, &row] { load(row); });
    item.operation("PushButtonSaku", [this] { PushButtonSaku(); });
}

void ProgressKeys::load(const KeyRow& row) {
    ProgressStore& store = item.world().store();
    if (store.exists(row.key)) item.*row.flag = store.read(row.key);
}

void ProgressKeys::PushButtonSaku() {
    // Only the milestones go: the game has still been started, and nothing in memory changes.
    ProgressStore& store = item.world().store();
    for (const KeyRow& row : kKeys)
        if (row.erasedByReset) store.erase(row.key);
}

}  // namespace se
