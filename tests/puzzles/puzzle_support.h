#pragma once
// Helpers shared by the puzzle and effect tests: clips that leave a mark on the object that
// plays them, the debug log without the warnings, and the pending calls run one by one.

#include <string>
#include <vector>

#include "tests/support/fixture.h"

namespace se::test {

// Clip k of the list sets the local scale of the object that plays it to (k + 2, 1, 1), so a
// test can tell which clip ran on which object.
class ClipMarks {
  public:
    explicit ClipMarks(std::vector<std::string> names) : names_(std::move(names)) {}
    // The "clips" member of a root file, followed by a comma, for `sceneText`'s extra; `more`
    // adds further clip entries ("Name": {...}).
    std::string json(const std::string& more = "") const;
    // The marked clip played last on `object` since the previous take, or "" when none; the
    // mark is cleared.
    std::string take(Fixture& f, const std::string& object) const;

  private:
    std::vector<std::string> names_;
};

std::vector<std::string> infoLines(Fixture& f);
std::vector<std::string> warningLines(Fixture& f);

// Runs every pending DelayedCall, each frame landing on the call's due time.
void runAllCalls(Fixture& f);

struct TimedSound {
    std::string sound;  // "Behaviour.slot"
    double at;          // seconds after the start of the window
    friend bool operator==(const TimedSound&, const TimedSound&) = default;
};
std::ostream& operator<<(std::ostream& os, const TimedSound& s);
// The sounds played since the runtime's clock read `since`, timed from then (rounded to 1 ms).
std::vector<TimedSound> soundsSince(Fixture& f, double since);

void expectPose(Fixture& f, const CameraPose& pose);

// `{"name": n, ...extra}` for each name, joined by commas (with a leading comma when any).
std::string objectsWith(const std::vector<std::string>& names, const std::string& extra);

}  // namespace se::test
