// What the terminal says the camera sees: only what lies on the screen and is not hidden behind a
// wall, from each of several viewpoints of one small room.

#include <gtest/gtest.h>

#include <algorithm>

#include "apps/school-escape/text_view.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// A wall stands to the right, a 0.2 m thick box: a safe behind it, a
// poster on its near face, a picture set into it. A clock hangs in the open behind an invisible
// hit box, and a door stands behind the camera's first viewpoint.
const std::string kRoom = test::sceneText(R"(
  {"name": "Wall", "mesh": "box", "position": [2, 0, 8], "scale": [3, 4, 0.2], "collider": true},
  {"name": "Safe", "mesh": "box", "position": [2, 0, 12], "label": {"en": "Safe"},
   "description": {"en": "its dial reads 4-2"}},
  {"name": "Poster", "mesh": "box", "position": [2, 1, 7.89], "scale": [1, 1, 0.01],
   "label": {"en": "Poster"}},
  {"name": "Picture", "mesh": "box", "position": [1.2, -1, 8], "scale": [0.6, 0.6, 0.1],
   "collider": true, "label": {"en": "Picture"}},
  {"name": "Clock", "mesh": "box", "position": [-1, 1, 6], "scale": [0.5, 0.5, 0.5],
   "label": {"en": "Clock"}},
  {"name": "ClockHit", "position": [-1, 1, 5], "collider": {"size": [2, 2, 0.2]}},
  {"name": "Door", "mesh": "box", "position": [0, 0, -5], "scale": [1.5, 3, 0.2],
   "label": {"en": "Door"}}
)");

struct Viewpoint {
    const char* name;
    Vec3 position, euler;
    std::vector<std::string> listed, notListed;
    friend void PrintTo(const Viewpoint& v, std::ostream* os) { *os << v.name; }
};

class SeenFrom : public ::testing::TestWithParam<Viewpoint> {};

TEST_P(SeenFrom, ListsWhatTheCameraSeesAndNothingBehindAWall) {
    const Viewpoint& v = GetParam();
    test::Fixture f{kRoom};
    const ObjectId cam = f.rt().find("cam");
    f.rt().setWorldPosition(cam, v.position);
    f.rt().setWorldEuler(cam, v.euler);
    const std::string line = whereLine(f.rt());
    for (const std::string& name : v.listed)
        EXPECT_NE(line.find(name), std::string::npos) << name << " is in view: " << line;
    for (const std::string& name : v.notListed)
        EXPECT_EQ(line.find(name), std::string::npos) << name << " is not in view: " << line;
    // What a drawing shows is told only where the drawing itself is seen.
    const ScreenWords words = screenWords(f.rt(), nullptr);
    const bool dialTold =
        std::any_of(words.described.begin(), words.described.end(),
                    [](const auto& d) { return d.second.find("4-2") != std::string::npos; });
    const bool safeSeen = std::find(v.listed.begin(), v.listed.end(), "Safe") != v.listed.end();
    EXPECT_EQ(dialTold, safeSeen) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Room, SeenFrom,
    ::testing::Values(
        // From the door: the safe stands behind the wall; the poster on its face, the picture
        // set into it and the clock behind an invisible hit box are seen; the door is behind.
        Viewpoint{
            "FromTheDoor", {0, 0, 0}, {0, 0, 0}, {"Clock", "Poster", "Picture"}, {"Safe", "Door"}},
        // From the far side the safe is in the open and the poster is on the wall's other face.
        Viewpoint{
            "FromBehindTheWall", {2, 0, 20}, {0, 180, 0}, {"Safe", "Clock"}, {"Poster", "Door"}},
        // Turned round, only the door.
        Viewpoint{"TurnedRound",
                  {0, 0, 0},
                  {0, 180, 0},
                  {"Door"},
                  {"Safe", "Clock", "Poster", "Picture"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se
