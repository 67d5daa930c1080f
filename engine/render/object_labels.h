#pragma once
// The labels of the objects in view, drawn on them: each stands where the line of sight to its
// object meets the object's surface, is hidden when something else stands in front of that
// point, and gives way to a nearer object's label where two would overlap. They are drawn over
// the scene, never cut by it.

#include <string>
#include <vector>

#include "engine/render/text_painter.h"
#include "engine/runtime/runtime.h"

namespace se {

struct PlacedLabel {
    std::string text;
    Rect rect;
    float fontSize = 0, wrap = 0;
};

// The labels to draw this frame, nearest first (the text painter measures them).
std::vector<PlacedLabel> placeObjectLabels(const Runtime& rt, TextPainter& text);

void drawObjectLabels(const std::vector<PlacedLabel>& labels, TextPainter& text);

}  // namespace se
