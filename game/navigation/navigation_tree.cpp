#include "game/navigation/navigation_tree.h"

#include <algorithm>
#include <deque>
#include <map>

#include "game/navigation/viewpoint_table.h"
#include "game/navigation/walls.h"

namespace se {
namespace {

// The ways in that play shows rather than a view's row: the stall doors, swinging open, show the
// group of all three hands (`ToiletHandBox`), and from each door's view only its own stall's hand
// can be seen.
struct OpenedByPlay {
    const char* viewpoint;
    const char* from;  // the view in which the way in is tapped
};
constexpr OpenedByPlay kOpenedByPlay[] = {
    {"PushButtonTRightHand", "PushButtonToiletDR"},
    {"PushButtonTCenterHand", "PushButtonToiletDC"},
    {"PushButtonTLeftHand", "PushButtonToiletDL"},
};

bool samePose(const CameraPose& a, const CameraPose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.euler.x == b.euler.x && a.euler.y == b.euler.y &&
           a.euler.z == b.euler.z;
}

std::size_t rowIndex(std::string_view op) {
    const auto rows = viewpointTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (op == rows[i].operation) return i;
    return rows.size();
}

// What a place switches: the objects it shows or whose hit boxes it switches on (`on`), and those
// it hides or whose hit boxes it switches off.
struct Switched {
    std::vector<std::string> on, off;
    void add(const ViewpointRow& row) {
        on.insert(on.end(), row.shown.begin(), row.shown.end());
        off.insert(off.end(), row.hidden.begin(), row.hidden.end());
        for (const Change& c : row.effects)
            if (c.verb == Verb::HitBox && c.object) (c.on ? on : off).emplace_back(c.object);
    }
    bool hides(std::string_view name) const {
        return std::find(off.begin(), off.end(), name) != off.end();
    }
};

// The wall objects a wall shows.
std::vector<std::string> wallObjectsOf(const WallRow& w) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kWallObjectNames.size(); ++i)
        if (w.shown[i]) out.emplace_back(kWallObjectNames[i]);
    return out;
}

bool isTurn(std::string_view op) {
    return op == kTurnRightOp || op == kTurnLeftOp;
}

bool calls(const WiredObject& o, std::string_view op) {
    return std::find(o.moveOps.begin(), o.moveOps.end(), op) != o.moveOps.end();
}

}  // namespace

// The scene's wiring read as places: what each place of the tree offers a finger.
class TreeFinder {
  public:
    TreeFinder(std::span<const WiredObject> scene, std::vector<std::string>& problems)
        : scene_(scene), problems_(problems), children_(scene.size()) {
        for (std::size_t i = 0; i < scene.size(); ++i) {
            byName_.emplace(scene[i].name, i);
            switchedByViews_.push_back(false);
            const int p = scene[i].parent;
            if (p >= 0 && static_cast<std::size_t>(p) < scene.size())
                children_[static_cast<std::size_t>(p)].push_back(i);
        }
        Switched all;
        for (const ViewpointRow& row : viewpointTable()) all.add(row);
        for (const WallRow& w : kWalls)
            for (std::string& name : wallObjectsOf(w)) all.on.push_back(std::move(name));
        for (const std::string& name : all.on) markSwitched(name);
        for (const std::string& name : all.off) markSwitched(name);
    }

    std::vector<NavWall> walls() {
        std::vector<NavWall> out;
        for (const WallRow& w : kWalls) {
            NavWall wall{w.wallNo, w.name, {}, {}};
            for (const ViewpointRow& row : viewpointTable())
                if (samePose(row.pose, w.pose)) {
                    wall.returnOp = row.operation;
                    break;
                }
            if (wall.returnOp.empty())
                problems_.push_back(wall.name + ": no viewpoint stands on the wall's pose");
            out.push_back(std::move(wall));
        }
        return out;
    }

    // What a place switches: a wall's objects (its own on, the others' off) and its return's,
    // or a viewpoint's row.
    Switched switchedAt(const NavWall* wall, std::string_view view) const {
        Switched s;
        if (wall) {
            for (const WallRow& w : kWalls)
                for (std::string& name : wallObjectsOf(w))
                    (w.wallNo == wall->wallNo ? s.on : s.off).push_back(std::move(name));
            view = wall->returnOp;
        }
        if (const ViewpointRow* row = viewpointRow(view)) s.add(*row);
        return s;
    }

    // Every object a finger may tap at a place, in scene order, each with the object the place
    // switched on that it stands under (or itself).
    std::vector<std::pair<std::size_t, std::string>> offeredAt(const Switched& place) const {
        std::vector<int> rootOf(scene_.size(), -1);
        std::vector<std::size_t> stack;
        for (const std::string& name : place.on)
            if (auto it = byName_.find(name); it != byName_.end()) {
                rootOf[it->second] = static_cast<int>(it->second);
                stack.push_back(it->second);
            }
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            for (std::size_t c : children_[i]) {
                if (rootOf[c] >= 0 || switchedByViews_[c] || place.hides(scene_[c].name)) continue;
                rootOf[c] = rootOf[i];
                stack.push_back(c);
            }
        }
        std::vector<std::pair<std::size_t, std::string>> out;
        for (std::size_t i = 0; i < scene_.size(); ++i) {
            if (rootOf[i] < 0 || place.hides(scene_[i].name)) continue;
            out.emplace_back(i, scene_[static_cast<std::size_t>(rootOf[i])].name);
        }
        return out;
    }

    // The first of `names` at or above the object called `name`; empty when none is.
    std::string above(const std::string& name, const std::vector<std::string>& names) const {
        auto it = byName_.find(name);
        for (int i = it == byName_.end() ? -1 : static_cast<int>(it->second); i >= 0;
             i = scene_[static_cast<std::size_t>(i)].parent)
            if (std::find(names.begin(), names.end(), scene_[static_cast<std::size_t>(i)].name) !=
                names.end())
                return scene_[static_cast<std::size_t>(i)].name;
        return {};
    }

    // The first object that calls `op`, or empty (a problem).
    std::string buttonCalling(const char* op) const {
        for (const WiredObject& o : scene_)
            if (calls(o, op)) return o.name;
        problems_.push_back(std::string("no button calls ") + op);
        return {};
    }

    std::span<const WiredObject> scene() const { return scene_; }

    // The topmost object above `index`: the group of a way in that no row shows.
    std::string topOf(std::size_t index) const {
        while (scene_[index].parent >= 0) index = static_cast<std::size_t>(scene_[index].parent);
        return scene_[index].name;
    }

  private:
    void markSwitched(const std::string& name) {
        if (auto it = byName_.find(name); it != byName_.end()) switchedByViews_[it->second] = true;
    }

    std::span<const WiredObject> scene_;
    // Objects that the views show and hide: each is there only where a view switches it on.
    std::vector<bool> switchedByViews_;
    std::vector<std::string>& problems_;
    std::vector<std::vector<std::size_t>> children_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

NavigationTree::NavigationTree(std::span<const WiredObject> scene) {
    TreeFinder finder(scene, problems_);
    walls_ = finder.walls();
    turnRight_ = finder.buttonCalling(kTurnRightOp);
    turnLeft_ = finder.buttonCalling(kTurnLeftOp);
    reachFromTheWalls(finder);
    for (NavEdge& e : edges_) findWayBack(finder, e);
    for (NavWall& w : walls_) {
        const std::vector<std::string> objects =
            wallObjectsOf(kWalls[static_cast<std::size_t>(w.wallNo - 1)]);
        for (const NavEdge& e : edges_)
            if (e.parent == w.name && w.wallBox.empty()) w.wallBox = finder.above(e.via, objects);
    }
    for (const ViewpointRow& row : viewpointTable())
        if (!edge(row.operation) && !wallOfReturn(row.operation))
            problems_.push_back(std::string(row.operation) +
                                ": no button or hit box of any view leads to it");
    std::stable_sort(edges_.begin(), edges_.end(), [](const NavEdge& a, const NavEdge& b) {
        return rowIndex(a.viewpoint) < rowIndex(b.viewpoint);
    });
    std::stable_sort(props_.begin(), props_.end(), [&](const NavProp& a, const NavProp& b) {
        return rowIndex(restoreOp(a.view)) < rowIndex(restoreOp(b.view));
    });
}

// Breadth first from the walls, so that every view hangs from the nearest place that offers a
// way to it.
void NavigationTree::reachFromTheWalls(const TreeFinder& finder) {
    const auto scene = finder.scene();
    const auto isPlace = [&](std::string_view op) { return viewpointRow(op) && !wallOfReturn(op); };
    std::deque<std::string> places;
    const auto reach = [&](const std::string& viewpoint, const std::string& from, std::string via) {
        edges_.push_back({viewpoint, from, std::move(via), {}, {}});
        places.push_back(viewpoint);
    };
    for (const NavWall& w : walls_) places.push_back(w.name);
    while (!places.empty()) {
        const std::string place = places.front();
        places.pop_front();
        for (const auto& [index, root] : finder.offeredAt(finder.switchedAt(wall(place), place)))
            for (const std::string& op : scene[index].moveOps) {
                if (isPlace(op) && op != place && !edge(op)) {
                    reach(op, place, root);
                } else if (!viewpointRow(op) && !isTurn(op) &&
                           std::none_of(props_.begin(), props_.end(),
                                        [&](const NavProp& p) { return p.operation == op; })) {
                    props_.push_back({op, root, place});
                }
            }
        for (const OpenedByPlay& o : kOpenedByPlay) {
            if (place != o.from || edge(o.viewpoint)) continue;
            const auto way = std::find_if(scene.begin(), scene.end(), [&](const WiredObject& w) {
                return calls(w, o.viewpoint);
            });
            if (way != scene.end())
                reach(o.viewpoint, place,
                      finder.topOf(static_cast<std::size_t>(way - scene.begin())));
        }
    }
}

// The way back from a view: what it offers that calls its nearest ancestor.
void NavigationTree::findWayBack(const TreeFinder& finder, NavEdge& e) {
    std::vector<std::string> ancestors;
    for (std::string up = e.parent;; up = edge(up)->parent) {
        ancestors.push_back(restoreOp(up));
        if (wall(up)) break;
    }
    std::size_t best = ancestors.size();
    for (const auto& [index, root] : finder.offeredAt(finder.switchedAt(nullptr, e.viewpoint)))
        for (const std::string& op : finder.scene()[index].moveOps) {
            const auto at = static_cast<std::size_t>(
                std::find(ancestors.begin(), ancestors.end(), op) - ancestors.begin());
            if (at >= best) continue;
            best = at;
            e.back = finder.scene()[index].name;
            e.backTo = op;
        }
    if (e.back.empty()) {
        e.backTo = ancestors.front();
        problems_.push_back(e.viewpoint + ": the view shows no button back to " + e.parent);
    }
}

const NavEdge* NavigationTree::edge(std::string_view viewpoint) const {
    for (const NavEdge& e : edges_)
        if (viewpoint == e.viewpoint) return &e;
    return nullptr;
}

const NavWall* NavigationTree::wall(std::string_view name) const {
    for (const NavWall& w : walls_)
        if (name == w.name) return &w;
    return nullptr;
}

const NavWall* NavigationTree::wallOfReturn(std::string_view returnOp) const {
    for (const NavWall& w : walls_)
        if (!w.returnOp.empty() && returnOp == w.returnOp) return &w;
    return nullptr;
}

std::string NavigationTree::restoreOp(std::string_view place) const {
    if (const NavWall* w = wall(place)) return w->returnOp;
    return std::string(place);
}

}  // namespace se
