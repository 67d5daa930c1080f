#include "apps/school-escape/lint.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"
#include "game/navigation/navigation_tree.h"

namespace se {

namespace {

struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

class Lint {
  public:
    Lint(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {
        std::map<int, ObjectId> byDef;
        for (ObjectId id : rt_.objects()) byDef[defIndex(id)] = id;
        for (ObjectId id : rt_.objects()) {
            const int parent = rt_.defOf(id)->parent;
            if (parent >= 0 && byDef.count(parent)) children_[byDef.at(parent).index].push_back(id);
        }
    }

    int problems() const { return problems_; }

    void problem(const std::string& view, const std::string& object, const std::string& what) {
        const std::string line = "lint: at " + view + ": \"" + object + "\" " + what;
        if (seen_.insert(line).second) {
            out_ << line << "\n";
            ++problems_;
        }
    }

    // Leaves the title screen the way a continue with no saved game does, so every wall and
    // close-up is seen in the scene's authored state of play.
    void enterPlay() {
        std::string why;
        if (!rt_.call("Item.Hazimari", &why))
            out_ << "lint: note: staying on the title screen (" << why << ")\n";
        rt_.advance(5.0);
    }

    void run() {
        enterPlay();
        if (!rt_.findBehaviour("move", nullptr)) {
            problem("start", "move", "is on no object: there is no navigation to walk");
            return;
        }
        for (const NavWall& wall : navigationWalls()) {
            turnTo(wall);
            checkView(wall.name, nullptr);
            for (const NavEdge& edge : navigationTree()) {
                if (rootOf(edge) != &wall) continue;
                turnTo(wall);
                callMove(wall.returnOp, wall.name);
                for (const NavEdge* step : pathTo(edge)) callMove(step->viewpoint, step->parent);
                rt_.advance(1.0);
                checkView(edge.viewpoint, &edge);
            }
        }
    }

  private:
    static std::vector<const NavEdge*> pathTo(const NavEdge& edge) {
        std::vector<const NavEdge*> path{&edge};
        while (const NavEdge* up = navEdge(path.back()->parent)) path.push_back(up);
        std::reverse(path.begin(), path.end());
        return path;
    }
    static const NavWall* rootOf(const NavEdge& edge) {
        return navWall(pathTo(edge).front()->parent);
    }

    int wallNo() const {
        Behaviour* mv = rt_.findBehaviour("move", nullptr);
        const ValueEntry* v = mv ? mv->registry().findValue("wallNo") : nullptr;
        return v && v->kind == ValueKind::Int ? *static_cast<const int*>(v->target) : 0;
    }

    void callMove(const std::string& op, const std::string& from) {
        std::string why;
        if (!rt_.call("move." + op, &why)) problem(from, op, "cannot be entered: " + why);
    }

    // Turns to the wall with the right-turn button, as a player would.
    void turnTo(const NavWall& wall) {
        for (int turns = 0; turns < 4 && wallNo() != wall.wallNo; ++turns) {
            const std::string here = "wall " + std::to_string(wallNo());
            ObjectId right = rt_.find(kTurnRightButton);
            std::string why = "no such object";
            auto point = right.valid() ? rt_.tapPointOf(right, &why) : std::nullopt;
            if (point) {
                rt_.tapAt(point->x, point->y);
            } else {
                problem(here, kTurnRightButton, "cannot be tapped: " + why);
                callMove("PushButtonRight", here);
            }
        }
        if (wallNo() != wall.wallNo)
            problem(wall.name, kTurnRightButton, "does not reach this wall");
    }

    bool boundTo(ObjectId id, const std::string& op) const {
        for (const auto& t : rt_.defOf(id)->onTap)
            if (t.behaviour == "move" && t.operation == op) return true;
        return false;
    }

    int defIndex(ObjectId id) const {
        return static_cast<int>(rt_.defOf(id) - rt_.def().objects.data());
    }

    std::vector<ObjectId> subtree(ObjectId root) const {
        std::vector<ObjectId> out{root};
        for (std::size_t i = 0; i < out.size(); ++i)
            if (auto it = children_.find(out[i].index); it != children_.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        return out;
    }

    bool isTarget(ObjectId id) const {
        const content::ObjectDef& d = *rt_.defOf(id);
        if (!rt_.live(id)) return false;
        if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas)
            return !d.onTap.empty() || d.ui.kind == content::UiKind::Slider;
        return d.collider && !d.collider->trigger && rt_.colliderEnabled(id);
    }

    // The part of the screen a target covers; nullopt when it reaches behind the camera (it then
    // fills the view, which is large enough).
    std::optional<ScreenRect> screenRect(ObjectId id) const {
        const content::ObjectDef& d = *rt_.defOf(id);
        ScreenRect r;
        if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas) {
            r = {d.ui.x, d.ui.y, d.ui.x + d.ui.w, d.ui.y + d.ui.h};
        } else {
            const ViewCamera cam = rt_.viewCamera();
            const glm::mat4 m = rt_.worldMatrix(id);
            const glm::vec3 half = toGlm(d.collider->size) * 0.5f;
            r = {INFINITY, INFINITY, -INFINITY, -INFINITY};
            for (int c = 0; c < 8; ++c) {
                const glm::vec3 local =
                    toGlm(d.collider->center) + glm::vec3(c & 1 ? half.x : -half.x,
                                                          c & 2 ? half.y : -half.y,
                                                          c & 4 ? half.z : -half.z);
                const glm::vec3 p = cam.project(glm::vec3(m * glm::vec4(local, 1)));
                if (p.z < cam.nearPlane) return std::nullopt;
                r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x),
                     std::max(r.y1, p.y)};
            }
        }
        r = {std::max(r.x0, 0.0f), std::max(r.y0, 0.0f), std::min(r.x1, 1080.0f),
             std::min(r.y1, 1920.0f)};
        return r;
    }

    // True when some finger-sized square of the target's part of the screen reaches the target:
    // a hit box partly in front of another still leaves the other one tappable there.
    bool hasFreeFingerSquare(ObjectId id) const {
        auto r = screenRect(id);
        if (!r) return false;
        const float half = kFingerPixels / 2;
        for (float y = r->y0 + half; y <= r->y1 - half; y += half / 3)
            for (float x = r->x0 + half; x <= r->x1 - half; x += half / 3) {
                bool all = true;
                for (float dy : {-half, 0.0f, half})
                    for (float dx : {-half, 0.0f, half})
                        all = all && rt_.hitTest(x + dx, y + dy) == id;
                if (all) return true;
            }
        return false;
    }

    // A target that the player needs here must be live, tappable and finger-sized; any other
    // target that a finger can reach here must at least be finger-sized and do something.
    void checkTarget(const std::string& view, ObjectId id, bool required) {
        const std::string& name = rt_.nameOf(id);
        std::string why;
        if (!rt_.tapPointOf(id, &why)) {
            if (required && !(why.find("covered") != std::string::npos && hasFreeFingerSquare(id)))
                problem(view, name, "cannot be tapped: " + why);
            return;
        }
        if (auto r = screenRect(id);
            r && (r->width() < kFingerPixels || r->height() < kFingerPixels))
            problem(view, name,
                    "is " + std::to_string(static_cast<int>(r->width())) + " x " +
                        std::to_string(static_cast<int>(r->height())) +
                        " px on screen, smaller than a finger (" +
                        std::to_string(static_cast<int>(kFingerPixels)) + " px)");
        if (rt_.defOf(id)->onTap.empty() && !rt_.defOf(id)->ui.onChange)
            problem(view, name, "can be tapped but is bound to no operation");
    }

    // A button or hit-box group that leads somewhere: it must exist, something in it must call
    // the operation, and whatever of it is live here must be tappable.
    void checkLead(const std::string& view, const std::string& objectName, const std::string& op,
                   std::set<std::uint32_t>& checked) {
        ObjectId root = rt_.find(objectName);
        if (!root.valid()) {
            problem(view, objectName, "does not exist (it leads to " + op + ")");
            return;
        }
        bool wired = false;
        for (ObjectId id : subtree(root)) {
            if (!boundTo(id, op)) continue;
            wired = true;
            if (!isTarget(id)) continue;
            checked.insert(id.index);
            checkTarget(view, id, true);
        }
        if (!wired) problem(view, objectName, "holds nothing bound to move." + op);
    }

    void checkView(const std::string& view, const NavEdge* edge) {
        std::set<std::uint32_t> checked;
        if (edge) {
            checkLead(view, edge->back, edge->backTo, checked);
        } else {
            checkLead(view, kTurnRightButton, "PushButtonRight", checked);
            checkLead(view, kTurnLeftButton, "PushButtonLeft", checked);
        }
        for (const NavEdge& child : navigationTree())
            if (view == child.parent) checkLead(view, child.via, child.viewpoint, checked);
        for (const NavProp& prop : navigationProps())
            if (view == prop.view) checkLead(view, prop.hitBox, prop.operation, checked);
        for (ObjectId id : rt_.objects())
            if (!checked.count(id.index) && isTarget(id)) checkTarget(view, id, false);
    }

    Runtime& rt_;
    std::ostream& out_;
    std::map<std::uint32_t, std::vector<ObjectId>> children_;
    std::set<std::string> seen_;
    int problems_ = 0;
};

}  // namespace

int runLint(const content::SceneDef& def, const BehaviourTypes& types, std::ostream& out) {
    MemoryProgressStore store;
    Services services;
    services.store = &store;
    Runtime rt(def, types, services);
    content::Diagnostics diag;
    if (!rt.start(diag)) {
        for (const auto& d : diag.list()) out << d.text() << "\n";
        out << "lint: the scene does not build (" << diag.list().size() << " problems)\n";
        return 2;
    }
    Lint lint(rt, out);
    lint.run();
    if (lint.problems() > 0) {
        out << "lint: " << lint.problems() << " problems\n";
        return 2;
    }
    out << "lint: ok\n";
    return 0;
}

}  // namespace se
