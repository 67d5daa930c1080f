#pragma once
// What the front-end draws over the game: the simulated ads as a player meets them (banners at
// their positions, a full-screen ad with its countdown and close control) and, for testers, the
// outline of every target a tap can reach with its label.

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/simulated_ads.h"
#include "engine/render/quad_painter.h"
#include "engine/render/text_painter.h"
#include "platform/types.h"

namespace se {

struct AdsView {
    std::vector<BannerState> banners;
    std::optional<FullScreenState> fullScreen;
};

// The close control of a full-screen ad, in reference pixels; a tap inside it closes the ad.
Rect adCloseControl();
// The countdown line of a full-screen ad ("Reward in 3 s", "Closes in 2 s").
std::string adCountdown(const FullScreenState& ad);

struct OutlineBox {
    Rect rect;
    std::string label;
};

struct Overlays {
    AdsView ads;
    std::vector<OutlineBox> outlines;
    std::string toast;  // a short line at the bottom (a saved screenshot), empty for none
    // The label of the skip control of a timed sequence, in the player's language; empty while
    // no sequence can be skipped.
    std::string skip;
    // The small mark of a milestone the store has just acknowledged as kept, in the player's
    // language; empty for none.
    std::string saved;
    // The button held down by a finger or the mouse, drawn pressed; none while nothing is held.
    ObjectId pressed;
};

// The skip control of a timed sequence, in reference pixels: the top right corner, clear of the
// menu button, where no full-screen ad stands while it is shown.
Rect skipControl();

// Whether two sets of overlays look the same on screen.
bool sameOverlays(const Overlays& a, const Overlays& b);

void drawOverlays(const Overlays& o, TextureCache& tex, QuadPainter& quads, TextPainter& text);

}  // namespace se
