#include "game/hints/hints.h"

#include "game/hints/hint_table.h"

namespace se {

Hints::Hints(Item& item) : ItemPart(item) {
    item.operation("PushButtonHint", [this] { PushButtonHint(); });
    item.operation("PushButtonHintKaku", [this] { PushButtonHintKaku(); });
    item.operation("PushButtonHintAF", [this] { PushButtonHintAF(); });
    item.operation("PushButtonHintF", [this] { PushButtonHintF(); });
}

void Hints::PushButtonHint() {
    // The flags are read as they stand now, so a milestone reached a moment ago already counts.
    for (const HintRow& row : kHints) {
        if (!(item.*row.firstFalse)) {
            text.setText(row.text);
            return;
        }
    }
    text.setText(kLastHint);
}

void Hints::PushButtonHintKaku() {
    // Only an unlock opens the hint; any other value of the gate counts as locked.
    if (item.i == 1) {
        Hint.show();
    } else {
        HintA.show();
        MenuG.hide();
    }
    item.se(34).play();
}

void Hints::PushButtonHintAF() {
    HintA.hide();
    MenuG.show();
    item.se(3).play();
}

void Hints::PushButtonHintF() {
    Hint.hide();
    HintA.hide();
    MenuG.show();
    item.se(3).play();
}

}  // namespace se
