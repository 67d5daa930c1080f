#pragma once
// What the screen offers as tappable and a finger cannot tap: a target of the game that lies
// under a standing advertisement banner (the banner takes the taps that land on it; the big
// banner hides what it covers on purpose, until its own close), and a button drawn
// in view that runs nothing. The tap checker looks for them in every
// state it walks, so what is drawn as interactive can be tapped.

#include <string>
#include <vector>

#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"

namespace se {

struct Untappable {
    const content::ObjectDef* def = nullptr;  // the target's content
    std::string why;
};

std::vector<Untappable> untappableDrawn(const Runtime& rt, const SimulatedAds* ads);

}  // namespace se
