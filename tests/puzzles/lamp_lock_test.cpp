// The cycling-lamp combination locks: every member's solution and solve effects, the cycling of
// the lamps, the inert twins and the number padlock's dials.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/transform.h"
#include "game/behaviours.h"
#include "game/flow/item.h"
#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// These tests build one-lock scenes from text, tap the lamps and compare materials, sounds,
// camera, clips and saved progress with tables. `lockObject` writes the lock with its lamp and
// material lists, `tapLamp` presses it, and `kSolves` and `kCycles` hold the expected results for
// each type. A solve acts partly at the tap and partly through delayed calls, so tests run those
// calls before checking the final scene. Further tests cover locks that log their solution but
// change nothing, the turning dials of the number padlock, and content that is reported in a
// warning or refused at load.
const test::ClipMarks kLampClips{
    {"CaseA", "EnHA", "UpTanA", "GNanA", "TDoorA", "LEyeA", "REyeA", "KaijyoA", "HutaA"}};

// A lock of `type` on the object `object`, with lamps "<object>L1" ... and materials "m0" ...
std::string lockObject(const std::string& type, int lamps, int states,
                       const std::string& object = "Lock", const std::string& values = "") {
    // For three lamps on `Lock` this gives "LockL1", "LockL2", "LockL3"; for two states it gives
    // "m0", "m1". The material's number is thus the state it stands for, which the checks rely on.
    std::string lampList, materials;
    for (int k = 1; k <= lamps; ++k)
        lampList += (k > 1 ? ", \"" : "\"") + object + "L" + std::to_string(k) + "\"";
    for (int s = 0; s < states; ++s)
        materials += (s > 0 ? ", \"m" : "\"m") + std::to_string(s) + "\"";
    // `values` is pasted in as JSON members, for example `"C": 12`, and must be valid as such.
    // When it is empty the whole "values" entry is left out.
    return "{\"name\": \"" + object + "\", \"behaviours\": [{\"type\": \"" + type +
           "\", \"fields\": {\"buttonLamp\": [" + lampList + "], \"_material\": [" + materials +
           "]}" + (values.empty() ? "" : ", \"values\": {" + values + "}") + "}]}";
}

// Needed in scenes whose lock reports its solve to `Item`, since such a lock cannot be loaded
// without it.
const char* kManager = R"({"name": "GameManager", "behaviours": [{"type": "Item"}]})";

// An empty name means that no material has been put on the object, which the tests use to show
// that a lamp was never tapped.
std::string material(test::Fixture& f, const std::string& object) {
    return f.rt().materialName(f.obj(object).material());
}

// With `times` at 0 it makes no call, so a solution table can be applied lamp by lamp even where a
// lamp has to stay at its starting state.
void tapLamp(test::Fixture& f, const std::string& type, int lamp, int times = 1) {
    for (int t = 0; t < times; ++t) f.call(type + ".PushButtonLamp" + std::to_string(lamp));
}

// The solutions as taps from a fresh panel, lamp 1 first (the name lamps reach state s in s taps
// because their first tap leaves state 0 for state 1).
struct SolveCase {
    const char* type;
    int states;
    // One entry for each lamp, so the length also sets the number of lamps: {7, 5, 2} is a lock of
    // three, solved by seven, five and two taps.
    std::vector<int> taps;
    std::vector<test::TimedSound> sounds;  // from the solving tap on
    // Without a value the camera is expected to be where it was before the taps.
    std::optional<CameraPose> pose;        // where the cut-scene leaves the camera
    bool overlay;                          // `White` covers the cut-scene
    // `solveScene` starts the `shown` objects hidden and the `hitBoxes` with their colliders off,
    // so each has to be changed by the solve.
    std::vector<std::string> shown, hidden, hitBoxes;
    std::vector<std::pair<std::string, std::string>> clips;  // object, clip
    std::string animator;
    // Null for a lock that sets no such flag, and its check is then skipped.
    const char* gameFlag;  // progress flag the game manager sets when told of the solve
};

// Sounds are compared in order, even when they share a time. In `EnQ` the solve's `se1` stands
// before `se`, the click of the tap, so playing the click first would fail the test.
const SolveCase kSolves[] = {
    {"CaseQ",
     10,
     {0, 0, 0, 0, 5, 2},
     {{"CaseQ.se", 0}, {"CaseQ.se1", 0.5}},
     CameraPose{{13.953f, 2.367f, -16.191f}, {23.26f, 90, 0}},
     true,
     {"CaseOpBox", "CaseMH"},
     {"CaseBox", "CaseM"},
     {"Kana"},
     {{"Case", "CaseA"}},
     "",
     nullptr},
    {"EnQ",
     2,
     {1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0, 1},
     {{"EnQ.se1", 0}, {"EnQ.se", 0}},
     std::nullopt,
     false,
     {},
     {"WhiteTwo", "EnI", "EnS", "EnDis", "EnClear"},
     {"EnB"},
     {{"Huta", "EnHA"}},
     "",
     nullptr},
    {"KanQ",
     9,
     {7, 5, 2},
     {{"KanQ.se", 0}},
     CameraPose{{-5.55f, 9.86f, -43.32f}, {37.64f, 180, 0}},
     true,
     {"UtanC"},
     {"UTan", "TQuiz"},
     {"Nend"},
     {{"TanU", "UpTanA"}},
     "",
     nullptr},
    {"KenbanQ",
     2,
     {0, 1, 1, 0, 0, 1, 1},
     {{"KenbanQ.se1", 0}, {"KenbanQ.se", 0}, {"KenbanQ.se2", 1}},
     CameraPose{{-2.77f, 15.69f, -34.16f}, {0, 0, 0}},
     true,
     {"ToiletFrontBox", "DoorB", "Right", "Left", "ToiletD"},
     {"ToiletOD", "NankinG"},
     {},
     {{"Nan", "GNanA"}, {"TDoor", "TDoorA"}},
     "",
     "doesHaveKenban"},
    {"NameQ",
     6,
     {1, 4, 3, 2, 5},
     {{"NameQ.se", 0}, {"NameQ.se1", 1}},
     CameraPose{{-12.58f, 2.6f, -18.14f}, {33.25f, -90, 0}},
     false,
     {},
     {"RLeftB"},
     {"Red"},
     {{"LEye", "LEyeA"}, {"REye", "REyeA"}},
     "Hand",
     nullptr},
    {"NankinQ",
     10,
     {5, 4, 6},
     {{"NankinQ.se1", 0}, {"NankinQ.se", 0}, {"NankinQ.se2", 0.5}},
     CameraPose{{-4.733f, 3.913f, -43.355f}, {33.08f, 180, 0}},
     true,
     {"CasOp"},
     {"Cas", "Nan", "LockB", "NanK"},
     {"Cola", "Soda", "Milk"},
     {{"Kaijyo", "KaijyoA"}, {"Huta", "HutaA"}},
     "",
     "doesHaveNankin"},
};

// Builds the starting scene for one row, arranged so that the final checks cannot pass by
// themselves: what the solve shows begins hidden, what it makes tappable begins with its collider
// off, and `White` begins hidden so that its appearance at the solving tap can be seen.
std::string solveScene(const SolveCase& c) {
    const int lamps = static_cast<int>(c.taps.size());
    std::string objects = lockObject(c.type, lamps, c.states) + ", " + kManager +
                          R"(, {"name": "White", "shown": false})";
    objects += test::objectsWith(c.shown, R"("shown": false)");
    objects += test::objectsWith(c.hitBoxes, R"("collider": {"enabled": false})");
    if (!c.animator.empty())
        objects += test::objectsWith({c.animator}, R"("animator": {"clip": "Idle"})");
    return test::sceneText(
        objects,
        kLampClips.json(
            R"("Idle": {"loop": true, "tracks": [{"property": "position", "keys": [[0, 0, 0, 0]]}]})"));
}

TEST(LampLockSolves, EachWorkingMemberOpensOnTheLastTapOfItsSolutionWithItsEffects) {
    for (const SolveCase& c : kSolves) {
        SCOPED_TRACE(c.type);
        test::Fixture f{solveScene(c)};
        f.frames(1);
        const Vec3 startCamera = f.cameraPosition();
        // Finds the last lamp that needs a tap. A lamp with 0 in the table could not supply the
        // solving tap, so it must not be chosen.
        int last = 0;
        for (int k = 1; k <= static_cast<int>(c.taps.size()); ++k)
            if (c.taps[static_cast<std::size_t>(k - 1)] > 0) last = k;
        for (int k = 1; k <= static_cast<int>(c.taps.size()); ++k) {
            const int taps = c.taps[static_cast<std::size_t>(k - 1)];
            // Holds back one tap on that lamp. For `KanQ` with {7, 5, 2} the lamps get 7, 5 and 1
            // taps here, and the eighth tap of the pair 5 and 2 is left out until later.
            tapLamp(f, c.type, k, k == last ? taps - 1 : taps);
        }
        EXPECT_TRUE(test::infoLines(f).empty()) << "one tap short of the solution opens nothing";
        // Moves the clock on by a frame, so the clicks of the earlier taps fall before `tapTime`
        // and stay out of the sound comparison.
        f.frames(1);
        const double tapTime = f.rt().time();
        tapLamp(f, c.type, last);
        EXPECT_EQ(test::infoLines(f), std::vector<std::string>{"true"});
        EXPECT_EQ(f.shown("White"), c.overlay)
            << "the overlay covers the cut-scene from the solving tap";
        // Checked only for tapped lamps, because a lamp at its starting state has had no material
        // put on it. The number of taps equals the state here, as no solution goes past the last
        // state and wraps.
        for (int k = 1; k <= static_cast<int>(c.taps.size()); ++k)
            if (const int taps = c.taps[static_cast<std::size_t>(k - 1)]; taps > 0) {
                EXPECT_EQ(material(f, "LockL" + std::to_string(k)), "m" + std::to_string(taps))
                    << "lamp " << k;
            }
        // From here on the delayed part of the solve has run too, so the checks below see the end
        // of the cut-scene.
        test::runAllCalls(f);
        EXPECT_EQ(test::soundsSince(f, tapTime), c.sounds);
        test::expectPose(f, c.pose.value_or(CameraPose{startCamera, {0, 0, 0}}));
        // Holds for rows without an overlay as well, where `White` was never shown.
        EXPECT_FALSE(f.shown("White"));
        for (const auto& n : c.shown) {
            EXPECT_TRUE(f.shown(n)) << n;
        }
        for (const auto& n : c.hidden) {
            EXPECT_FALSE(f.shown(n)) << n;
        }
        for (const auto& n : c.hitBoxes) {
            EXPECT_TRUE(f.obj(n).colliderEnabled()) << n;
        }
        for (const auto& [object, clip] : c.clips) {
            EXPECT_EQ(kLampClips.take(f, object), clip) << object;
        }
        if (!c.animator.empty()) {
            EXPECT_TRUE(f.obj(c.animator).animatorEnabled());
        }
        if (c.gameFlag) {
            // The flag is looked up by name and read through an untyped pointer, so the name in
            // the table must belong to a `bool` entry; any other type would make the cast below
            // wrong.
            const ValueEntry* flag = f.behaviour<Item>().registry().findValue(c.gameFlag);
            ASSERT_NE(flag, nullptr);
            EXPECT_TRUE(*static_cast<const bool*>(flag->target)) << c.gameFlag;
            // The running flag alone would be lost on leaving the game, so the stored copy is
            // checked too.
            EXPECT_TRUE(f.store().read(c.gameFlag));
        }
        EXPECT_EQ(test::warningLines(f), std::vector<std::string>{});
    }
}

// The state a lamp shows after each of a run of taps: every member cycles back to 0 except the
// name lamps, which go from 5 back to 1.
struct CycleCase {
    const char* type;
    int lamps, states;
    // Runs at least as far as the wrap. With nine states `KanQ` shows 8 on the eighth tap and 0 on
    // the ninth, while `NameQ` goes from 5 to 1 and does not show 0 again.
    std::vector<int> shownAfterEachTap;
};

const CycleCase kCycles[] = {
    {"CaseQ", 6, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
    {"EnQ", 12, 2, {1, 0, 1}},
    {"KanQ", 3, 9, {1, 2, 3, 4, 5, 6, 7, 8, 0, 1}},
    {"KenbanQF", 7, 2, {1, 0, 1}},
    {"NameQ", 5, 6, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}},
    {"NankinQF", 3, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
};

TEST(LampLockCycling, EachTapShowsTheNextStateAndTheLastStateWraps) {
    for (const CycleCase& c : kCycles) {
        SCOPED_TRACE(c.type);
        test::Fixture f{test::sceneText(lockObject(c.type, c.lamps, c.states) + ", " + kManager)};
        // One scene serves the whole row, as each expected state depends on the taps before it.
        for (int expected : c.shownAfterEachTap) {
            tapLamp(f, c.type, 1);
            EXPECT_EQ(material(f, "LockL1"), "m" + std::to_string(expected));
        }
        // One click for each tap and nothing else, so the wrap has no sound of its own.
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>(c.shownAfterEachTap.size(),
                                                           std::string(c.type) + ".se"));
        EXPECT_EQ(material(f, "LockL2"), "") << "a tap changes its own lamp only";
    }
}

TEST(LampLockCycling, APanelLeftAndBroughtBackToItsSolutionOpensAgain) {
    test::Fixture f{test::sceneText(lockObject("CaseQ", 6, 10))};
    tapLamp(f, "CaseQ", 5, 5);
    tapLamp(f, "CaseQ", 6, 2);
    // Lets the first solve finish, so that a call found pending at the end must come from the
    // second one.
    test::runAllCalls(f);
    EXPECT_EQ(test::infoLines(f).size(), 1u);
    tapLamp(f, "CaseQ", 6, 9);  // off the solution: states 3 ... 9, 0, 1
    EXPECT_EQ(test::infoLines(f).size(), 1u);
    // Hidden by hand, so that finding it shown below can only be the work of the second solve.
    f.obj("White").hide();
    tapLamp(f, "CaseQ", 6);  // 2 again
    // The log grows by one line for each solve. The nine taps away from the solution added none,
    // and the tenth completes the cycle of ten states back to 2.
    EXPECT_EQ(test::infoLines(f).size(), 2u);
    EXPECT_TRUE(f.shown("White")) << "the solve effects run a second time";
    EXPECT_EQ(f.rt().pendingCalls().size(), 1u);
}

TEST(LampLockTwins, AnInertTwinLogsTrueOnItsSolutionAndChangesNothingElse) {
    struct Twin {
        const char* twin;
        const char* working;
        int states;
        std::vector<int> taps;
    };
    // Each twin gets the same solution as its working lock, so the only difference under test is
    // the missing effects.
    const Twin twins[] = {
        {"KanQF", "KanQ", 9, {7, 5, 2}},
        {"KenbanQF", "KenbanQ", 2, {0, 1, 1, 0, 0, 1, 1}},
        {"NankinQF", "NankinQ", 10, {5, 4, 6}},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(t.twin);
        const int lamps = static_cast<int>(t.taps.size());
        // Both locks share a scene but have different object names, so the twin's lamps are
        // `TwinL1` onwards and the working lock's are `LockL1` onwards.
        test::Fixture f{test::sceneText(lockObject(t.twin, lamps, t.states, "Twin") + ", " +
                                        lockObject(t.working, lamps, t.states, "Lock") + ", " +
                                        kManager)};
        f.frames(1);
        // Taken after the first frame, so that changes made while the scene starts up are not
        // blamed on the twin.
        const auto before = f.rt().dump();
        for (int k = 1; k <= lamps; ++k)
            tapLamp(f, t.twin, k, t.taps[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(test::infoLines(f), std::vector<std::string>{"true"});
        // The taps may click, but no solve sound of either lock may be heard.
        for (const auto& s : f.takeSounds()) EXPECT_EQ(s, std::string(t.twin) + ".se");
        EXPECT_TRUE(f.rt().pendingCalls().empty());
        // Time passes even though nothing is pending, so an effect that built up over frames would
        // also show in the second dump.
        f.frames(120);
        const auto after = f.rt().dump();
        EXPECT_EQ(after["camera"], before["camera"]);
        EXPECT_EQ(after["keys"], before["keys"]) << "no progress is saved";
        EXPECT_EQ(after["behaviours"]["GameManager/Item"],
                  before["behaviours"]["GameManager/Item"]);
        // Objects are matched by name, so the comparison does not depend on both dumps listing
        // them in the same order.
        for (const auto& o : after["objects"]) {
            const std::string name = o["name"];
            if (name.rfind("TwinL", 0) == 0) continue;  // the twin's own lamps and nothing else
            for (const auto& b : before["objects"]) {
                if (b["name"] == name) {
                    EXPECT_EQ(o, b) << name;
                }
            }
        }
        for (int k = 1; k <= lamps; ++k)
            EXPECT_EQ(material(f, "LockL" + std::to_string(k)), "")
                << "the working lock keeps its lamps";
        // The working lock starts from its own state 0: the twin's combination is not carried over.
        tapLamp(f, t.working, 1);
        // If the two locks shared their counters, the first lamp of `KanQ` would already stand at
        // 7 and this tap would show "m8".
        EXPECT_EQ(material(f, "LockL1"), "m1");
    }
}

TEST(NumberPadlock, ADialTurnsAboutItsOwnAxisAndIsBackAfterTenTaps) {
    // `TopN` starts turned by 90 degrees about y, so the test can tell a turn about the dial's own
    // axis from one about a fixed axis of the scene.
    test::Fixture f{test::sceneText(lockObject("NankinQ", 3, 10) + ", " + kManager +
                                    R"(, {"name": "TopN", "rotation": [0, 90, 0]})")};
    // The steps are uneven but add up to 360: 35, 72, 107, 144, 180, 215, 251, 286, 323, 360.
    // Changing one of them alone would leave the dial off its start after a full cycle.
    const float turns[] = {35, 37, 35, 37, 36, 35, 36, 35, 37, 37};
    float total = 0;
    for (float turn : turns) {
        tapLamp(f, "NankinQ", 1);
        total += turn;
        // Compares rotations and not raw angles, so the last step, at 360, matches a dial that
        // reports 0.
        EXPECT_TRUE(sameRotation(f.obj("TopN").euler(), {0, 90, total})) << "after " << total;
    }
    EXPECT_TRUE(sameRotation(f.obj("TopN").euler(), {0, 90, 0}));
    EXPECT_EQ(material(f, "LockL1"), "m0");
    EXPECT_TRUE(sameRotation(f.obj("CenterN").euler(), {0, 0, 0}))
        << "each lamp turns its own dial";
}

TEST(NumberPadlock, ACounterOutsideTheDialLeavesTheTapWithoutAnyEffect) {
    // Writes 12 into `C` before the lock runs. The tap on lamp 2 must then change nothing at all:
    // no material, no turn of `CenterN` and no click.
    test::Fixture f{
        test::sceneText(lockObject("NankinQ", 3, 10, "Lock", R"("C": 12)") + ", " + kManager)};
    tapLamp(f, "NankinQ", 2);
    EXPECT_EQ(material(f, "LockL2"), "");
    EXPECT_TRUE(sameRotation(f.obj("CenterN").euler(), {0, 0, 0}));
    EXPECT_TRUE(f.takeSounds().empty());
    tapLamp(f, "NankinQ", 1);
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"NankinQ.se"})
        << "the other dials still turn";
}

TEST(LampLockContent, AListOfTheWrongLengthIsReportedAndTheLockStillRuns) {
    test::Fixture f{test::sceneText(
        R"({"name": "Lock", "behaviours": [{"type": "KanQ", "fields": {"buttonLamp": ["A", "B"], "_material": ["m0", "m1"]}}]})")};
    f.frames(1);
    // Both lists are checked on their own, so one wrong length does not hide the other. The
    // expected sizes, 3 and 9, come from the lock's type and not from the scene.
    EXPECT_EQ(
        test::warningLines(f),
        (std::vector<std::string>{"KanQ on \"Lock\": buttonLamp lists 2 objects for 3 lamps",
                                  "KanQ on \"Lock\": _material lists 2 materials for 9 states"}));
    for (int t = 0; t < 3; ++t) tapLamp(f, "KanQ", 3);  // no lamp object and no material to show
    // The first tap shows "m1"; the second reaches state 2, for which the short list has no
    // material, so the lamp keeps "m1".
    tapLamp(f, "KanQ", 1, 2);
    EXPECT_EQ(material(f, "A"), "m1");
}

// A member that reports its solve to the game manager cannot be built without one that has the
// operation: the scene fails at load, naming the solve's row.
TEST(LampLockContent, ASolveWhoseGameManagerOperationIsMissingFailsAtLoad) {
    // Sets up the runtime by hand, because the start has to fail here and its result and messages
    // need to be read directly.
    BehaviourTypes types;
    registerGameBehaviours(types);
    content::Diagnostics diag;
    // The manager is left out on purpose. The text itself is valid, so loading succeeds and the
    // failure comes only when the runtime starts.
    auto def = content::loadSceneFromText(
        "scene.jsonc", {{"scene.jsonc", test::sceneText(lockObject("KenbanQ", 7, 2))}}, diag);
    ASSERT_TRUE(def) << diag.text();
    test::addStandIns(*def, types);
    test::MemoryStore store;
    Services services;
    // The services hold only a pointer, so the store is declared before the runtime and outlives
    // it.
    services.store = &store;
    Runtime rt(*def, types, services);
    EXPECT_FALSE(rt.start(diag));
    // The message has to name the lock and its object, the source file of the solve's row, and the
    // operation that was not found, so that the author of a scene can trace the fault.
    EXPECT_NE(diag.text().find("KenbanQ on \"Lock\": "), std::string::npos) << diag.text();
    EXPECT_NE(diag.text().find("kenban_q.cpp:"), std::string::npos) << diag.text();
    EXPECT_NE(diag.text().find("operation \"KenbanOn\" of Item is called"), std::string::npos)
        << diag.text();
}

}  // namespace
}  // namespace se
