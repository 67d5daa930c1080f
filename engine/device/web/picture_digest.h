#pragma once
// A fingerprint of everything the renderer draws: each object's liveness, place, material, text,
// colour and sprite, the slider values, the live camera, the ambient light, the language, what
// the ads show (their countdown as the player reads it) and the drawable's size. Two frames with
// the same fingerprint look the same, so the browser draws only when it changes and a phone's
// battery is spared while the player looks at a still view.

#include <cstdint>

#include "engine/render/letterbox.h"
#include "engine/render/overlays.h"
#include "engine/runtime/runtime.h"

namespace se {

std::uint64_t pictureDigest(const Runtime& rt, const Overlays& overlays, const Letterbox& box);

}  // namespace se
