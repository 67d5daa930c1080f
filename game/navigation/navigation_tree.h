#pragma once
// The navigation tree of the school: how every viewpoint of `move` is reached and left.
//
// Every close-up viewpoint is one public operation of `move` (PushButtonRightDoor, ...). Its row of
// the viewpoint table (game/navigation/viewpoint_table.h) puts the camera on a fixed pose, shows
// the buttons and hit boxes valid there and hides those of the place it left. The viewpoints form a
// tree because of those Shown columns and of what the scene's buttons and hit boxes call: a view
// shows the button or hit-box group that leads to its children, and a child shows its own back
// button, which calls an operation that restores the view it came from.
//
// The tree is stated nowhere by hand: it is found from those two, the tables of `move` and the
// loaded scene's wiring, so the lint, the screenshot tour, the front-ends' keys and the benchmarks
// walk what the player walks. The hall's four walls are the roots (game/navigation/walls.h); each
// wall's return is the viewpoint that stands on the wall's pose, and what a wall offers is what
// its row and its return show. What a place offers is what it shows or switches on, with
// everything under it that no view switches (what a lock or a cut-scene shows counts as there),
// less what it hides or switches off; each such object that calls a viewpoint not yet reached
// leads there, and the object the place shows is the way in (`via`). A child's back button is the
// object it shows that calls its nearest ancestor (a wall through its return): the close-ups inside
// the toilet stalls go back past the stall door to the toilet view itself. Whatever such an object
// calls of `move` that is neither a viewpoint nor a turn is a prop answered in that view (bottles,
// painting, drawers, stall doors).
//
// A few ways in are shown by play rather than by a view's row: the stall doors, swinging open,
// show the hands at the back of all three stalls at once, and only the hand of the open stall can
// be seen. Those few name the view they are taken from (`kOpenedByPlay` in the source).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace se {

// One object of the scene as the tree sees it.
struct WiredObject {
    std::string name;
    int parent = -1;                   // index into the same list, parents first; -1 at the top
    std::vector<std::string> moveOps;  // the operations of `move` a tap on it calls, in order
};

// One edge of the tree: the viewpoint, where it is reached from, and how it is left.
struct NavEdge {
    std::string viewpoint;  // the operation of `move` that enters the view
    std::string parent;     // the viewpoint operation that leads here, or the hall wall's name
    std::string via;        // the button or hit-box group, shown by the parent, that leads here
    std::string back;       // the button of this view that leads back; empty when it has none
    std::string backTo;     // the operation `back` calls (the parent's, or an ancestor's)
};

// A root of the tree: one wall of the hall.
struct NavWall {
    int wallNo = 0;        // the value of `wallNo` facing this wall
    std::string name;      // the wall constant of `move`, used as `NavEdge::parent`
    std::string returnOp;  // the operation that restores this wall's pose (back buttons call it)
    std::string wallBox;   // the wall object holding the ways to this wall's close-ups
};

// A prop of a view that `move` answers itself.
struct NavProp {
    std::string operation;  // the operation of `move` the hit box calls
    std::string hitBox;     // the hit box, or the group the view shows it in
    std::string view;       // the viewpoint (or wall) in which it is tapped
};

// The operations of `move` that turn the hall from wall to wall.
inline constexpr const char* kTurnRightOp = "PushButtonRight";
inline constexpr const char* kTurnLeftOp = "PushButtonLeft";

class TreeFinder;

class NavigationTree {
  public:
    explicit NavigationTree(std::span<const WiredObject> scene);

    // Every edge, one per close-up viewpoint reached, in the order of the viewpoint table (the
    // school's tour: right wing, front wall and stairs, back wall, left wing, upper hall, toilet,
    // music room, art room).
    std::span<const NavEdge> edges() const { return edges_; }
    // The four walls, in the order of `wallNo`.
    std::span<const NavWall> walls() const { return walls_; }
    // The props, by the order of their views in the viewpoint table.
    std::span<const NavProp> props() const { return props_; }
    // The buttons that call the turns (empty when the scene has none).
    const std::string& turnRightButton() const { return turnRight_; }
    const std::string& turnLeftButton() const { return turnLeft_; }

    // The edge of a viewpoint operation; nullptr for a wall return or any other name.
    const NavEdge* edge(std::string_view viewpoint) const;
    // The wall of that name (`Wall_RIGHT`), or nullptr.
    const NavWall* wall(std::string_view name) const;
    // The wall whose pose a return operation restores, or nullptr.
    const NavWall* wallOfReturn(std::string_view returnOp) const;
    // The operation that restores a place: a viewpoint's own, a wall's return.
    std::string restoreOp(std::string_view place) const;

    // What the scene leaves out of the tree, one line each: a viewpoint nothing leads to, a view
    // with no way back, a wall no viewpoint returns to.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void reachFromTheWalls(const TreeFinder& finder);
    void findWayBack(const TreeFinder& finder, NavEdge& e);

    std::vector<NavEdge> edges_;
    std::vector<NavWall> walls_;
    std::vector<NavProp> props_;
    std::string turnRight_, turnLeft_;
    std::vector<std::string> problems_;
};

}  // namespace se
