// The test tubes: pick a tube, put it in a place, view the arrangement once all three are placed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

// The names are prefixes: each tube has an object ending in B that is picked and raised, and
// others ending in EU, EC and ED that stand for it in the upper, centre and lower place.
const char* kTubes[] = {"Red", "Green", "Blue"};
const char* kPlaces[] = {"Up", "Center", "Down"};

// Each B object starts at height 1.5 with its collider on, and the place objects have colliders
// too, because the tests watch both being switched off by a placement and on again by a reset. The
// tubes in their places start hidden.
std::string tubeScene() {
    std::string objects = R"({"name": "Rack", "behaviours": [{"type": "SikenkanB"}]},
        {"name": "SikenD", "shown": false}, {"name": "SikenB", "shown": false}, {"name": "BackOn", "shown": false})";
    for (const char* t : kTubes) {
        objects += test::objectsWith({std::string(t) + "B"},
                                     R"("position": [15.2, 1.5, -17.83], "collider": true)");
        objects +=
            test::objectsWith({std::string(t) + "EU", std::string(t) + "EC", std::string(t) + "ED"},
                              R"("shown": false)");
    }
    for (const char* p : {"UpS", "CenterS", "DownS"})
        objects += test::objectsWith({p}, R"("collider": true)");
    return test::sceneText(objects);
}

// A picked tube reads 1.8 here and one at rest 1.5, so the height tells whether a tube is raised.
float height(test::Fixture& f, const std::string& tube) {
    return f.obj(tube + "B").position().y;
}

TEST(TestTubes, PlacingWithNoTubePickedDoesNothing) {
    test::Fixture f{tubeScene()};
    const auto before = f.rt().dump();
    for (const char* p : kPlaces) f.call(std::string("SikenkanB.PushButton") + p);
    EXPECT_TRUE(f.takeSounds().empty());
    // Comparing the whole "objects" part of the dump catches a change to any object in it, not
    // just to the tubes and places.
    EXPECT_EQ(f.rt().dump()["objects"], before["objects"]);
}

TEST(TestTubes, OnlyTheLastPickedTubeIsRaisedAndItIsTheOnePlaced) {
    test::Fixture f{tubeScene()};
    f.call("SikenkanB.PushButtonRed");
    EXPECT_FLOAT_EQ(height(f, "Red"), 1.8f);
    // Picking blue while red is up must lower red again, so at most one tube is raised.
    f.call("SikenkanB.PushButtonBlue");
    EXPECT_FLOAT_EQ(height(f, "Red"), 1.5f);
    EXPECT_FLOAT_EQ(height(f, "Blue"), 1.8f);
    EXPECT_FLOAT_EQ(height(f, "Green"), 1.5f);
    // Each pick makes one se; lowering the tube picked before adds no sound of its own.
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"SikenkanB.se", "SikenkanB.se"}));
    f.call("SikenkanB.PushButtonCenter");
    EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"SikenkanB.se1"});
    // Placing hides the tube's E object and shows the one for the chosen place, here EC for the
    // centre.
    EXPECT_FALSE(f.shown("BlueE"));
    EXPECT_TRUE(f.shown("BlueEC"));
    EXPECT_TRUE(f.shown("RedE")) << "red was picked before, and is not placed";
    EXPECT_FALSE(f.shown("RedEC"));
    EXPECT_FLOAT_EQ(height(f, "Blue"), 1.5f);
    // Both colliders go off, that of the place and that of the tube, while red, which was only
    // picked, keeps its own.
    EXPECT_FALSE(f.obj("CenterS").colliderEnabled());
    EXPECT_FALSE(f.obj("BlueB").colliderEnabled());
    EXPECT_TRUE(f.obj("RedB").colliderEnabled());
    // A place pressed after a placement must act as if nothing had ever been picked, so no sound
    // follows.
    f.call("SikenkanB.PushButtonUp");  // blue is no longer picked
    EXPECT_TRUE(f.takeSounds().empty());
}

// Pairs tube t with place 2 - t: red goes down, green to the centre and blue up. Every place is
// used once, and each tube is picked just before it is placed, since a placement drops the pick.
void placeAll(test::Fixture& f) {
    for (int t = 0; t < 3; ++t) {
        f.call(std::string("SikenkanB.PushButton") + kTubes[t]);
        f.call(std::string("SikenkanB.PushButton") + kPlaces[2 - t]);
    }
}

TEST(TestTubes, TheStandOpensOnlyWithAllThreePlacedAndAgainAfterAReset) {
    test::Fixture f{tubeScene()};
    f.call("SikenkanB.PushButtonGreen");
    f.call("SikenkanB.PushButtonUp");
    f.call("SikenkanB.PushButtonRed");
    f.call("SikenkanB.PushButtonDown");
    // With only red and green placed, the press must leave the stand closed; the same press opens
    // it once blue is in.
    f.call("SikenkanB.PushButtonSikenKaku");
    EXPECT_FALSE(f.shown("SikenD")) << "two placed";
    f.call("SikenkanB.PushButtonBlue");
    f.call("SikenkanB.PushButtonCenter");
    f.call("SikenkanB.PushButtonSikenKaku");
    test::expectPose(f, {{14.144f, 1.712f, -17.664f}, {0, 68.2f, 0}});
    EXPECT_TRUE(f.shown("SikenD"));
    EXPECT_FALSE(f.shown("SyokuD"));
    EXPECT_TRUE(f.shown("SikenB"));

    // Back only has to bring up BackOn; it is Moton that puts the rack back to its starting state.
    f.call("SikenkanB.PushButtonBack");
    EXPECT_TRUE(f.shown("BackOn"));
    f.call("SikenkanB.PushButtonMoton");
    test::expectPose(f, {{13.27f, 2.722f, -17.525f}, {25.41f, 90, 0}});
    // The reset must undo each placement completely: E shown, the three placed forms hidden and
    // the collider on, or the tube could not be picked for a second round.
    for (const char* t : kTubes) {
        EXPECT_TRUE(f.shown(std::string(t) + "E")) << t;
        for (const char* where : {"EU", "EC", "ED"})
            EXPECT_FALSE(f.shown(std::string(t) + where)) << t << where;
        EXPECT_TRUE(f.obj(std::string(t) + "B").colliderEnabled()) << t;
    }
    for (const char* p : {"UpS", "CenterS", "DownS"}) EXPECT_TRUE(f.obj(p).colliderEnabled()) << p;
    EXPECT_FALSE(f.shown("SikenD"));
    EXPECT_TRUE(f.shown("SyokuD"));
    EXPECT_FALSE(f.shown("SikenB"));
    EXPECT_FALSE(f.shown("BackOn"));

    f.obj("cam").setPosition({0, 0, 0});
    f.call("SikenkanB.PushButtonSikenKaku");
    EXPECT_FALSE(f.shown("SikenD")) << "the reset cleared the placed tubes";
    // This fills the rack in another arrangement than the first round, which had green up and blue
    // in the centre, so the stand opens on the number placed and not on which tube is where.
    placeAll(f);
    f.call("SikenkanB.PushButtonSikenKaku");
    EXPECT_TRUE(f.shown("SikenD"));
}

// The reset clears placements but not the pick: green stays at 1.8 after Moton, and the next place
// pressed still takes it without a new pick.
TEST(TestTubes, AResetKeepsAPickedTubeRaisedAndPicked) {
    test::Fixture f{tubeScene()};
    f.call("SikenkanB.PushButtonGreen");
    f.call("SikenkanB.PushButtonMoton");
    EXPECT_FLOAT_EQ(height(f, "Green"), 1.8f);
    f.call("SikenkanB.PushButtonDown");
    EXPECT_TRUE(f.shown("GreenED"));
    EXPECT_FLOAT_EQ(height(f, "Green"), 1.5f);
}

}  // namespace
}  // namespace se
