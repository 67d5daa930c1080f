#pragma once
// A lock that refuses a code shakes a little from side to side about where it stands, then
// comes to rest exactly there. Its motion is a fixed damped swing, never drawn from the game's
// random source, so the camera's shake and every run with the same seed stay as they were.

#include "platform/behaviour.h"

namespace se {

// The sideways offset of the swing at `t` seconds after it starts, in world units; 0 from
// `kWobbleSeconds` on.
inline constexpr double kWobbleSeconds = 0.4;
float wobbleOffset(double t);

// Starts the swing of `lock` as a routine of `owner`. A swing already under way on the same lock
// is left to finish rather than started over, so its resting place is never lost.
class Wobble {
  public:
    void start(Behaviour& owner, const SceneObject& lock);

  private:
    bool running_ = false;
};

}  // namespace se
