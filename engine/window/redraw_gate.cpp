/*
 * Compares the frame's inputs with the remembered ones and overwrites them only when answering
 * true.
 */
#include "engine/window/redraw_gate.h"

namespace se {

bool RedrawGate::needsDraw(std::uint64_t revision, glm::ivec2 size, const Overlays& overlays) {
    if (valid_ && revision == revision_ && size == size_ && sameOverlays(overlays, overlays_))
        return false;
    valid_ = true;
    revision_ = revision;
    size_ = size;
    overlays_ = overlays;
    return true;
}

}  // namespace se
