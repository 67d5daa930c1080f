// The cover lint on a room seen through one camera: screen elements over a hit box's middle or
// over much of a clue drawing are named, a corner of one, the frame of edge bars, and drawings
// hidden behind a wall are not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/school-escape/lint_cover.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// A camera looking down +z at a lamp hit box and a poster drawing, both straight ahead; `ui`
// adds screen elements, `extra` more objects.
std::string room(const std::string& ui, const std::string& extra = "") {
    return test::sceneText(R"(
      {"name": "Eye", "position": [0, 0, 0], "camera": {"fov": 60}},
      {"name": "Lamp", "position": [-1, 0, 6], "collider": {"size": [1, 1, 0.2]}, "onTap": "Probe.Poke",
       "label": {"en": "Lamp", "ja": "ランプ"}},
      {"name": "Poster", "mesh": "quad", "position": [1.5, 0, 6], "scale": [1.5, 2, 1],
       "label": {"en": "Poster", "ja": "ポスター"}, "description": {"en": "it reads 42"}},
      {"name": "Probe", "behaviours": [{"type": "Probe"}]})" +
                           extra + R"(,
      {"name": "Canvas", "ui": {"kind": "canvas"}, "children": [)" +
                           ui + R"(]}
    )");
}

class Probe final : public Behaviour {
  public:
    static constexpr const char* kType = "Probe";
    const char* typeName() const override { return kType; }
    Probe() {
        op("Poke", [] {});
    }
};

std::vector<std::string> cover(const std::string& scene) {
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Probe>(); };
    test::Fixture f{scene, o};
    std::vector<std::string> out;
    checkCover(f.rt(), [&](const std::string& object, const std::string& what) {
        out.push_back(object + " " + what);
    });
    return out;
}

struct CoverCase {
    const char* name;
    std::string ui, extra;
    std::vector<std::string> expected;  // the start of each problem, in order
};

class CoverCases : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverCases, NamesWhatIsCovered) {
    const CoverCase& c = GetParam();
    const auto problems = cover(room(c.ui, c.extra));
    ASSERT_EQ(problems.size(), c.expected.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ(problems[i].rfind(c.expected[i], 0), 0u) << problems[i];
}

// A hit box low in the picture, its middle near (540, 1650).
constexpr const char* kLowSwitch = R"(, {"name": "Switch", "position": [0, -2.5, 6],
    "collider": {"size": [0.6, 0.6, 0.2]}, "onTap": "Probe.Poke", "label": {"en": "Switch", "ja": "スイッチ"}})";

// On the 1080 x 1920 screen the lamp's middle lands near (310, 960), the poster's near (1003,
// 960) and the poster spans about x 710..1080, y 570..1350.
INSTANTIATE_TEST_SUITE_P(
    Lint, CoverCases,
    ::testing::Values(
        CoverCase{"NothingOver", "", "", {}},
        CoverCase{"ButtonOnTheLampsMiddle",
                  R"({"name": "Back", "ui": {"kind": "button", "rect": [260, 910, 100, 100]}})",
                  "",
                  {"Lamp (a hit box) lies"}},
        CoverCase{"ACornerOfTheLamp",
                  R"({"name": "Back", "ui": {"kind": "button", "rect": [150, 780, 60, 60]}})",
                  "",
                  {}},
        CoverCase{
            "TextOverMuchOfThePoster",
            R"({"name": "Says", "ui": {"kind": "text", "rect": [700, 560, 400, 500], "text": "Hello"}})",
            "",
            {"Poster (a clue) lies"}},
        CoverCase{
            "AnEmptyTextCoversNothing",
            R"({"name": "Says", "ui": {"kind": "text", "rect": [700, 560, 400, 500], "text": ""}})",
            "",
            {}},
        // A panel across the width but reaching up into the picture is no edge bar.
        CoverCase{"ATallPanelIsNoEdgeBar",
                  R"({"name": "Bar", "ui": {"kind": "panel", "rect": [0, 900, 1080, 1020]}})",
                  "",
                  {"Lamp (a hit box) lies", "Poster (a clue) lies"}},
        CoverCase{"ABarInTheBottomQuarter",
                  R"({"name": "Bar", "ui": {"kind": "panel", "rect": [0, 1500, 1080, 200]}},
                     {"name": "Slot", "ui": {"kind": "button", "rect": [20, 1510, 160, 160]}})",
                  "",
                  {}},
        CoverCase{
            "APosterBehindAWallIsNotRead",
            R"({"name": "Says", "ui": {"kind": "text", "rect": [700, 560, 400, 500], "text": "Hello"}})",
            R"(, {"name": "Wall", "mesh": "box", "position": [1.5, 0, 4], "scale": [3, 4, 0.1]})",
            {}},
        // The big banner (x 90..990, y 1170..1920) stands over the school while its object is
        // live; the smart banner along the bottom edge is the frame's.
        CoverCase{"TheBigBannerOverALowSwitch",
                  "",
                  std::string(kLowSwitch) +
                      R"(, {"name": "Big", "behaviours": [{"type": "AdsBigBanner"}]})",
                  {"Switch (a hit box) lies 100% under \"Big (its banner)\""}},
        CoverCase{
            "TheBigBannerHidden",
            "",
            std::string(kLowSwitch) +
                R"(, {"name": "Big", "shown": false, "behaviours": [{"type": "AdsBigBanner"}]})",
            {}},
        CoverCase{"TheSmartBannerAtTheBottomEdge",
                  "",
                  std::string(kLowSwitch) +
                      R"(, {"name": "Strip", "behaviours": [{"type": "VelonBannerB"}]})",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se
