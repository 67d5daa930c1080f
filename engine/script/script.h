#pragma once
// The game's own test and replay language: a plain-text script of taps, waits and expectations,
// run headless against real content. See docs/scripts.md.

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/script/session.h"

namespace se {

enum ScriptStatus { kScriptPassed = 0, kScriptFailed = 1, kScriptBroken = 2 };

struct ScriptRun {
    Session& session;
    std::ostream& out;  // what happens, as a player would read it
    std::ostream& err;  // failures
    bool narrate = true;
};

// Runs the script text; `name` is used in messages ("walkthrough.txt:12: ...").
int runScript(const std::string& text, const std::string& name, ScriptRun run);

}  // namespace se
