#pragma once
// The picture lint, a part of `school-escape lint`: renders every wall and viewpoint in the
// states the screenshot tour shows them in play (the scene's starting light, no panel, ad or
// dialogue open) and reports, per viewpoint, the mean luma of the picture and the contrast of
// each hit box's region against its surroundings. It fails where a viewpoint's mean luma lies
// outside kLeastLuma..kMostLuma or a target fades into its background.

#include <iosfwd>

#include "apps/school-escape/app_context.h"
#include "apps/school-escape/lint.h"

namespace se {

// Mean luma of a viewpoint, sRGB values with Rec. 709 weights, on 0..255.
inline constexpr double kLeastLuma = 45, kMostLuma = 110;
// The least contrast of a hit box's region (regionContrast in picture_stats.h), in luma levels of
// 0..255. Below 4 levels a target is a flat patch of its surroundings' colour on a phone in a dark
// room; the School's targets stand at 5 and more.
inline constexpr double kLeastContrast = 4;

// Returns 2 when any viewpoint fails (each problem printed to `out`), 1 when the pictures could
// not be made (no OpenGL ES), 0 otherwise. Only the viewpoints of `part` are drawn and checked.
int runPictureLint(const AppContext& app, std::ostream& out, const LintPart& part = {});

}  // namespace se
