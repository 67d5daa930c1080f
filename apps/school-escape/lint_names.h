#pragma once
// The name lint: every target a finger can tap has a name a player can read in both languages,
// and no internal object name (StairsHit, EnHole1) ever reaches a player, neither as a target's
// name nor as any string of the content.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/school-escape/lint_strings.h"
#include "engine/runtime/runtime.h"

namespace se {

// Whether the words are one of the content's object names written the way the content writes
// them (a single word with capitals or digits inside: "WoodCasHit", "EnHole12", "UTan").
bool looksInternal(const std::string& words, const content::SceneDef& def);

// One line per string of the content that is an internal name; returns how many there were.
int lintNameStrings(const std::vector<ShownString>& strings, const content::SceneDef& def,
                    std::ostream& out);

// Calls `problem(object, what)` for each target tappable in the scene as it stands whose name,
// in either language, is missing or internal. The runtime's language is left as it was.
void checkTargetNames(Runtime& rt,
                      const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace se
