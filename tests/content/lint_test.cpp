// The lint on a hall of one wall: a finger-sized hit box passes, a small or covered one is named
// with its viewpoint.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/school-escape/lint.h"
#include "engine/content/loader.h"
#include "game/behaviours.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// The camera rig stands on the front wall's pose; `caseHit` places and sizes the wooden case's hit
// box (ten units ahead of the camera is straight in view).
std::string hall(const std::string& caseHit, const std::string& extra = "",
                 const std::string& op = "move.PushButtonWoodCas",
                 const std::string& name = R"("label": {"en": "Wooden case", "ja": "木の箱"},)") {
    return R"({"scene": "School", "objects": [
      {"name": "cam", "position": [0, 2.98, -11.25], "rotation": [0, 180, 0],
       "children": [{"name": "Cam", "camera": {"fov": 60}}]},
      {"name": "Nav", "behaviours": [{"type": "move"}]},
      {"name": "Right", "ui": {"kind": "button", "rect": [900, 1500, 160, 160]}, "onTap": "move.PushButtonRight"},
      {"name": "Left", "ui": {"kind": "button", "rect": [20, 1500, 160, 160]}, "onTap": "move.PushButtonLeft"},
      {"name": "FrontBox", "children": [{"name": "WoodCasB", "children": [
        {"name": "CaseHit", )" +
           name + caseHit + R"(, "onTap": ")" + op + R"("}]}]})" + extra + "]}";
}

std::string lint(const std::string& text) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("school.jsonc", {{"school.jsonc", text}}, diag);
    EXPECT_TRUE(def) << diag.text();
    if (!def) return {};
    BehaviourTypes types;
    registerGameBehaviours(types);
    test::addStandIns(*def, types);
    std::ostringstream out;
    runLint(*def, types, out);
    return out.str();
}

struct LintCase {
    const char* name;
    std::string scene;
    const char* expected;  // a problem the lint must report; empty: none about the case's hit box
};

class LintCases : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintCases, ReportsTheHitBoxAtItsViewpoint) {
    const LintCase& c = GetParam();
    const std::string out = lint(c.scene);
    if (*c.expected) {
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    } else {
        EXPECT_EQ(out.find("\"CaseHit\""), std::string::npos) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lint, LintCases,
    ::testing::Values(
        LintCase{"FingerSized",
                 hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})"), ""},
        LintCase{"TooSmall",
                 hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [0.5, 0.5, 0.2]})"),
                 "lint: new game, at Wall_FRONT: \"CaseHit\" is 83 x 83 px on screen, smaller than "
                 "a finger"},
        LintCase{
            "Covered",
            hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})",
                 R"(, {"name": "Crate", "position": [0, 2.98, -16], "collider": {"size": [4, 4, 1]},
                           "onTap": "move.PushButtonRight"})"),
            "lint: new game, at Wall_FRONT: \"CaseHit\" cannot be tapped: \"CaseHit\" is covered "
            "by "
            "\"Crate\""},
        LintCase{
            "Hidden",
            hall(
                R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]}, "shown": false)"),
            ""},
        LintCase{"OffScreen",
                 hall(R"("position": [12, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})"),
                 "lint: new game, at Wall_FRONT: \"CaseHit\" cannot be tapped: \"CaseHit\" is off "
                 "screen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lint, NamesAViewpointNothingLeadsTo) {
    const std::string out =
        lint(hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})", "",
                  "move.PushButtonRight"));
    EXPECT_NE(out.find("lint: navigation: PushButtonWoodCas: no button or hit box of any view "
                       "leads to it"),
              std::string::npos)
        << out;
}

// A hit box that the finger would reach but for a panel over it, with no finger-sized gap left.
TEST(Lint, NamesAHitBoxUnderAPanel) {
    const std::string out = lint(
        hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})",
             R"(, {"name": "Lamp", "position": [0, 1.2, -18], "collider": {"size": [0.8, 0.8, 0.2]},
                                            "onTap": "move.PushButtonLeft"},
                                          {"name": "Bar", "ui": {"kind": "panel", "rect": [0, 1100, 1080, 500]}})"));
    EXPECT_NE(out.find("lint: new game, at Wall_FRONT: \"Lamp\" lies under \"Bar\" on the screen"),
              std::string::npos)
        << out;
}

// A hit box the player can tap must be named in both languages by words of its own or of what it
// stands on; its internal name standing in for them is a fault.
struct NameCase {
    const char* name;
    std::string label;     // the hit box's label entry, or nothing
    std::string extra;     // more objects
    const char* expected;  // empty: no problem about names
};

class NameCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCases, NamesEveryTarget) {
    const NameCase& c = GetParam();
    const std::string out =
        lint(hall(R"("position": [0, 2.98, -21.25], "collider": {"size": [3, 3, 0.2]})", c.extra,
                  "move.PushButtonWoodCas", c.label));
    if (*c.expected)
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    else
        EXPECT_EQ(out.find("\"CaseHit\" has no name"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Lint, NameCases,
    ::testing::Values(
        NameCase{"OwnName", R"("label": {"en": "Wooden case", "ja": "木の箱"},)", "", ""},
        NameCase{"Unnamed", "", "",
                 "lint: new game, at Wall_FRONT: \"CaseHit\" has no name a player can read (en), "
                 "only \"CaseHit\""},
        NameCase{"EnglishOnlyStillNamedInJapanese", R"("label": {"en": "Wooden case"},)", "", ""},
        NameCase{"NamedAfterAnotherObject", R"("label": {"en": "WoodCasB", "ja": "WoodCasB"},)", "",
                 "\"CaseHit\" has no name a player can read (en), only \"WoodCasB\""},
        // A hit box in front of a named drawing goes by the drawing's name.
        NameCase{"BorrowsTheDrawingBehind", "",
                 R"(, {"name": "CaseArt", "mesh": "box", "position": [0, 2.98, -21.5],
                      "scale": [3, 3, 0.1], "label": {"en": "Wooden case", "ja": "木の箱"}})",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lint, FailsWhenTheSceneDoesNotBuild) {
    content::Diagnostics diag;
    auto def = content::loadSceneFromText(
        "school.jsonc",
        {{"school.jsonc",
          R"({"scene": "School", "objects": [{"name": "Nav", "behaviours": [{"type": "move"}]}]})"}},
        diag);
    ASSERT_TRUE(def) << diag.text();
    BehaviourTypes types;
    registerGameBehaviours(types);
    std::ostringstream out;
    EXPECT_EQ(runLint(*def, types, out), 2);
    EXPECT_NE(out.str().find("bound by field \"cam\" of move"), std::string::npos) << out.str();
}

// `lint --part K/N`: the shares of the viewpoints that lints side by side check.
struct PartCase {
    const char* text;
    int index, count;  // 0: the text is refused
};

const PartCase kPartCases[] = {
    {"1/1", 1, 1},           {"3/4", 3, 4}, {"4/4", 4, 4},  {"1000/1000", 1000, 1000},
    {"0/4", 0, 0},           {"5/4", 0, 0}, {"1/0", 0, 0},  {"-1/4", 0, 0},
    {"1/1001", 0, 0},        {"2", 0, 0},   {"", 0, 0},     {"/", 0, 0},
    {"1/4/2", 0, 0},         {"a/4", 0, 0}, {"1 /4", 0, 0}, {"1/4x", 0, 0},
    {"99999999999/1", 0, 0},
};

TEST(LintPart, ReadsKOfNAndRefusesAnythingElseInOneLine) {
    for (const PartCase& c : kPartCases) {
        std::string error;
        const auto part = parseLintPart(c.text, &error);
        if (c.index) {
            ASSERT_TRUE(part) << c.text << ": " << error;
            EXPECT_EQ(part->index, c.index) << c.text;
            EXPECT_EQ(part->count, c.count) << c.text;
        } else {
            EXPECT_FALSE(part) << c.text;
            EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

// Between them the shares hold every viewpoint exactly once, and none is left empty while there
// are viewpoints enough.
TEST(LintPart, TheSharesHoldEveryViewpointOnce) {
    constexpr int kViewpoints = 100;
    for (int count : {1, 2, 3, 4, 7, 100}) {
        std::vector<int> holders(kViewpoints, 0);
        for (int index = 1; index <= count; ++index) {
            int held = 0;
            for (int v = 0; v < kViewpoints; ++v)
                if (LintPart{index, count}.holds(v)) ++holders[static_cast<std::size_t>(v)], ++held;
            EXPECT_GE(held, kViewpoints / count) << index << "/" << count;
        }
        for (int v = 0; v < kViewpoints; ++v)
            EXPECT_EQ(holders[static_cast<std::size_t>(v)], 1)
                << "viewpoint " << v << " of " << count;
    }
}

}  // namespace
}  // namespace se
