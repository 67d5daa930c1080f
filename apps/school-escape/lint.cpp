#include "apps/school-escape/lint.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "apps/school-escape/lint_cover.h"
#include "apps/school-escape/lint_glyphs.h"
#include "apps/school-escape/lint_names.h"
#include "apps/school-escape/school_navigation.h"
#include "apps/school-escape/screen_box.h"
#include "engine/render/font.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"
#include "game/progress/key_table.h"

namespace se {

namespace {

// The part of the screen a target covers; nullopt when it reaches behind the camera (it then
// fills the view, which is large enough).
std::optional<ScreenRect> screenRect(const Runtime& rt, ObjectId id) {
    const content::ObjectDef& d = *rt.defOf(id);
    if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas)
        return ScreenRect{d.ui.x, d.ui.y, d.ui.x + d.ui.w, d.ui.y + d.ui.h};
    if (!d.collider) return std::nullopt;
    return projectedBox(rt, id, toGlm(d.collider->center), toGlm(d.collider->size));
}

// The middle of some finger-sized square of the target's part of the screen that reaches the
// target: a hit box partly in front of another still leaves the other one tappable there.
std::optional<glm::vec2> freeFingerSquare(const Runtime& rt, ObjectId id) {
    auto r = screenRect(rt, id);
    if (!r) return std::nullopt;
    const float half = kFingerPixels / 2;
    for (float y = r->y0 + half; y <= r->y1 - half; y += half / 3)
        for (float x = r->x0 + half; x <= r->x1 - half; x += half / 3) {
            bool all = true;
            for (float dy : {-half, 0.0f, half})
                for (float dx : {-half, 0.0f, half}) all = all && rt.hitTest(x + dx, y + dy) == id;
            if (all) return glm::vec2(x, y);
        }
    return std::nullopt;
}

// Walks the navigation tree as a player does: each wall is reached with the right-turn button,
// each close-up from its wall along its path of viewpoints, and left again by the back buttons of
// that path. At every viewpoint it checks what leads on (the back button, the buttons and hit-box
// groups of the children, the props) and, where the player can get from the start of play by
// tapping, every other hit box and button a finger can reach there.
class Lint {
  public:
    // `game` names the state of play the walk starts from ("a new game", "a continued game").
    Lint(Runtime& rt, const NavigationTree& tree, std::ostream& out, std::string game,
         std::string startOp)
        : rt_(rt), tree_(tree), out_(out), game_(std::move(game)), startOp_(std::move(startOp)) {
        std::map<int, ObjectId> byDef;
        for (ObjectId id : rt_.objects()) byDef[defIndex(id)] = id;
        for (ObjectId id : rt_.objects()) {
            const int parent = rt_.defOf(id)->parent;
            if (parent >= 0 && byDef.count(parent)) children_[byDef.at(parent).index].push_back(id);
        }
    }

    int problems() const { return problems_; }
    std::string summary() const {
        int reachable = 0;
        for (const auto& [view, yes] : reachable_) reachable += yes ? 1 : 0;
        return std::to_string(reachable_.size()) + " viewpoints, " + std::to_string(reachable) +
               " of them walked to from the start of play";
    }

    void run() {
        enterPlay();
        if (!rt_.findBehaviour("move", nullptr)) {
            problem("start", "move", "is on no object: there is no navigation to walk");
            return;
        }
        for (const NavWall& wall : tree_.walls()) {
            const bool turned = turnTo(wall);
            reachable_[wall.name] = turned;
            checkView(wall.name, nullptr);
            for (const NavEdge& edge : tree_.edges()) {
                if (rootOf(edge) != &wall) continue;
                const auto path = pathTo(edge);
                for (const NavEdge* step : path) callMove(step->viewpoint, step->parent);
                rt_.advance(1.0);
                reachable_[edge.viewpoint] =
                    reachable_[edge.parent] && offered_.count(edge.viewpoint);
                checkView(edge.viewpoint, &edge);
                for (auto it = path.rbegin(); it != path.rend(); ++it)
                    callMove((*it)->backTo, (*it)->viewpoint);
            }
        }
    }

  private:
    void problem(const std::string& view, const std::string& object, const std::string& what) {
        const std::string line = "lint: " + game_ + ", at " + view + ": \"" + object + "\" " + what;
        if (seen_.insert(line).second) {
            out_ << line << "\n";
            ++problems_;
        }
    }

    // Leaves the title screen by the operation that starts this walk's game, then lets the
    // hand-over to play run its course.
    void enterPlay() {
        std::string why;
        if (!rt_.call(startOp_, &why))
            out_ << "lint: " << game_ << ": note: staying on the title screen (" << why << ")\n";
        rt_.advance(6.0);
    }

    std::vector<const NavEdge*> pathTo(const NavEdge& edge) const {
        std::vector<const NavEdge*> path{&edge};
        while (const NavEdge* up = tree_.edge(path.back()->parent)) path.push_back(up);
        std::reverse(path.begin(), path.end());
        return path;
    }
    const NavWall* rootOf(const NavEdge& edge) const {
        return tree_.wall(pathTo(edge).front()->parent);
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

    // Turns to the wall with the right-turn button, as a player would; false when the button
    // could not be tapped on the way.
    bool turnTo(const NavWall& wall) {
        bool tapped = true;
        for (int turns = 0; turns < 4 && wallNo() != wall.wallNo; ++turns) {
            const std::string here =
                tree_.walls()[static_cast<std::size_t>(std::clamp(wallNo(), 1, 4) - 1)].name;
            const std::string& button = tree_.turnRightButton();
            ObjectId right = rt_.find(button);
            std::string why = "no such object";
            auto point = right.valid() ? rt_.tapPointOf(right, &why) : std::nullopt;
            if (point) {
                rt_.tapAt(point->x, point->y);
            } else {
                problem(here, button, "cannot be tapped: " + why);
                callMove(kTurnRightOp, here);
                tapped = false;
            }
        }
        if (wallNo() != wall.wallNo)
            problem(wall.name, tree_.turnRightButton(), "does not reach this wall");
        return tapped && wallNo() == wall.wallNo;
    }

    // The middle of the target's part of the screen: where a tap on it is aimed.
    std::optional<glm::vec2> centreOf(ObjectId id) const {
        auto r = screenRect(rt_, id);
        if (!r) return std::nullopt;
        return glm::vec2((r->x0 + r->x1) / 2, (r->y0 + r->y1) / 2);
    }

    int defIndex(ObjectId id) const {
        return static_cast<int>(rt_.defOf(id) - rt_.def().objects.data());
    }

    bool boundTo(ObjectId id, const std::string& op) const {
        for (const auto& t : rt_.defOf(id)->onTap)
            if (t.behaviour == "move" && t.operation == op) return true;
        return false;
    }

    std::vector<ObjectId> subtree(ObjectId root) const {
        std::vector<ObjectId> out{root};
        for (std::size_t i = 0; i < out.size(); ++i)
            if (auto it = children_.find(out[i].index); it != children_.end())
                out.insert(out.end(), it->second.begin(), it->second.end());
        return out;
    }

    // Something a finger can tap: a live button or slider, or a live enabled hit box bound to an
    // operation. A hit box bound to nothing (a wall) only stops taps from reaching what is behind.
    bool isTarget(ObjectId id) const {
        const content::ObjectDef& d = *rt_.defOf(id);
        if (!rt_.live(id)) return false;
        if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas)
            return !d.onTap.empty() || d.ui.kind == content::UiKind::Slider;
        return d.collider && !d.collider->trigger && rt_.colliderEnabled(id) && !d.onTap.empty();
    }

    // A target that the player needs here must be tappable at its centre, where a script's tap
    // lands; any other target that a finger reaches here must at least be finger-sized. True when
    // it passes.
    // A hit box in the world that a finger would reach here, were it not for the buttons and
    // panels over it, with no finger-sized part of it left free: whatever it does cannot be done
    // from here. (Under another hit box it is usually meant to be: the close-up's box stands in
    // front of what the close-up offers.)
    bool hiddenUnderTheScreen(const std::string& view, ObjectId id) {
        const content::ObjectDef& d = *rt_.defOf(id);
        if (d.ui.kind != content::UiKind::None) return false;
        const auto point = centreOf(id);
        if (!point || !(nearestHitBox(rt_, point->x, point->y) == id)) return false;
        const ObjectId over = rt_.hitTest(point->x, point->y);
        if (!over.valid() || rt_.defOf(over)->ui.kind == content::UiKind::None) return false;
        if (freeFingerSquare(rt_, id)) return false;
        problem(view, d.name,
                "lies under \"" + rt_.nameOf(over) +
                    "\" on the screen, with no finger-sized part free");
        return true;
    }

    // A lead may be covered by another member of its own group: a lock's close-up whose opened
    // view takes its place once the lock is open (the case, the drawers, the toilet door).
    bool checkTarget(const std::string& view, ObjectId id, bool required,
                     const std::vector<ObjectId>& group = {}) {
        const std::string& name = rt_.nameOf(id);
        std::string why;
        if (!rt_.tapPointOf(id, &why)) {
            if (!required) return !hiddenUnderTheScreen(view, id);
            if (auto point = centreOf(id)) {
                const ObjectId over = rt_.hitTest(point->x, point->y);
                if (std::find(group.begin(), group.end(), over) != group.end() && isTarget(over))
                    return true;
            }
            problem(view, name, "cannot be tapped: " + why);
            return false;
        }
        auto r = screenRect(rt_, id);
        if (!r || (r->width() >= kFingerPixels && r->height() >= kFingerPixels)) return true;
        problem(view, name,
                "is " + std::to_string(static_cast<int>(r->width())) + " x " +
                    std::to_string(static_cast<int>(r->height())) +
                    " px on screen, smaller than a finger (" +
                    std::to_string(static_cast<int>(kFingerPixels)) + " px)");
        return false;
    }

    // A button or hit-box group that leads somewhere (the navigation tree found it calling the
    // operation in the scene): whatever of it is live here must be tappable. Returns whether the
    // player can take that way here. An empty name is a way the tree did not find, told already.
    bool checkLead(const std::string& view, const std::string& objectName, const std::string& op,
                   std::set<std::uint32_t>& checked) {
        const ObjectId root = rt_.find(objectName);
        if (!root.valid()) return false;
        bool offered = false;
        const std::vector<ObjectId> members = subtree(root);
        for (ObjectId id : members) {
            if (!boundTo(id, op) || !isTarget(id)) continue;
            checked.insert(id.index);
            offered = checkTarget(view, id, true, members) || offered;
        }
        return offered;
    }

    void checkView(const std::string& view, const NavEdge* edge) {
        const auto here = [&](const std::string& object, const std::string& what) {
            problem(view, object, what);
        };
        checkTargetNames(rt_, here);
        checkCover(rt_, here);
        std::set<std::uint32_t> checked;
        if (edge) {
            checkLead(view, edge->back, edge->backTo, checked);
        } else {
            checkLead(view, tree_.turnRightButton(), kTurnRightOp, checked);
            checkLead(view, tree_.turnLeftButton(), kTurnLeftOp, checked);
        }
        for (const NavEdge& child : tree_.edges())
            if (view == child.parent && checkLead(view, child.via, child.viewpoint, checked))
                offered_.insert(child.viewpoint);
        for (const NavProp& prop : tree_.props())
            if (view == prop.view) checkLead(view, prop.hitBox, prop.operation, checked);
        // The scene is seen here as it stands at the start of play; a view that only later
        // progress opens may show things that are gone by then, so only the views the player can
        // walk to from the start are held to this.
        if (!reachable_[view]) return;
        for (ObjectId id : rt_.objects())
            if (!checked.count(id.index) && isTarget(id)) checkTarget(view, id, false);
    }

    Runtime& rt_;
    const NavigationTree& tree_;
    std::ostream& out_;
    std::string game_, startOp_;
    std::map<std::uint32_t, std::vector<ObjectId>> children_;
    std::map<std::string, bool> reachable_;
    std::set<std::string> offered_;
    std::set<std::string> seen_;
    int problems_ = 0;
};

// One walk of the whole tree from one state of play. The scene is built afresh on a memory store
// that holds `keys` (so a continue rebuilds that progress).
int walk(const content::SceneDef& def, const NavigationTree& tree, const BehaviourTypes& types,
         std::ostream& out, const std::string& game, const std::string& startOp,
         const std::vector<std::string>& keys, std::string* summary) {
    MemoryProgressStore store;
    for (const auto& k : keys) store.write(k, true);
    Services services;
    services.store = &store;
    Runtime rt(def, types, services);
    content::Diagnostics diag;
    if (!rt.start(diag)) {
        for (const auto& d : diag.list()) out << d.text() << "\n";
        out << "lint: the scene does not build (" << diag.list().size() << " problems)\n";
        return -1;
    }
    Lint lint(rt, tree, out, game, startOp);
    lint.run();
    *summary = game + ": " + lint.summary();
    return lint.problems();
}

}  // namespace

std::optional<glm::vec2> fingerPointOf(const Runtime& rt, ObjectId id, std::string* whyNot) {
    if (auto p = rt.tapPointOf(id, whyNot)) return p;
    if (whyNot && whyNot->find("covered") == std::string::npos) return std::nullopt;
    return freeFingerSquare(rt, id);
}

namespace {

// The strings of one face against the font the browser ships for it (holding only the characters
// cut into it, so a character outside it fails here instead of showing as an empty box), or, in a
// build that ships none, against the first installed candidate.
int lintFace(const std::vector<ShownString>& strings, const std::filesystem::path& shipped,
             const std::vector<std::filesystem::path>& candidates, const char* what,
             const std::vector<std::filesystem::path>& files, std::ostream& out) {
    GlyphSet face;
    if (!shipped.empty()) {
        std::string error;
        if (face.open(shipped, &error)) return lintGlyphs(strings, face, out, files);
        out << "lint: " << error << " (the shipped " << what << "; build the school_font target)\n";
        return 1;
    }
    std::error_code ec;
    for (const auto& candidate : candidates)
        if (std::filesystem::exists(candidate, ec) && face.open(candidate, nullptr)) break;
    if (!face.path().empty()) return lintGlyphs(strings, face, out, files);
    out << "lint: note: no " << what << " to check the glyphs against\n";
    return 0;
}

// The strings themselves, once: their glyphs in the face the game draws them with (print, or
// chalk for the blackboards' words), and no internal name among them.
int lintContentStrings(const content::SceneDef& def, std::ostream& out) {
    const std::vector<ShownString> strings = shownStrings(def);
    int problems = lintNameStrings(strings, def, out);
    std::vector<std::filesystem::path> files;
    for (const std::string& f : def.files) files.push_back(std::filesystem::path(def.root) / f);
    problems += lintFace(strings, shippedFont(), fontCandidates(), "font", files, out);
    // The drawings' chalk and bold words are also checked against the cuts of their own faces
    // the browser ships: chalk cut to the content's characters, bold to the drawings' words.
    problems += lintFace(wordsInFace(def, content::WordFace::Chalk), shippedChalkFont(),
                         chalkFontCandidates(), "chalk face", files, out);
    problems += lintFace(wordsInFace(def, content::WordFace::Bold), shippedBoldFont(),
                         boldFontCandidates(), "bold face", files, out);
    return problems;
}

}  // namespace

std::optional<LintPart> parseLintPart(std::string_view text, std::string* error) {
    // Far more than there are viewpoints: a larger N is a slip of the keyboard.
    constexpr int kMostShares = 1000;
    const auto number = [](std::string_view digits, int* value) {
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, *value);
        return !digits.empty() && ec == std::errc() && ptr == end;
    };
    const auto slash = text.find('/');
    LintPart part;
    if (slash == std::string_view::npos || !number(text.substr(0, slash), &part.index) ||
        !number(text.substr(slash + 1), &part.count) || part.count < 1 ||
        part.count > kMostShares || part.index < 1 || part.index > part.count) {
        *error = "--part wants K/N, the K-th of N shares with 1 <= K <= N <= " +
                 std::to_string(kMostShares) + " (got \"" + std::string(text) + "\")";
        return std::nullopt;
    }
    return part;
}

int runLint(const content::SceneDef& def, const BehaviourTypes& types, std::ostream& out) {
    // A new game sees the school as authored; a game continued with every milestone saved sees it
    // with every door open, so the upper floor is walked to as well.
    std::vector<std::string> everyKey;
    for (const KeyRow& row : kKeys) everyKey.emplace_back(row.key);
    // What the tree leaves out is told once: neither walk can reach it.
    const NavigationTree tree = navigationOf(def);
    for (const std::string& p : tree.problems()) out << "lint: navigation: " << p << "\n";
    std::string fresh, finished;
    const int first = walk(def, tree, types, out, "new game", "Item.Hazimari", {}, &fresh);
    if (first < 0) return 2;
    const int second =
        walk(def, tree, types, out, "continued game", "Item.PushButtonConti", everyKey, &finished);
    const int problems = static_cast<int>(tree.problems().size()) + first + std::max(second, 0) +
                         lintContentStrings(def, out);
    out << "lint: " << (problems > 0 ? std::to_string(problems) + " problems" : std::string("ok"))
        << " (" << fresh << "; " << finished << ")\n";
    return problems > 0 ? 2 : 0;
}

}  // namespace se
