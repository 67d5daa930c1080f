// Continue from the title with keys already stored: the scene rebuilt stage by stage, and the
// hand-over to the front wall. (The same cases through a real restart belong to the scripts.)

#include <gtest/gtest.h>

#include <map>

#include "game/flow/item.h"
#include "game/progress/key_table.h"
#include "tests/flow/wait_until.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Stores a chosen set of keys, presses Continue and checks the scene at once and again after its
// delays. stored() builds a new fixture each time, so a test can run several cases, but references
// into the earlier scene end there. press() must follow it, and waiting comes last because some
// stages finish only after a second or more. Whole scenes are compared through state(), which
// catches changes that a test does not name.
const std::string kScene = test::sceneText(R"(
  {"name": "GameManager", "behaviours": [{"type": "Item"}]},
  {"name": "WhiteOp", "shown": false}, {"name": "CanU", "shown": false}, {"name": "BannerAd", "shown": false},
  {"name": "SchoolL", "shown": false}, {"name": "ChokeI", "shown": false}, {"name": "RedI", "shown": false},
  {"name": "HasaI", "shown": false}, {"name": "Number", "shown": false}, {"name": "SoutiI", "shown": false},
  {"name": "BuhinI", "shown": false}, {"name": "SumoF", "shown": false, "collider": {"enabled": false}}
)");

void expectAt(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// What a player could see of the scene: every object's shown state, hit box, place and material.
using SceneState = std::map<std::string, std::tuple<bool, bool, float, float, float, std::string>>;

class Continue : public ::testing::Test {
  protected:
    // Null until stored() or the test itself builds a scene; the helpers below use it without
    // checking.
    std::unique_ptr<test::Fixture> f;

    // The keys go in before the first frame because start-up already consults the store when it
    // decides whether to offer the Conti button.
    void stored(std::initializer_list<const char*> keys) {
        f = std::make_unique<test::Fixture>(kScene);
        for (const char* k : keys) f->store().values[k] = true;
        f->frames(1);
    }
    // Calls the operation directly and not through the button, so cases without doesHaveStart can
    // be pressed too.
    void press() { f->call("Item.PushButtonConti"); }
    Item& item() { return f->behaviour<Item>(); }
    bool shown(const char* name) { return f->shown(name); }
    // Takes a snapshot keyed by object name; of two objects with one name, the later replaces the
    // earlier. Rotation is not part of it, so tests that care about the camera's direction check
    // it separately.
    SceneState state() {
        SceneState s;
        for (ObjectId id : f->rt().objects()) {
            SceneObject o(&f->rt(), id);
            const Vec3 p = o.position();
            s[o.name()] = {
                o.shown(), o.colliderEnabled(), p.x, p.y, p.z, f->rt().materialName(o.material())};
        }
        return s;
    }
};

TEST_F(Continue, WithOnlyTheStartStoredGivesTheWhiteOutAndTheFrontWallAndNothingElse) {
    stored({"doesHaveStart"});
    const SceneState before = state();
    press();
    EXPECT_TRUE(shown("WhiteOp"));
    EXPECT_EQ(f->takeSounds(), std::vector<std::string>{"Item.se33"});
    // The start screen goes after 1.4 seconds and the camera is already at the front wall then.
    // The next wait adds 2.6, so the hand-over is complete about 4 seconds after the press.
    EXPECT_NEAR(test::secondsUntil(*f, [&] { return !shown("StartG"); }), 1.4, test::kHalfFrame);
    expectAt(f->cameraPosition(), {0, 2.98f, -11.25f});
    EXPECT_NEAR(test::secondsUntil(*f, [&] { return shown("CanU"); }), 2.6, test::kHalfFrame);
    EXPECT_TRUE(sameRotation(f->cameraEuler(), {0, 180, 0}));

    const SceneState after = state();
    // The only objects allowed to change, with the shown state each must end in. For these just
    // the first part of the tuple is compared; for the rest, the whole of it.
    const std::map<std::string, bool> handedOver = {
        {"StartG", false}, {"CanS", false},    {"MLight", false}, {"WhiteOp", false},
        {"CanU", true},    {"BannerAd", true}, {"SchoolL", true}};
    for (const auto& [name, was] : before) {
        // The camera does move; its place and direction were checked above.
        if (name == "cam") continue;
        auto it = handedOver.find(name);
        if (it != handedOver.end()) {
            EXPECT_EQ(std::get<0>(after.at(name)), it->second) << name;
        } else {
            EXPECT_EQ(after.at(name), was) << name << " changed";
        }
    }
    for (const auto& v : item().registry().values) {
        if (v.kind == ValueKind::Bool) {
            // This includes doesHaveStart: its key is stored, yet continuing does not raise the
            // flag.
            EXPECT_FALSE(*static_cast<const bool*>(v.target)) << v.name;
        }
    }
    EXPECT_TRUE(f->rt().pendingCalls().empty());
    EXPECT_TRUE(f->store().writes.empty() && f->store().erased.empty())
        << "continuing saves nothing";
}

TEST_F(Continue, TheChalkIconGivesWayToTheRedPen) {
    stored({"doesHaveStart", "doesHaveChoke", "doesHaveRed"});
    press();
    // Both flags are up, so the icon cannot simply follow its own flag: the red pen's stage has to
    // win.
    EXPECT_FALSE(shown("ChokeI"));
    EXPECT_TRUE(shown("RedI"));
    EXPECT_TRUE(item().doesHaveChoke.get() && item().doesHaveRed.get());
}

TEST_F(Continue, TheScissorsLeaveTheBarAfterOneSecondOnlyWhenBothCutsAreDone) {
    struct Case {
        std::initializer_list<const char*> keys;
        bool leaves;
    };
    // Each cut alone must leave the icon in place, which shows that the removal depends on both
    // keys.
    for (const Case& c : {Case{{"doesHaveHasaHimo"}, false}, Case{{"doesHaveHasaHuku"}, false},
                          Case{{"doesHaveHasaHimo", "doesHaveHasaHuku"}, true}}) {
        stored(c.keys);
        press();
        // 0.95 and then 0.1 seconds put one check on each side of the one-second mark.
        f->wait(0.95);
        EXPECT_TRUE(shown("HasaI"));
        f->wait(0.1);
        EXPECT_EQ(shown("HasaI"), !c.leaves) << c.keys.size() << " cuts";
    }
}

TEST_F(Continue, TheSolvedPadlockStandsForOneSecondThenGoes) {
    stored({"doesHaveNankin", "doesHaveNendOn"});
    press();
    EXPECT_TRUE(shown("Number"));
    EXPECT_FALSE(shown("NumberF"));
    f->wait(0.95);
    EXPECT_TRUE(shown("Number"));
    f->wait(0.1);
    EXPECT_FALSE(shown("Number") || shown("NumberF"));
}

TEST_F(Continue, TheDeviceLeavesTheBarOnlyOnceTheRedGhostIsGone) {
    for (bool red : {false, true}) {
        if (red)
            stored({"doesHaveSouti", "doesHaveSoutiB", "doesHaveSoutiR"});
        else
            stored({"doesHaveSouti", "doesHaveSoutiB"});
        press();
        EXPECT_TRUE(shown("SoutiI"));
        // The two waits reach 1.35 and 1.45 seconds, around a removal at 1.4.
        f->wait(1.35);
        EXPECT_TRUE(shown("SoutiI"));
        f->wait(0.1);
        EXPECT_EQ(shown("SoutiI"), !red);
    }
}

TEST_F(Continue, WithoutTheDevicePuzzleTheBlueGhostsStageWarnsAndGoesOn) {
    stored({"doesHaveSouti", "doesHaveSoutiB"});
    press();
    const auto& logs = f->rt().logs();
    // Stops the test on an empty log, where back() would be undefined.
    ASSERT_FALSE(logs.empty());
    EXPECT_TRUE(logs.back().warning);
    EXPECT_NE(logs.back().text.find("SoutiBSet"), std::string::npos);
    EXPECT_FALSE(shown("BlueG"));
}

TEST_F(Continue, TheBroomHasBeenUsedExactlyWhenTheScissorsAreStored) {
    for (bool scissors : {false, true}) {
        if (scissors)
            stored({"doesHaveHou", "doesHaveHouOn", "doesHaveHasa"});
        else
            stored({"doesHaveHou", "doesHaveHouOn"});
        press();
        // The broom's key is stored in both turns, so only doesHaveHasa can make the difference.
        EXPECT_EQ(item().doesHaveHouOn.get(), scissors) << "the broom's own key is never read";
    }
}

TEST_F(Continue, TheDoorPartIsCarriedUntilTheDoorHasOpened) {
    // The shaft's stage raises the part's flag, so the part's stage follows it in the same press.
    stored({"doesHaveHandleT"});
    press();
    EXPECT_TRUE(item().doesHaveBuhin.get());
    EXPECT_TRUE(shown("BuhinI"));
    // With the door's key added, the icon must end up hidden although the two earlier stages still
    // run.
    stored({"doesHaveHandleT", "doesHaveBuhin", "doesHaveBuhinOn"});
    press();
    EXPECT_FALSE(shown("BuhinI"));
}

TEST_F(Continue, PastTheWipingTheMannequinShowsItsCleanFace) {
    stored({"doesHaveChoke", "doesHaveMegane"});
    press();
    EXPECT_EQ(f->rt().materialName(f->obj("Manekin").material()), "_rmaterial");
    stored({"doesHaveChoke", "doesHaveMegane", "doesHaveWZouOn"});
    press();
    EXPECT_EQ(f->rt().materialName(f->obj("Manekin").material()), "_material");
}

TEST_F(Continue, PastTheChiselTheWrestlerTakesTheSoul) {
    stored({"doesHaveSoul", "doesHaveNomiOn"});
    press();
    EXPECT_TRUE(shown("SumoF"));
    // kScene starts this object hidden and with its hit box off, so both checks prove a change.
    EXPECT_TRUE(f->obj("SumoF").colliderEnabled());
    // Raised by hand, since the stored keys do not include it, to let the last step be played from
    // here.
    item().doesHaveSoulS = true;
    f->call("Item.PushButtonSoulOn");
    f->wait(4);
    EXPECT_TRUE(shown("EOne")) << "the ending runs";
}

TEST_F(Continue, PressingTwiceGivesTheSameScene) {
    // Captures f by reference, so it fills whichever fixture is current when it is called.
    auto everything = [&] {
        for (const KeyRow& k : kKeys) f->store().values[k.key] = true;
        f->frames(1);
    };
    f = std::make_unique<test::Fixture>(kScene);
    everything();
    press();
    // Longer than the 4 seconds of the hand-over, so the snapshot shows the finished scene.
    f->wait(5);
    const SceneState once = state();
    f = std::make_unique<test::Fixture>(kScene);
    everything();
    press();
    // No time passes between the presses, so the delayed steps of both run side by side.
    press();
    f->wait(5);
    EXPECT_EQ(state(), once);
    expectAt(f->cameraPosition(), {0, 2.98f, -11.25f});
}

TEST_F(Continue, AStageWhoseFlagIsFalseDoesNothing) {
    stored({});
    const SceneState before = state();
    // Runs a single stage without the press, which would load the flags first. The empty list of
    // pending calls shows that no delayed step was queued either.
    f->call("Item.ItemLoadChoke");
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(f->rt().pendingCalls().empty());
}

TEST(ContinueButton, IsOfferedOnlyOnceAGameHasBeenStarted) {
    for (bool started : {false, true}) {
        // A new fixture for each turn keeps the stored key of one case out of the other.
        test::Fixture f{kScene};
        if (started) f.store().values["doesHaveStart"] = true;
        f.frames(1);
        EXPECT_EQ(f.shown("Conti"), started);
        EXPECT_FALSE(f.behaviour<Item>().doesHaveStart.get()) << "start-up raises no flag";
    }
}

}  // namespace
}  // namespace se
