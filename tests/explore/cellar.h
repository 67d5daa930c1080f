#pragma once
// A cellar with one way out, for the explorer's tests: a key in a box on a shelf (a close-up
// view of its own, with a back button), a door, and a drain the key can be dropped into. Two dead
// ends are planted in it, each switched off by a value so that the same scene also serves as one
// without any:
//   - `drainTakesKey`: the key dropped into the drain is gone for good, saved as such;
//   - `continueForgetsKey`: the key's milestone is saved on the tap and the key handed over two
//     seconds later, but continue hides the box on the first key and gives the key back only on a
//     second one written at the hand-over, so quitting between the two loses the key.
// It may also have a crate with a coin in it, which slides to and fro and stays where it was left.

#include "platform/behaviour.h"

namespace se::test {

class Cellar final : public Behaviour {
  public:
    static constexpr const char* kType = "Cellar";
    const char* typeName() const override { return kType; }
    Cellar();
    void start() override;

    ObjField Title{this, "Title"};
    ObjField Conti{this, "Conti"};
    ObjField Room{this, "Room"};
    ObjField KeyBox{this, "KeyBox"};
    ObjField Shelf{this, "Shelf"};
    ObjField Exit{this, "Exit"};
    ObjField End{this, "End"};
    SoundField click{this, "click"};

    Value<bool> holding{this, "holding"};
    Value<bool> doorOpen{this, "doorOpen"};
    Value<bool> drainTakesKey{this, "drainTakesKey"};
    Value<bool> continueForgetsKey{this, "continueForgetsKey"};

  private:
    void enterRoom();
    StepId handOver_;
};

}  // namespace se::test
