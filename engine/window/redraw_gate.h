#pragma once
// Whether the window has to draw again: only when what it would show differs from what it drew
// last (the runtime's revision, the window's size, the ads, outlines and toast over the game), or
// when the window system lost the picture. A still viewpoint then costs nothing after its first
// frame.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/overlays.h"

namespace se {

class RedrawGate {
  public:
    // The window was exposed or resized by the system: draw the next frame whatever it holds.
    void invalidate() { valid_ = false; }
    // True when this frame must be drawn; it is then remembered as the one on screen.
    bool needsDraw(std::uint64_t revision, glm::ivec2 size, const Overlays& overlays);

  private:
    bool valid_ = false;
    std::uint64_t revision_ = 0;
    glm::ivec2 size_{0};
    Overlays overlays_;
};

}  // namespace se
