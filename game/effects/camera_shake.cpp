#include "game/effects/camera_shake.h"

#include <memory>

namespace se {

void CameraShake::Shake(float duration, float magnitude) {
    struct Run {
        Vec3 rest;
        float elapsed = 0;
    };
    // The routine is copied from frame to frame; its state lives beside it.
    auto run = std::make_shared<Run>(Run{self().localPosition()});
    routine([this, run, duration, magnitude] {
        if (run->elapsed >= duration) {
            self().setLocalPosition(run->rest);
            return false;
        }
        const float dx = world().randomSigned() * magnitude;
        const float dy = world().randomSigned() * magnitude;
        // Depth is never shaken.
        self().setLocalPosition({run->rest.x + dx, run->rest.y + dy, run->rest.z});
        run->elapsed += world().deltaTime();
        return true;
    });
}

}  // namespace se
