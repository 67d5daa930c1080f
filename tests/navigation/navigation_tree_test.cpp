// The navigation tree against the viewpoint table: the two are written apart, so every edge is
// checked against the Shown and Hidden columns of the views it joins.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "game/navigation/navigation_tree.h"
#include "game/navigation/viewpoint_table.h"
#include "tests/navigation/nav_scene.h"

namespace se::test {
namespace {

bool shows(const ViewpointRow& row, std::string_view name) {
    return row.shown.contains(name);
}
bool hides(const ViewpointRow& row, std::string_view name) {
    return row.hidden.contains(name);
}
bool enables(const ViewpointRow& row, std::string_view name) {
    for (const Change& e : row.effects)
        if (e.verb == Verb::HitBox && e.on && e.object == name) return true;
    return false;
}

// The row that stands for a parent: a viewpoint's own row, or the return of a hall wall.
const ViewpointRow* parentRow(std::string_view parent) {
    if (const NavWall* w = navWall(parent)) return viewpointRow(w->returnOp);
    return viewpointRow(parent);
}

// The close-ups inside the stalls are entered through `ToiletHandBox`, which the stall door shows
// as it swings open rather than the door view itself.
bool viaShownByAProp(const NavEdge& e) {
    return std::string_view(e.via) == "ToiletHandBox";
}

TEST(NavigationTree, EveryViewpointOfTheTableIsAnEdgeOrAWallReturnOnce) {
    std::set<std::string> covered;
    for (const NavEdge& e : navigationTree())
        EXPECT_TRUE(covered.insert(e.viewpoint).second) << e.viewpoint;
    for (const NavWall& w : navigationWalls())
        EXPECT_TRUE(covered.insert(w.returnOp).second) << w.returnOp;
    std::set<std::string> rows;
    for (const ViewpointRow& r : viewpointTable()) rows.insert(r.operation);
    EXPECT_EQ(covered, rows);
}

bool switchedByAnyView(std::string_view name) {
    for (const ViewpointRow& row : viewpointTable())
        if (shows(row, name) || hides(row, name)) return true;
    return false;
}

TEST(NavigationTree, EachEdgeAgreesWithTheViewsItJoins) {
    for (const NavEdge& e : navigationTree()) {
        SCOPED_TRACE(e.viewpoint);
        const ViewpointRow* child = viewpointRow(e.viewpoint);
        const ViewpointRow* parent = parentRow(e.parent);
        const ViewpointRow* backTo = viewpointRow(e.backTo);
        ASSERT_TRUE(child && parent && backTo);

        EXPECT_TRUE(shows(*child, e.back)) << "the view shows its back button " << e.back;
        EXPECT_TRUE(hides(*backTo, e.back)) << e.backTo << " hides " << e.back << " again";
        // The way up the stairs, `TwoF`, is the game manager's button: `move` never switches it.
        if (std::string_view(e.via) == "TwoF") {
            EXPECT_FALSE(switchedByAnyView(e.via));
            continue;
        }
        EXPECT_TRUE(hides(*child, e.via)) << "the view hides the way in " << e.via;
        if (!viaShownByAProp(e)) {
            EXPECT_TRUE(shows(*parent, e.via)) << e.parent << " shows " << e.via;
        }
    }
}

// A back button restores the parent, or for the close-ups inside the stalls an ancestor of it.
TEST(NavigationTree, EveryBackButtonLeadsToTheParentOrAnAncestor) {
    for (const NavEdge& e : navigationTree()) {
        SCOPED_TRACE(e.viewpoint);
        std::string_view up = e.parent;
        bool found = false;
        for (int depth = 0; depth < 10 && !found; ++depth) {
            if (const NavWall* w = navWall(up)) {
                found = std::string_view(e.backTo) == w->returnOp;
                break;
            }
            found = up == e.backTo;
            const NavEdge* p = navEdge(up);
            ASSERT_NE(p, nullptr) << up << " is neither a wall nor a viewpoint";
            up = p->parent;
        }
        EXPECT_TRUE(found) << e.backTo << " is no ancestor";
    }
}

TEST(NavigationTree, WallReturnsStandOnTheWallPoses) {
    for (const NavWall& w : navigationWalls()) {
        SCOPED_TRACE(w.returnOp);
        const ViewpointRow* r = viewpointRow(w.returnOp);
        ASSERT_NE(r, nullptr);
        const WallRow& wall = kWalls[static_cast<std::size_t>(w.wallNo - 1)];
        EXPECT_EQ(r->pose.position, wall.pose.position);
        EXPECT_TRUE(sameRotation(r->pose.euler, wall.pose.euler));
        bool boxShown = false;
        for (std::size_t i = 0; i < kWallObjectNames.size(); ++i)
            if (w.wallBox == std::string_view(kWallObjectNames[i])) boxShown = wall.shown[i];
        EXPECT_TRUE(boxShown) << w.wallBox << " is shown on its wall";
    }
}

TEST(NavigationTree, EachPropIsTappableInItsView) {
    for (const NavProp& p : navigationProps()) {
        SCOPED_TRACE(p.operation);
        const ViewpointRow* view = viewpointRow(p.view);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(shows(*view, p.hitBox) || enables(*view, p.hitBox)) << p.hitBox;
    }
}

TEST(NavigationTree, LookupsOfUnknownNamesFindNothing) {
    EXPECT_EQ(navEdge("PushButtonNowhere"), nullptr);
    EXPECT_EQ(navEdge("PushButtonStep"), nullptr) << "a wall return is a root, not an edge";
    EXPECT_EQ(navWall("PushButtonRightDoor"), nullptr);
    ASSERT_NE(navWallOfReturn("PushButtonLeftDoorF"), nullptr);
    EXPECT_EQ(navWallOfReturn("PushButtonLeftDoorF")->wallNo, Wall_LEFT);
}

// Every name of the tree that `move` answers is one of its operations.
TEST_F(NavTest, EveryOperationOfTheTreeIsAnOperationOfMove) {
    std::vector<std::string> names;
    for (const NavEdge& e : navigationTree()) names.insert(names.end(), {e.viewpoint, e.backTo});
    for (const NavWall& w : navigationWalls()) names.push_back(w.returnOp);
    for (const NavProp& p : navigationProps()) names.push_back(p.operation);
    for (const std::string& n : names) EXPECT_NE(mv().registry().findOp(n), nullptr) << n;
}

}  // namespace
}  // namespace se::test
