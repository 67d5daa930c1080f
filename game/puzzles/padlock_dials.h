#pragma once
// The three dials of the number padlock and its inert twin. Each lamp of the padlock has a dial
// that turns a little on every tap; ten taps make one full turn, so a dial is back at its
// starting orientation whenever its lamp is back at state 0.

#include <array>
#include <numeric>

#include "platform/behaviour.h"

namespace se {

// The turn of a dial, in degrees, by the value of its counter before the tap.
inline constexpr std::array<float, 10> kDialTurn = {35, 37, 35, 37, 36, 35, 36, 35, 37, 37};
static_assert(std::accumulate(kDialTurn.begin(), kDialTurn.end(), 0.0f) == 360.0f,
              "ten taps turn a dial once round");

class PadlockDials {
  public:
    explicit PadlockDials(Behaviour* owner);

    // Whether the counter of `lamp` (1 to 3) holds one of the ten dial positions; a counter set
    // to anything else by a script or the content leaves the tap without effect.
    bool ready(int lamp) const;
    // Turns the dial of `lamp` about its own z axis and advances its counter.
    void turn(int lamp);

    // The counters of the top, centre and bottom dial. They start at 0 and advance with their
    // lamps, so each equals its lamp's state.
    Value<int> U;
    Value<int> C;
    Value<int> D;
    ObjField TopN;
    ObjField CenterN;
    ObjField BottomN;

  private:
    Value<int>& counter(int lamp);
    const Value<int>& counter(int lamp) const;
    const SceneObject& dial(int lamp) const;
};

}  // namespace se
