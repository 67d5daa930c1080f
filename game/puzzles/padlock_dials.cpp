#include "game/puzzles/padlock_dials.h"

namespace se {

PadlockDials::PadlockDials(Behaviour* owner)
    : U(owner, "U"),
      C(owner, "C"),
      D(owner, "D"),
      TopN(owner, "TopN"),
      CenterN(owner, "CenterN"),
      BottomN(owner, "BottomN") {}

Value<int>& PadlockDials::counter(int lamp) {
    return lamp == 1 ? U : lamp == 2 ? C : D;
}
const Value<int>& PadlockDials::counter(int lamp) const {
    return lamp == 1 ? U : lamp == 2 ? C : D;
}
const SceneObject& PadlockDials::dial(int lamp) const {
    return lamp == 1 ? TopN : lamp == 2 ? CenterN : BottomN;
}

bool PadlockDials::ready(int lamp) const {
    const int n = counter(lamp);
    return n >= 0 && n < static_cast<int>(kDialTurn.size());
}

void PadlockDials::turn(int lamp) {
    Value<int>& n = counter(lamp);
    // Adding to the last Euler angle turns the dial about its own z axis, whatever its pose.
    Vec3 e = dial(lamp).euler();
    e.z += kDialTurn[static_cast<std::size_t>(n.get())];
    dial(lamp).setEuler(e);
    n = n.get() == 9 ? 0 : n.get() + 1;
}

}  // namespace se
