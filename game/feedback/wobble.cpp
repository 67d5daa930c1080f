/*
 * Swings a lock sideways with a routine that works out each position from the elapsed time, so
 * frame rate does not alter the path.
 */
#include "game/feedback/wobble.h"

#include <cmath>
#include <numbers>

namespace se {

float wobbleOffset(double t) {
    if (t < 0 || t >= kWobbleSeconds) return 0;
    // Three swings, each smaller than the one before, ending at rest.
    constexpr double kAmplitude = 0.04;
    // Fades linearly from 1 to 0: at a twelfth of the time the sine peaks at 1 and the offset is
    // 0.04 * 11/12, about 0.037.
    const double fade = 1 - t / kWobbleSeconds;
    return static_cast<float>(kAmplitude * fade *
                              std::sin(2 * std::numbers::pi * 3 * t / kWobbleSeconds));
}

void Wobble::start(Behaviour& owner, const SceneObject& lock) {
    if (running_ || !lock.valid()) return;
    running_ = true;
    World& w = owner.world();
    const ObjectId id = lock.id();
    const Vec3 rest = w.localPosition(id);
    const double began = w.time();
    w.startRoutine(owner, [this, &w, id, rest, began] {
        // The lock may be destroyed mid-swing; clearing `running_` here lets a later swing start.
        if (!w.alive(id)) return running_ = false;
        const double t = w.time() - began;
        if (t >= kWobbleSeconds) {
            w.setLocalPosition(id, rest);
            return running_ = false;
        }
        w.setLocalPosition(id, {rest.x + wobbleOffset(t), rest.y, rest.z});
        return true;
    });
}

}  // namespace se
