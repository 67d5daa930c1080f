// The close-up viewpoints: every row of the table, the returns to the hall's walls, and repeats.

#include <gtest/gtest.h>

#include <map>

#include "game/navigation/navigation_tree.h"
#include "game/navigation/props.h"
#include "game/navigation/viewpoint_table.h"
#include "tests/navigation/nav_scene.h"

namespace se::test {
namespace {

// Runs the rows of viewpointTable() through their operations and compares camera, visibility,
// props and sounds with what each row states. The scene is first pushed into the opposite state,
// and kElsewhere is where the camera waits, so an operation that does nothing fails.
// prepareOpposite and expectEffect must agree: a new reset needs a starting state in the first and
// a branch in the second. One fixture serves a whole loop, so state carries over from row to row
// unless it is set again. The later tests cover repeats, returns to the walls and name lookup.
constexpr CameraPose kElsewhere{{50, -7, 80}, {30, 45, 0}};

// Every view object's visibility, for "an object the row does not name keeps its state".
std::map<std::string, bool> visibility(Fixture& f) {
    std::map<std::string, bool> v;
    // Walks the whole table and not just the row under test, so two snapshots hold the same names
    // and before.at(name) finds each of them. Names used by several rows fall together in the map.
    for (const ViewpointRow& row : viewpointTable()) {
        for (const char* name : row.shown) v[name] = f.shown(name);
        for (const char* name : row.hidden) v[name] = f.shown(name);
    }
    // The walls' own objects are watched too, which catches a viewpoint that switches one its row
    // does not name.
    for (const char* name : kWallObjectNames) v[name] = f.shown(name);
    return v;
}

class ViewpointTable : public NavTest {
  protected:
    // Puts every object the row names, every hit box it switches and every prop it resets in the
    // state opposite to the one the row leaves, so that each expectation below proves a change.
    void prepareOpposite(const ViewpointRow& row) {
        mv().cam.setPose(kElsewhere);
        for (const char* name : row.shown) f.obj(name).hide();
        for (const char* name : row.hidden) f.obj(name).show();
        for (const Change& e : row.effects) {
            // A row that ends with the hit box on starts with it off, and the reverse.
            if (e.verb == Verb::HitBox) f.obj(e.object).setColliderEnabled(!e.on);
            if (e.verb == Verb::Place) f.obj(e.object).setPosition({5, 5, 5});
        }
        // The props below are disturbed for every row, whether or not it resets them; expectEffect
        // looks only at those the row lists.
        mv().so = 1;
        f.obj("Soda").setPose({{-4.744f, 3.259f, -44.279f}, {-35.6f, 0, 0}});
        mv().kai = 2;
        f.obj("DTance").setPosition({9, 9, 9});
        f.obj("HandAni").setAnimatorEnabled(false);
        for (const char* door : {"TR", "TC", "TL"}) f.obj(door).setEuler({0, 90, 0});
    }

    // Checks one effect by its result in the scene. The verb decides first; a Perform is then told
    // apart by the name of its reset.
    void expectEffect(const Change& e) {
        // Stays empty for other verbs, so a verb without a branch matches no reset name and ends
        // in the failure below.
        const std::string_view reset = e.verb == Verb::Perform ? e.name : "";
        if (e.verb == Verb::HitBox) {
            EXPECT_EQ(f.obj(e.object).colliderEnabled(), e.on) << e.object;
        } else if (e.verb == Verb::Place) {
            expectAt(f.obj(e.object).position(), e.v, e.object);
        } else if (reset == "bottlesAtRest") {
            EXPECT_EQ(mv().so.get(), 0);
            expectAt(f.obj("Soda").position(), {-4.24f, 1.752f, -46.737f}, "Soda");
        } else if (reset == "resetPaintingStep") {
            EXPECT_EQ(mv().kai.get(), 0);
        } else if (reset == "closeLowerDrawer") {
            expectAt(f.obj("DTance").position(), kDrawerClosedMark, "DTance");
        } else if (reset == "startHandAnimator") {
            EXPECT_TRUE(f.obj("HandAni").animatorEnabled());
        } else if (reset == "closeStallDoors") {
            for (const char* door : {"TR", "TC", "TL"})
                EXPECT_TRUE(sameRotation(f.obj(door).euler(), {0, 0, 0})) << door;
        } else {
            // Keeps a new kind of effect in the table from passing unchecked.
            ADD_FAILURE() << "a change this test does not know";
        }
    }
};

TEST_F(ViewpointTable, EveryRowSetsItsPoseItsObjectsAndItsEffectsThenSoundsOnce) {
    // Set once, outside the loop: a row that changed it would fail its own check at the end of the
    // turn.
    mv().wallNo = Wall_BACK;
    for (const ViewpointRow& row : viewpointTable()) {
        SCOPED_TRACE(row.operation);
        prepareOpposite(row);
        // Empties the record, so the single move.se expected below can only come from this call.
        f.takeSounds();
        // Must follow prepareOpposite, which itself shows and hides objects.
        const auto before = visibility(f);

        call(row.operation);

        expectPose(mv().cam, row.pose, "camera");
        for (const char* name : row.shown) EXPECT_TRUE(f.shown(name)) << "shown " << name;
        for (const char* name : row.hidden) EXPECT_FALSE(f.shown(name)) << "hidden " << name;
        for (const auto& [name, wasShown] : visibility(f)) {
            if (!row.shown.contains(name) && !row.hidden.contains(name)) {
                EXPECT_EQ(wasShown, before.at(name)) << name << " is not named by the row";
            }
        }
        for (const Change& e : row.effects) expectEffect(e);
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"move.se"});
        EXPECT_EQ(mv().wallNo.get(), Wall_BACK) << "no viewpoint turns the hall";
    }
}

TEST_F(ViewpointTable, RowsWithoutAResetLeaveThePropsAlone) {
    for (const char* op :
         {"PushButtonNankin", "PushButtonStepTree", "PushButtonToiletDR", "PushButtonKaiga"}) {
        SCOPED_TRACE(op);
        // Both values differ from the 0 that the resets leave, so an unwanted reset would show.
        mv().so = 1;
        mv().kai = 2;
        f.obj("TR").setEuler({0, 90, 0});
        call(op);
        EXPECT_EQ(mv().so.get(), 1);
        EXPECT_EQ(mv().kai.get(), 2);
        EXPECT_TRUE(sameRotation(f.obj("TR").euler(), {0, 90, 0}));
    }
}

TEST_F(ViewpointTable, AViewpointTwiceInARowLooksLikeOnceAndSoundsTwice) {
    for (const char* op : {"PushButtonWoodCas", "PushButtonStepOneTwo", "PushButtonToiletIn",
                           "PushButtonBijyutuIn"}) {
        SCOPED_TRACE(op);
        call(op);
        const auto once = visibility(f);
        const Vec3 pos = f.cameraPosition();
        // Drops the sound of the first call. The two sounds expected at the end belong to the
        // second and third calls.
        f.takeSounds();
        call(op);
        EXPECT_EQ(visibility(f), once);
        expectAt(f.cameraPosition(), pos);
        call(op);
        EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"move.se", "move.se"}));
    }
}

// Every return to the hall gives exactly its wall's pose and leaves `wallNo` as it was, so the
// next turn continues from that wall.
TEST_F(ViewpointTable, ReturnsGiveTheFourWallPosesAndTurnsContinueFromThere) {
    const NavigationTree tree({});  // the walls and their returns come from the tables alone
    for (const NavWall& wall : tree.walls()) {
        SCOPED_TRACE(wall.returnOp);
        while (mv().wallNo.get() != wall.wallNo) call("PushButtonRight");
        // The loop above ends only because right turns pass through all four numbers; a turn that
        // skipped a wall would hang the test here.
        call("PushButtonRightKoku");  // any close-up: the return does not depend on it
        call(wall.returnOp);
        // Wall numbers run from 1 to 4 and the table from 0, so wall 3 is kWalls[2].
        expectPose(mv().cam, kWalls[static_cast<std::size_t>(wall.wallNo - 1)].pose, "camera");
        EXPECT_EQ(mv().wallNo.get(), wall.wallNo);
        EXPECT_TRUE(f.shown("Right"));
        EXPECT_TRUE(f.shown("Left"));

        call("PushButtonRight");
        // The remainder wraps the last wall to the first: from 3 it gives 3 + 1 = 4, from 4 it
        // gives 0 + 1 = 1. The table index below is the same remainder without the 1.
        EXPECT_EQ(mv().wallNo.get(), wall.wallNo % 4 + 1);
        expectPose(mv().cam, kWalls[static_cast<std::size_t>(wall.wallNo % 4)].pose,
                   "after a turn");
    }
}

TEST_F(ViewpointTable, UnknownOperationNamesFindNoRow) {
    EXPECT_EQ(viewpointRow("PushButtonNowhere"), nullptr);
    EXPECT_EQ(viewpointRow(""), nullptr);
    // A known name must be found, or a lookup that fails for everything would pass the two checks
    // above.
    ASSERT_NE(viewpointRow("PushButtonKinkoOp"), nullptr);
}

}  // namespace
}  // namespace se::test
