#pragma once
// How colours look to players with red-green colour blindness, and how far apart two colours
// look: the deuteranopia and protanopia simulations of Machado, Oliveira and Fernandes (2009,
// full severity, applied to linear sRGB) and the CIEDE2000 colour difference in CIELAB (D65).

#include <array>

namespace se::test {

using Rgb = std::array<double, 3>;  // sRGB, 0..1
using Lab = std::array<double, 3>;

enum class Vision { Typical, Deuteranopia, Protanopia };

// The colour as a player with that vision sees it, in sRGB.
Rgb seenWith(Vision v, const Rgb& srgb);
Lab toLab(const Rgb& srgb);
double ciede2000(const Lab& a, const Lab& b);

}  // namespace se::test
