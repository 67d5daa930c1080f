// The navigation tree as found from the viewpoint and wall tables and a scene's wiring: on small
// wirings that show each rule and each problem, and on the shipped School, where every viewpoint
// must be reached and left the way a player does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/school-escape/school_navigation.h"
#include "engine/content/loader.h"
#include "game/navigation/viewpoint_table.h"

namespace se::test {
namespace {

bool hasProblem(const NavigationTree& t, std::string_view text) {
    return std::any_of(t.problems().begin(), t.problems().end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// A wiring written as the scene would be: each object by name, under its parent's name.
struct Obj {
    const char* name;
    const char* parent;  // "" at the top
    std::vector<std::string> ops;
};
std::vector<WiredObject> wiring(std::initializer_list<Obj> objects) {
    std::vector<WiredObject> out;
    for (const Obj& o : objects) {
        int parent = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i].name == o.parent) parent = static_cast<int>(i);
        out.push_back({o.name, parent, o.ops});
    }
    return out;
}

// The right wall's door and its back button, as the School wires them.
std::vector<WiredObject> rightDoor(const char* doorParent = "RightDC") {
    return wiring({{"RightBox", "", {}},
                   {"RightDC", "RightBox", {}},
                   {"RBackB", "RightBox", {}},
                   {"DoorHit", doorParent, {"PushButtonRightDoor"}},
                   {"RDown", "", {"PushButtonRightDoorF"}},
                   {"Right", "", {kTurnRightOp}},
                   {"Left", "", {kTurnLeftOp}}});
}

TEST(NavigationTreeRules, AWayInShownByAWallLeadsToItsViewAndTheBackButtonReturns) {
    const auto scene = rightDoor();
    const NavigationTree t(scene);
    const NavEdge* e = t.edge("PushButtonRightDoor");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parent, "Wall_RIGHT");
    EXPECT_EQ(e->via, "RightDC") << "the group the wall's return shows, not the wall object";
    EXPECT_EQ(e->back, "RDown");
    EXPECT_EQ(e->backTo, "PushButtonRightDoorF");
    ASSERT_NE(t.wall("Wall_RIGHT"), nullptr);
    EXPECT_EQ(t.wall("Wall_RIGHT")->wallBox, "RightBox");
    EXPECT_EQ(t.turnRightButton(), "Right");
    EXPECT_FALSE(hasProblem(t, "PushButtonRightDoor:"));
    EXPECT_TRUE(hasProblem(t, "PushButtonNankin: no button or hit box of any view leads to it"));
}

// A group that the views switch is there only where a view shows it: a hit box inside the
// classroom's doorway group does not lead anywhere from the wall, though it lies under the wall's
// box in the scene.
TEST(NavigationTreeRules, AGroupTheViewsSwitchIsNoWayInWhereNoViewShowsIt) {
    const auto scene = rightDoor("RBackB");
    const NavigationTree t(scene);
    EXPECT_EQ(t.edge("PushButtonRightDoor"), nullptr);
    EXPECT_TRUE(hasProblem(t, "PushButtonRightDoor: no button or hit box of any view leads to it"));
}

TEST(NavigationTreeRules, AViewWithNoWayBackIsAProblemAndFallsBackOnItsParent) {
    auto scene = rightDoor();
    scene[4].moveOps.clear();  // RDown calls nothing
    const NavigationTree t(scene);
    const NavEdge* e = t.edge("PushButtonRightDoor");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->back, "");
    EXPECT_EQ(e->backTo, "PushButtonRightDoorF");
    EXPECT_TRUE(hasProblem(t, "PushButtonRightDoor: the view shows no button back to Wall_RIGHT"));
}

TEST(NavigationTreeRules, NoSceneStillGivesTheWallsAndNamesWhatIsMissing) {
    const NavigationTree t({});
    ASSERT_EQ(t.walls().size(), 4u);
    EXPECT_EQ(t.walls()[3].returnOp, "PushButtonLeftDoorF");
    EXPECT_EQ(t.wallOfReturn("PushButtonStep"), &t.walls()[0]);
    EXPECT_EQ(t.wallOfReturn("PushButtonRightDoor"), nullptr);
    EXPECT_TRUE(t.edges().empty());
    EXPECT_TRUE(hasProblem(t, "no button calls PushButtonRight"));
    EXPECT_TRUE(hasProblem(t, "no button calls PushButtonLeft"));
}

// The shipped School.
class SchoolTree : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content::Diagnostics diag;
        auto def = content::loadScene(SE_CONTENT_ROOT, diag);
        ASSERT_TRUE(def) << diag.text();
        tree_ = std::make_unique<NavigationTree>(navigationOf(*def));
    }
    static void TearDownTestSuite() { tree_.reset(); }
    static const NavigationTree& tree() { return *tree_; }
    static std::unique_ptr<NavigationTree> tree_;
};
std::unique_ptr<NavigationTree> SchoolTree::tree_;

TEST_F(SchoolTree, ReachesEveryViewpointWithAWayBackAndNothingLeftOut) {
    for (const std::string& p : tree().problems()) ADD_FAILURE() << p;
    for (const ViewpointRow& row : viewpointTable())
        EXPECT_TRUE(tree().edge(row.operation) || tree().wallOfReturn(row.operation))
            << row.operation;
}

// Entering a view hides the way in, and leaving it hides its back button again.
TEST_F(SchoolTree, EachViewHidesItsWayInAndItsBackButtonGoesWithIt) {
    for (const NavEdge& e : tree().edges()) {
        SCOPED_TRACE(e.viewpoint);
        EXPECT_TRUE(viewpointRow(e.viewpoint)->hidden.contains(e.via)) << e.via;
        EXPECT_TRUE(viewpointRow(e.backTo)->hidden.contains(e.back)) << e.back;
    }
}

// The places where the tree is not simply "the group the parent shows, the button back to it".
struct EdgeCase {
    const char* viewpoint;
    const char* parent;
    const char* via;
    const char* back;
    const char* backTo;
};
constexpr EdgeCase kEdgeCases[] = {
    // Shown under the stone hand's hit boxes once the hand is beaten.
    {"PushButtonStepTwo", "PushButtonStepHand", "HandJyan", "DownTwo", "PushButtonStepHand"},
    // Shown by the stall door as it swings open; the way back skips the door.
    {"PushButtonTCenterHand", "PushButtonToiletDC", "ToiletHandBox", "HandD", "PushButtonToiletIn"},
    // Behind the staff room's lock.
    {"PushButtonCase", "PushButtonSyokuRoom", "SyokuBox", "SyokuD", "PushButtonSyokuRoom"},
    {"PushButtonCaseOp", "PushButtonCase", "CaseBox", "CaseD", "PushButtonCase"},
    // Inside the music room, whose room group the front view shows already.
    {"PushButtonPianoKen", "PushButtonPiano", "PianoBox", "PianoD", "PushButtonPiano"},
    // Two ways in from the toilet view by buttons of its own.
    {"PushButtonSenmen", "PushButtonToiletIn", "TRight", "SenmenL", "PushButtonToiletIn"},
};

TEST_F(SchoolTree, TheUnusualEdgesStandWhereThePlayerFindsThem) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.viewpoint);
        const NavEdge* e = tree().edge(c.viewpoint);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->parent, c.parent);
        EXPECT_EQ(e->via, c.via);
        EXPECT_EQ(e->back, c.back);
        EXPECT_EQ(e->backTo, c.backTo);
    }
}

TEST_F(SchoolTree, WallsAndPropsStandWhereThePlayerFindsThem) {
    const std::vector<std::string> boxes{"FrontBox", "RightBox", "UBackBox", "LeftBox"};
    for (std::size_t w = 0; w < boxes.size(); ++w) EXPECT_EQ(tree().walls()[w].wallBox, boxes[w]);
    struct PropCase {
        const char* operation;
        const char* hitBox;
        const char* view;
    };
    const PropCase props[] = {
        {"PushButtonSoda", "Soda", "PushButtonCas"},
        {"PushButtonKaigaChan", "KaigaBox", "PushButtonKaiga"},
        {"PushButtonDTanceOpen", "DTanceBox", "PushButtonStepDownTanClear"},
        {"PushButtonToiletDLRotate", "TLB", "PushButtonToiletDL"},
    };
    for (const PropCase& c : props) {
        const auto it = std::find_if(tree().props().begin(), tree().props().end(),
                                     [&](const NavProp& p) { return p.operation == c.operation; });
        ASSERT_NE(it, tree().props().end()) << c.operation;
        EXPECT_EQ(it->hitBox, c.hitBox) << c.operation;
        EXPECT_EQ(it->view, c.view) << c.operation;
    }
    EXPECT_EQ(tree().props().size(), 9u) << "three bottles, the painting, two drawers, three doors";
}

}  // namespace
}  // namespace se::test
