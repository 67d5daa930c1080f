#pragma once
// Continue: rebuilding the scene stage by stage from the saved keys, behind a white-out, and
// handing the player the front wall of the hall.

#include <deque>
#include <vector>

#include "game/flow/item.h"
#include "game/flow/item_part.h"
#include "game/flow/scene_tables.h"

namespace se {

struct StageRow;

class Resume final : public ItemPart {
  public:
    explicit Resume(Item& item);

    void start() override;

    // The continue button: the whole sequence in its order.
    void PushButtonConti();
    void PushContiS();
    void Hazimari();

  private:
    struct Stage {
        const StageRow* row;
        // Its flag's guard, the full list, what a resumed game also needs, the face, the
        // hand-over and the hiding steps it schedules.
        std::vector<Effect> effects;
    };
    // The device puzzle's `SoutiBSet`, reached through the game manager's object, for the stages
    // past the blue ghost.
    void soutiBSet();

    TableBinding binding_;
    CutScene handOver_;
    std::size_t con_;
    std::vector<Stage> stages_;
    std::vector<OpRef> sequence_;
    ObjField Conti{&item, "Conti"};
    OpRef soutiBSet_;  // found at start-up
    bool warned_ = false;
};

}  // namespace se
