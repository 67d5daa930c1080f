/*
 * Gives the puzzle tests ways to read back what a Fixture's runtime did: clips played, log lines,
 * sounds, camera pose and delayed calls. ClipMarks works in two halves: json writes clips that
 * each key a different x scale, and take turns the scale found on an object back into a clip name,
 * so a scene must be built from the same list that later reads it. Of the other functions,
 * runAllCalls moves the runtime on and soundsSince then reports what was played on the way.
 */
#include "tests/puzzles/puzzle_support.h"

#include <cmath>
#include <ostream>

#include "engine/scene/transform.h"

namespace se::test {

std::string ClipMarks::json(const std::string& more) const {
    std::string out = "\"clips\": {";
    for (std::size_t k = 0; k < names_.size(); ++k) {
        if (k) out += ", ";
        out += "\"" + names_[k] + "\": {\"tracks\": [{\"property\": \"scale\", \"keys\": [[0, " +
               std::to_string(k + 2) + ", 1, 1]]}]}";
    }
    // With no names of its own, `more` stands alone, without a leading comma that would break the
    // JSON.
    if (!more.empty()) out += (names_.empty() ? "" : ", ") + more;
    return out + "},";
}

std::string ClipMarks::take(Fixture& f, const std::string& object) const {
    SceneObject o = f.obj(object);
    // A scale of 4 gives k = 2, the third name. An unmarked object has scale 1 and gives -1, which
    // the range check below turns into "".
    const long k = std::lround(o.localScale().x) - 2;
    o.setLocalScale({1, 1, 1});
    return k >= 0 && k < static_cast<long>(names_.size()) ? names_[static_cast<std::size_t>(k)]
                                                          : "";
}

std::vector<std::string> infoLines(Fixture& f) {
    std::vector<std::string> out;
    for (const auto& l : f.rt().logs())
        if (!l.warning) out.push_back(l.text);
    return out;
}

std::vector<std::string> warningLines(Fixture& f) {
    std::vector<std::string> out;
    for (const auto& l : f.rt().logs())
        if (l.warning) out.push_back(l.text);
    return out;
}

void runAllCalls(Fixture& f) {
    // A cut-scene of the game has at most a dozen steps; the bound only stops a runaway chain.
    for (int i = 0; i < 200 && f.rt().runToNextCall(); ++i) {
    }
    EXPECT_TRUE(f.rt().pendingCalls().empty()) << "a chain of calls did not end";
}

std::ostream& operator<<(std::ostream& os, const TimedSound& s) {
    return os << s.sound << "@" << s.at;
}

std::vector<TimedSound> soundsSince(Fixture& f, double since) {
    std::vector<TimedSound> out;
    // The small slack keeps a sound played at the very moment of `since` from being dropped by
    // rounding error.
    for (const auto& s : f.rt().sounds())
        if (s.time >= since - 1e-9)
            out.push_back({s.behaviour + "." + s.slot, std::round((s.time - since) * 1000) / 1000});
    return out;
}

void expectPose(Fixture& f, const CameraPose& pose) {
    const Vec3 p = f.cameraPosition();
    EXPECT_NEAR(p.x, pose.position.x, 1e-3);
    EXPECT_NEAR(p.y, pose.position.y, 1e-3);
    EXPECT_NEAR(p.z, pose.position.z, 1e-3);
    EXPECT_TRUE(sameRotation(f.cameraEuler(), pose.euler))
        << "camera euler " << f.cameraEuler().x << ", " << f.cameraEuler().y << ", "
        << f.cameraEuler().z;
}

std::string objectsWith(const std::vector<std::string>& names, const std::string& extra) {
    std::string out;
    // The comma comes first so the result can be appended straight after an object already in the
    // list.
    for (const auto& n : names) out += ", {\"name\": \"" + n + "\", " + extra + "}";
    return out;
}

}  // namespace se::test
