// Every clue told by colour survives red-green colour blindness: within each set of colour clues
// of the shipped School, two members that share their shape must still look apart (CIEDE2000 of
// at least 10) to a player with deuteranopia or protanopia, colours taken as the content renders
// them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "tests/content/colour_vision.h"

namespace se::test {
namespace {

constexpr double kApart = 10;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, which catch the hue-mean and hue-
// rotation corner cases of the formula.
TEST(ColourVision, CiedeMatchesTheReferencePairs) {
    struct Pair {
        Lab a, b;
        double expected;
    };
    for (const Pair& p : {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          Pair{{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0},
                          Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          Pair{{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
                          Pair{{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
                          Pair{{50, 0, 0}, {50, -1, 2}, 2.3669}})
        EXPECT_NEAR(ciede2000(p.a, p.b), p.expected, 1e-4) << p.expected;
}

// The simulations keep greys grey and fold red onto green as the eye that lacks a cone does.
TEST(ColourVision, SimulationsFoldRedOntoGreen) {
    for (Vision v : {Vision::Deuteranopia, Vision::Protanopia}) {
        const Rgb grey = seenWith(v, {0.5, 0.5, 0.5});
        for (double c : grey) EXPECT_NEAR(c, 0.5, 0.01);
        const Rgb red = seenWith(v, {0.9, 0.1, 0.1}), green = seenWith(v, {0.1, 0.6, 0.1});
        EXPECT_LT(ciede2000(toLab(red), toLab(green)),
                  ciede2000(toLab({0.9, 0.1, 0.1}), toLab({0.1, 0.6, 0.1})) / 3);
    }
}

// Each set of colour clues: its members (objects or sprites of the content) and their shapes.
struct Member {
    const char* name;
    const char* shape;
    bool sprite = false;
};
struct ClueSet {
    const char* name;
    std::vector<Member> members;
};

const std::vector<ClueSet> kColourClues = {
    {"padlock stickers",
     {{"PadSticker1", "square"}, {"PadSticker2", "square"}, {"PadSticker3", "square"}}},
    {"beakers", {{"BeakerRed", "beaker"}, {"BeakerGreen", "beaker"}, {"BeakerBlue", "beaker"}}},
    {"test tubes", {{"RedTube", "tube"}, {"GreenTube", "tube"}, {"BlueTube", "tube"}}},
    {"device switches", {{"switchDown", "switch", true}, {"switchUp", "switch", true}}},
};

Rgb colourOf(const content::SceneDef& def, const Member& m) {
    const auto rgb = [](Color c) { return Rgb{c.r, c.g, c.b}; };
    if (m.sprite) {
        for (const auto& s : def.sprites)
            if (s.name == m.name) return rgb(s.color);
    } else {
        for (const auto& o : def.objects)
            if (o.name == m.name)
                for (const auto& mat : def.materials)
                    if (mat.name == o.material) return rgb(mat.color);
    }
    ADD_FAILURE() << m.name << " has no colour in the content";
    return {};
}

TEST(ColourVision, EveryColourClueSurvivesRedGreenBlindness) {
    content::Diagnostics diag;
    const auto def = content::loadScene(SE_CONTENT_ROOT, diag);
    ASSERT_TRUE(def) << diag.text();
    for (const ClueSet& set : kColourClues)
        for (Vision v : {Vision::Deuteranopia, Vision::Protanopia})
            for (std::size_t i = 0; i < set.members.size(); ++i)
                for (std::size_t j = i + 1; j < set.members.size(); ++j) {
                    const Member &a = set.members[i], &b = set.members[j];
                    if (std::string(a.shape) != b.shape) continue;
                    const double d = ciede2000(toLab(seenWith(v, colourOf(*def, a))),
                                               toLab(seenWith(v, colourOf(*def, b))));
                    EXPECT_GE(d, kApart)
                        << set.name << ": " << a.name << " and " << b.name << " look alike with "
                        << (v == Vision::Deuteranopia ? "deuteranopia" : "protanopia");
                }
}

}  // namespace
}  // namespace se::test
