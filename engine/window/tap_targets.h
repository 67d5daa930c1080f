#pragma once
// What a finger can reach right now: every live button, slider and hit box with an operation that
// a tap at its point would really land on (not hidden, disabled, off screen or covered), with
// the words a player knows it by. The text front-end numbers these; the window outlines them.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"

namespace se {

struct TapTarget {
    ObjectId id;
    std::string name;     // the object's name in the content
    std::string label;    // what the player reads: label, text or sprite label, else the name
    bool button = false;  // a screen-space control (else a hit box in the scene)
    bool slider = false;
    glm::vec2 point{0};                // where a tap lands on it, reference pixels
    float x = 0, y = 0, w = 0, h = 0;  // its extent on the reference screen
};

// An object's own words for the player, in the runtime's language: its label, its text or the
// label of its sprite; empty when it has none.
std::string ownWords(const Runtime& rt, ObjectId id);
// The words of the live screen elements drawn on a screen element (a dialogue box's lines), the
// first `most` of them (0: all), shortened; empty when there are none.
std::string wordsDrawnOn(const Runtime& rt, ObjectId element, int most = 0);
// Its own words, or failing them its name.
std::string displayLabel(const Runtime& rt, ObjectId id);
// The label alone (empty when the content gave none), in the runtime's language.
std::string labelOf(const Runtime& rt, ObjectId id);

// In reading order: top to bottom, then left to right.
std::vector<TapTarget> tapTargets(const Runtime& rt);

// What a finger at `ref` (reference pixels) meets over the game, as words: the full-screen ad,
// or a banner on show there; empty where the game takes the tap. A banner takes the taps that
// land on it, as a real one would.
std::string adOver(const SimulatedAds* ads, glm::vec2 ref);

// Taps the first of the named objects that can be tapped now, through the hit test; false when
// none can.
bool tapNamed(Runtime& rt, const std::vector<std::string>& names, TapOutcome* outcome = nullptr);

}  // namespace se
