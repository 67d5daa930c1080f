#pragma once
// Continue: rebuilding the scene stage by stage from the saved keys, behind a white-out, and
// handing the player the front wall of the hall.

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
        std::vector<BoundChange> changes;  // the full list, then what a resumed game also needs
        BoundChange face;
        std::vector<std::pair<StepId, double>> delayed;
    };
    void apply(const Stage& s);
    // Reached through the game manager's object when a stage needs it, after start-up.
    void soutiBSet();

    TableBinding binding_;
    CutScene handOver_;
    std::size_t con_;
    std::vector<Stage> stages_;
    std::vector<OpRef> sequence_;
    ObjField Conti{&item, "Conti"};
    bool warned_ = false;
};

}  // namespace se
