#pragma once
// `CameraShake`: shakes its own object (the camera, or a parent of it) for a while, then puts it
// back where it was.

#include "platform/behaviour.h"

namespace se {

class CameraShake final : public Behaviour {
  public:
    static constexpr const char* kType = "CameraShake";
    const char* typeName() const override { return kType; }

    // Starts a shake of `duration` seconds with offsets of up to `magnitude` on x and y, and
    // returns at once; the first offset is applied within the call. Two shakes started close
    // together both run, each restoring at its end the position it found when it began.
    void Shake(float duration, float magnitude);
};

}  // namespace se
