/*
 * Finds object names that would reach the player as words, in the content's strings and in the
 * labels of the tap targets. Both checks rest on looksInternal, which wants the shape of an
 * identifier and an exact match with an object's name.
 */
#include "apps/school-escape/lint_names.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "engine/window/tap_targets.h"

namespace se {

bool looksInternal(const std::string& words, const content::SceneDef& def) {
    if (words.empty() || words.find(' ') != std::string::npos) return false;
    bool inner = false;
    // Starts at the second character, since a leading capital is ordinary: "Door" passes as
    // readable, while "EnHole1" goes on to the name comparison. A byte of 0x80 or more means text
    // beyond ASCII, such as Japanese.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto c = static_cast<unsigned char>(words[i]);
        if (c >= 0x80) return false;
        inner = inner || std::isupper(c) || std::isdigit(c);
    }
    if (!inner) return false;
    // Shape alone is not enough: "OK" is reported only if an object bears exactly that name.
    return std::any_of(def.objects.begin(), def.objects.end(),
                       [&](const content::ObjectDef& o) { return o.name == words; });
}

int lintNameStrings(const std::vector<ShownString>& strings, const content::SceneDef& def,
                    std::ostream& out) {
    int problems = 0;
    for (const ShownString& s : strings) {
        if (!looksInternal(s.text, def)) continue;
        out << "lint: " << s.where << ": \"" << s.text
            << "\" is an object's internal name, shown to the player\n";
        ++problems;
    }
    return problems;
}

void checkTargetNames(Runtime& rt,
                      const std::function<void(const std::string&, const std::string&)>& problem) {
    const std::string before = rt.language();
    for (const char* language : {"en", "ja"}) {
        rt.setLanguage(language);
        for (const TapTarget& t : tapTargets(rt)) {
            // The front-ends fall back on the internal name when nothing else names a target.
            if (t.label == t.name || looksInternal(t.label, rt.def()))
                problem(t.name, std::string("has no name a player can read (") + language +
                                    "), only \"" + t.label + "\"");
        }
    }
    // Without this the caller's runtime would stay in Japanese, the last language of the loop.
    rt.setLanguage(before);
}

}  // namespace se
