#pragma once
// The game's own house ads: what a banner or a full-screen ad shows when no network fills it, a
// small ad for this game (its picture of the school at night, its title and line) in the sizes
// and places the ad service gives. The countdown, its bar and the close control of a full-screen
// ad stand where a player expects them.

#include "engine/ads/simulated_ads.h"
#include "engine/render/quad_painter.h"
#include "engine/render/text_painter.h"

namespace se {

void drawHouseBanner(const BannerState& b, TextureCache& tex, QuadPainter& quads,
                     TextPainter& text);
// `close` is the close control, `countdown` the line under the picture.
void drawHouseFullScreen(const FullScreenState& ad, const Rect& close, const std::string& countdown,
                         TextureCache& tex, QuadPainter& quads, TextPainter& text);

}  // namespace se
