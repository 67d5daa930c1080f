#include "apps/school-escape/explorer.h"

#include "apps/school-escape/explore_drawn.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace se {

namespace {

using Clock = std::chrono::steady_clock;

// The graph and what the players share, behind one lock.
struct Shared {
    explicit Shared(const ExploreOptions& o) : options(o), start(Clock::now()) {}
    const ExploreOptions& options;
    std::mutex m;
    std::condition_variable changed;
    ExploreGraph g;
    std::unordered_map<StateKey, std::pair<int, int>, StateKeyHash> index;  // (state, view)
    std::deque<int> open;     // states that may still have moves to try, oldest first
    int busy = 0;             // players between taking a move and recording what it did
    int continueTarget = -1;  // its scene-definition index: quitting taps it
    std::vector<std::uint64_t> milestoneKeys;  // the saved keys of each milestone walk's start
    // States of each milestone walk, and how many each may have: the walks share the limit, so
    // that the last milestone is walked as well as the first.
    std::vector<std::size_t> walked;
    std::size_t perWalk = 0;

    bool full(int milestone) const {
        return milestone >= 0 && walked[static_cast<std::size_t>(milestone)] >= perWalk;
    }
    bool workable(int id) const {
        const ExploreState& st = g.states[static_cast<std::size_t>(id)];
        return st.open() && !full(st.milestone) && !viewing[static_cast<std::size_t>(id)];
    }
    std::vector<bool> viewing;  // by state: a player is finding its views
    bool stop = false;
    Clock::time_point start;

    bool overTime() const {
        return std::chrono::duration<double>(Clock::now() - start).count() > options.maxSeconds;
    }
};

bool tappedMove(const ExploreAction& a) {
    return a.kind == ExploreAction::Kind::Tap || a.kind == ExploreAction::Kind::Entry ||
           a.kind == ExploreAction::Kind::Menu;
}

void markTapped(std::vector<bool>& tapped, const ExploreAction& a) {
    if (a.kind == ExploreAction::Kind::Tap || a.kind == ExploreAction::Kind::Menu)
        tapped[static_cast<std::size_t>(a.target)] = true;
    for (int t : a.taps) tapped[static_cast<std::size_t>(t)] = true;
}

void markTapped(std::vector<bool>& tapped, const ExploreState& st) {
    for (const auto& m : st.todo) markTapped(tapped, m.action);
    for (const auto& v : st.views)
        for (const auto& w : v.ways) markTapped(tapped, w.action);
}

// What the state draws as tappable that a finger cannot tap, kept with the state.
void noteUntappable(ExploreGraph& g, int state, const std::vector<Untappable>& found,
                    const content::SceneDef& def) {
    for (const Untappable& u : found)
        g.untappable.push_back({state, static_cast<int>(u.def - def.objects.data()), u.why});
}

bool endingLive(ExplorePlayer& p, const std::string& target) {
    const ObjectId id = p.rt().find(target);
    return id.valid() && p.rt().live(id);
}

// A move to make again and the view it must lead to (unchecked when `check` is false).
struct Step {
    ExploreAction action;
    StateKey expect;
    bool check = false;
};

class Walker {
  public:
    Walker(Shared& s) : s_(s), p_(s.options.player) {}

    void run() {
        p_.reset();
        std::unique_lock lk(s_.m);
        locate(p_.key());
        while (!s_.stop) {
            if (s_.overTime()) {
                halt("time");
                break;
            }
            if (at_ >= 0 && s_.workable(at_)) {
                if (state(at_).unviewed)
                    findViews(lk);
                else
                    tryMove(lk);
            } else if (!walkToOpen(lk) && !quitToOpen(lk) && !rebuildAtOpen(lk)) {
                if (s_.busy == 0) {
                    s_.stop = true;
                    s_.changed.notify_all();
                    break;
                }
                s_.changed.wait(lk);
            }
        }
    }

  private:
    ExploreState& state(int id) { return s_.g.states[static_cast<std::size_t>(id)]; }

    void locate(const StateKey& key) {
        const auto it = s_.index.find(key);
        at_ = it == s_.index.end() ? -1 : it->second.first;
        view_ = it == s_.index.end() ? 0 : it->second.second;
    }

    void halt(const char* why) {
        if (s_.g.stoppedBy.empty()) s_.g.stoppedBy = why;
        s_.stop = true;
        s_.changed.notify_all();
    }

    // The ways from the view the player stands in to another of the same state, as steps.
    std::vector<Step> walk(int id, int from, int to) {
        std::vector<Step> out;
        const ExploreState& st = state(id);
        // Only where the walk ends is the key taken: each costs as much as a few taps.
        for (const ExploreWay* w : st.route(from, to))
            out.push_back({w->action, st.views[static_cast<std::size_t>(w->to)].key, false});
        if (!out.empty()) out.back().check = true;
        return out;
    }

    // Makes the steps; false, with why, when one did not lead where it led before.
    bool replay(const std::vector<Step>& steps, std::string* where) {
        for (const Step& step : steps) {
            const MoveRecord rec = p_.replay(step.action);
            if (rec.ok && (!step.check || p_.key() == step.expect)) continue;
            for (const auto& line : p_.scriptLines(step.action)) *where += line + "; ";
            *where += rec.ok ? "another state" : rec.whyNot;
            return false;
        }
        return true;
    }

    // Finds the views of the state the player stands in (at its first view) by walking every way
    // from each view found, and lists the moves of each view.
    void findViews(std::unique_lock<std::mutex>& lk) {
        const int id = at_;
        s_.viewing[static_cast<std::size_t>(id)] = true;
        ++s_.busy;
        const bool taps = state(id).sequenceTaps < s_.options.tapsPerSequence;
        std::vector<ExploreView> views{{state(id).key, {}}};
        lk.unlock();

        std::unordered_map<StateKey, int, StateKeyHash> seen{{views[0].key, 0}};
        std::vector<std::vector<ExploreAction>> untried;
        std::vector<ExploreMove> todo;
        const std::uint64_t keys = p_.keysHash();
        std::vector<Untappable> drawn;  // what a view draws as tappable that a finger cannot tap
        bool menu = false;  // the menu's routes are listed, in the first view that offers them
        const auto visit = [&](int v) {
            for (Untappable& u : untappableDrawn(p_.rt(), p_.ads())) drawn.push_back(std::move(u));
            // Quitting keeps only the saved keys, the same from every view that has them; what
            // the menu does depends on no viewpoint (docs/explorer.md, "The menu").
            bool offered = false;
            for (auto& a : p_.moves(taps, v != 0 && p_.keysHash() == keys)) {
                const bool route = a.kind == ExploreAction::Kind::Menu;
                if (route && menu) continue;
                offered = offered || route;
                todo.push_back({v, std::move(a)});
            }
            menu = menu || offered;
            auto ways = p_.ways();
            std::reverse(ways.begin(), ways.end());  // taken from the back, in scene order
            untried.push_back(std::move(ways));
        };
        visit(0);
        int here = 0;
        bool lost = false;
        std::uint64_t tried = 0;
        std::vector<int> silent;  // targets of ways that went nowhere unanswered
        struct Exit {
            int view;
            ExploreAction action;
            MoveRecord rec;
            StateKey key;
        };
        std::optional<Exit> exit;
        std::vector<int> stack{0};
        while (!stack.empty() && !exit && !lost) {
            const int v = stack.back();
            if (untried[static_cast<std::size_t>(v)].empty()) {
                stack.pop_back();
                continue;
            }
            if (here != v) {
                bool found = false;
                const auto path = routeAmong(views, here, v, &found);
                if (!found) break;  // the ways left untried are tried later as moves
                std::vector<Step> steps;
                for (const ExploreWay* w : path)
                    steps.push_back({w->action, views[static_cast<std::size_t>(w->to)].key, false});
                if (!steps.empty()) steps.back().check = true;
                std::string where;
                if (!replay(steps, &where)) {
                    lost = true;
                    break;
                }
                here = v;
            }
            ExploreAction a = std::move(untried[static_cast<std::size_t>(v)].back());
            untried[static_cast<std::size_t>(v)].pop_back();
            MoveRecord rec = p_.apply(a);
            ++tried;
            if (!rec.ok) {
                lost = true;
                break;
            }
            const StateKey k = p_.key();
            if (auto it = seen.find(k); it != seen.end()) {
                if (it->second == v) {
                    // A way that goes nowhere from here is a tap like any other: it answers.
                    if (!s_.options.answered(rec)) silent.push_back(a.target);
                    continue;
                }
                views[static_cast<std::size_t>(v)].ways.push_back({it->second, a});
                here = it->second;
                continue;
            }
            bool elsewhere = false;
            {
                std::lock_guard<std::unique_lock<std::mutex>> relock(lk);
                elsewhere = s_.index.count(k) > 0;
            }
            if (p_.pending() || elsewhere) {
                // A way that starts a sequence or leads into another state is a move of this one.
                exit = Exit{v, std::move(a), std::move(rec), k};
                break;
            }
            const int n = static_cast<int>(views.size());
            views.push_back({k, {}});
            seen.emplace(k, n);
            views[static_cast<std::size_t>(v)].ways.push_back({n, a});
            here = n;
            visit(n);
            stack.push_back(n);
        }
        for (std::size_t v = 0; v < untried.size(); ++v)
            for (auto& a : untried[v]) todo.push_back({static_cast<int>(v), std::move(a)});

        lk.lock();
        noteUntappable(s_.g, id, drawn, *s_.options.player.def);
        // The views kept are those that every other one reaches and is reached from by ways, and
        // that no other state has taken meanwhile; a way to a view left out is a move.
        std::vector<bool> kept(views.size(), true);
        for (std::size_t v = 1; v < views.size(); ++v) kept[v] = s_.index.count(views[v].key) == 0;
        for (bool changed = true; changed;) {
            changed = false;
            const std::vector<bool> there = reach(views, kept, false),
                                    back = reach(views, kept, true);
            for (std::size_t v = 0; v < views.size(); ++v) {
                if (!kept[v] || (there[v] && back[v])) continue;
                kept[v] = false;
                changed = true;
            }
        }
        std::vector<int> renumber(views.size(), -1);
        ExploreState& st = state(id);
        st.views.clear();
        for (std::size_t v = 0; v < views.size(); ++v)
            if (kept[v]) {
                renumber[v] = static_cast<int>(st.views.size());
                st.views.push_back({views[v].key, {}});
            }
        for (std::size_t v = 0; v < views.size(); ++v) {
            if (!kept[v]) continue;
            auto& ways = st.views[static_cast<std::size_t>(renumber[v])].ways;
            for (auto& w : views[v].ways) {
                if (renumber[static_cast<std::size_t>(w.to)] >= 0)
                    ways.push_back({renumber[static_cast<std::size_t>(w.to)], std::move(w.action)});
                else
                    st.todo.push_back({renumber[v], std::move(w.action)});
            }
        }
        for (auto& m : todo)
            if (renumber[static_cast<std::size_t>(m.view)] >= 0)
                st.todo.push_back(
                    {renumber[static_cast<std::size_t>(m.view)], std::move(m.action)});
        for (std::size_t v = 1; v < st.views.size(); ++v)
            s_.index.emplace(st.views[v].key, std::make_pair(id, static_cast<int>(v)));
        s_.g.views += st.views.size();
        s_.g.moves += tried;
        for (int target : silent) s_.g.silent.push_back({id, target});
        st.unviewed = false;
        markTapped(s_.g.tapped, st);
        s_.viewing[static_cast<std::size_t>(id)] = false;
        // Another player looking for work may have passed it over while its views were found.
        if (st.open()) s_.open.push_back(id);
        --s_.busy;
        s_.changed.notify_all();
        if (exit && renumber[static_cast<std::size_t>(exit->view)] >= 0) {
            // The way out counts as the state's next move, made; given back if its walk is full.
            const int view = renumber[static_cast<std::size_t>(exit->view)];
            st.todo.insert(st.todo.begin() + static_cast<std::ptrdiff_t>(st.next),
                           {view, exit->action});
            ++st.next;
            markTapped(s_.g.tapped, exit->action);
            ++s_.busy;
            record(lk, id, view, exit->action, exit->rec, exit->key, true);
        } else if (exit) {
            locate(exit->key);
        } else if (lost) {
            at_ = -1;
        } else {
            locate(views[static_cast<std::size_t>(here)].key);
        }
    }

    // Which views reach view 0 (`backwards`) or are reached from it by ways among those kept.
    static std::vector<bool> reach(const std::vector<ExploreView>& views,
                                   const std::vector<bool>& kept, bool backwards) {
        std::vector<bool> out(views.size(), false);
        out[0] = kept[0];
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t v = 0; v < views.size(); ++v)
                for (const auto& w : views[v].ways) {
                    const auto to = static_cast<std::size_t>(w.to);
                    if (!kept[v] || !kept[to]) continue;
                    const std::size_t a = backwards ? to : v, b = backwards ? v : to;
                    if (out[a] && !out[b]) out[b] = grew = true;
                }
        }
        return out;
    }

    // Tries the next untried move of the current state and goes on from where it leads.
    void tryMove(std::unique_lock<std::mutex>& lk) {
        ExploreState& here = state(at_);
        ExploreMove m = here.todo[here.next++];
        makeMove(lk, m.view, std::move(m.action), true);
    }

    // Walks to the view and makes the move from there, and records where it leads.
    // `taken`: the move is the state's next untried one, given back when its walk is full.
    void makeMove(std::unique_lock<std::mutex>& lk, int fromView, ExploreAction a, bool taken) {
        const int from = at_;
        const std::vector<Step> steps = walk(from, view_, fromView);
        ++s_.busy;
        lk.unlock();
        std::string where;
        const bool there = replay(steps, &where);
        MoveRecord rec;
        if (there) rec = p_.apply(a);
        const StateKey key = p_.key();
        lk.lock();
        s_.g.walkedMoves += steps.size();
        if (!there) {
            --s_.busy;
            diverged(where);
            if (taken) --state(from).next;
            at_ = -1;
            return;
        }
        ++s_.g.moves;
        record(lk, from, fromView, a, rec, key, taken);
    }

    // Records where a move made from view `fromView` of state `from` led, as a new state if it
    // is one; the player stands there afterwards. Ends the player's busy spell.
    void record(std::unique_lock<std::mutex>& lk, int from, int fromView, const ExploreAction& a,
                const MoveRecord& rec, const StateKey& key, bool taken) {
        // Still busy until the state it reached is recorded: another player that finds nothing
        // to do meanwhile must not take the walk for finished.
        struct Done {
            int& busy;
            ~Done() { --busy; }
        } done{s_.busy};
        const ExploreState& here = state(from);
        const bool wasPending = here.pending;
        const int sequenceTaps = here.sequenceTaps;
        const int milestone = here.milestone;
        const int depth = here.depth;
        const std::uint64_t milestoneKeys =
            milestone >= 0 ? s_.milestoneKeys[static_cast<std::size_t>(milestone)] : 0;
        if (!rec.ok) {
            diverged(a, rec.whyNot);
            state(from).abandoned = true;
            at_ = -1;
            return;
        }
        auto found = s_.index.find(key);
        int to = found == s_.index.end() ? -1 : found->second.first;
        int arrival = found == s_.index.end() ? 0 : found->second.second;
        if (to < 0) {
            const bool tooMany = s_.g.states.size() >= s_.options.maxStates;
            if (tooMany || s_.full(milestone)) {
                // The move stays untried: its state is left undecided, not taken for closed.
                if (tooMany) halt("states");
                if (taken) --state(from).next;
                at_ = -1;
                return;
            }
            lk.unlock();
            ExploreState fresh;
            fresh.key = key;
            fresh.views.push_back({key, {}});
            fresh.parent = from;
            fresh.via = a;
            fresh.viaFrom = fromView;
            fresh.pending = p_.pending();
            fresh.sequenceTaps =
                !fresh.pending ? 0 : sequenceTaps + (tappedMove(a) && wasPending ? 1 : 0);
            fresh.milestone = milestone;
            fresh.keys = p_.keysHash();
            fresh.saved = p_.savedKeys();
            fresh.beyond = milestone >= 0 && fresh.keys != milestoneKeys;
            // A continue starts afresh near the milestone, however far the quit was from it.
            // Letting a sequence run is no choice of the player's, so it adds nothing.
            fresh.depth = a.kind == ExploreAction::Kind::Quit   ? 1
                          : a.kind == ExploreAction::Kind::Wait ? depth
                                                                : depth + 1;
            fresh.tooDeep = s_.options.maxDepth > 0 && fresh.depth > s_.options.maxDepth;
            if (!fresh.beyond && !fresh.tooDeep) {
                // A state in a sequence is one view: its taps, the ways among them, let no time
                // pass. Any other has its views found by the first player to work on it.
                if (fresh.pending) {
                    for (auto& m : p_.moves(fresh.sequenceTaps < s_.options.tapsPerSequence))
                        fresh.todo.push_back({0, std::move(m)});
                } else {
                    fresh.unviewed = true;
                }
            }
            fresh.ending = endingLive(p_, s_.options.endingTarget);
            // A state in a sequence is checked here; any other view by view as they are found.
            std::vector<Untappable> untappable;
            if (fresh.pending) untappable = untappableDrawn(p_.rt(), p_.ads());
            lk.lock();
            found = s_.index.find(key);
            const bool isNew = found == s_.index.end();
            to = isNew ? insert(std::move(fresh)) : found->second.first;
            arrival = isNew ? 0 : found->second.second;
            if (isNew) noteUntappable(s_.g, to, untappable, *s_.options.player.def);
        }
        ExploreState& src = state(from);
        markTapped(s_.g.tapped, a);
        if (a.kind == ExploreAction::Kind::Quit) {
            src.quitTo = to;
            if (a.continued && s_.continueTarget >= 0)
                s_.g.tapped[static_cast<std::size_t>(s_.continueTarget)] = true;
        }
        if (to != from) {
            bool known = false;
            for (const auto& e : src.out) known = known || e.to == to;
            if (!known) src.out.push_back({to, a, fromView, arrival});
        } else if (arrival == fromView && a.kind == ExploreAction::Kind::Tap &&
                   !s_.options.answered(rec)) {
            s_.g.silent.push_back({from, a.target});
        }
        at_ = to;
        view_ = arrival;
    }

    int insert(ExploreState&& st) {
        const int id = static_cast<int>(s_.g.states.size());
        markTapped(s_.g.tapped, st);
        s_.index.emplace(st.key, std::make_pair(id, 0));
        if (st.milestone >= 0) ++s_.walked[static_cast<std::size_t>(st.milestone)];
        if (!st.unviewed) s_.g.views += st.views.size();
        s_.g.states.push_back(std::move(st));
        s_.viewing.push_back(false);
        s_.open.push_back(id);
        s_.changed.notify_all();
        return id;
    }

    // Walks known moves to the nearest state with moves left; false when none is near.
    bool walkToOpen(std::unique_lock<std::mutex>& lk) {
        if (at_ < 0) return false;
        constexpr std::size_t kLookAround = 512;
        std::unordered_map<int, std::pair<int, int>> came;  // state: (previous, edge index)
        std::deque<int> queue{at_};
        came[at_] = {-1, -1};
        int goal = -1;
        while (!queue.empty() && came.size() < kLookAround && goal < 0) {
            const int n = queue.front();
            queue.pop_front();
            const auto& out = state(n).out;
            for (std::size_t e = 0; e < out.size(); ++e) {
                const int to = out[e].to;
                if (came.count(to)) continue;
                came[to] = {n, static_cast<int>(e)};
                if (s_.workable(to)) {
                    goal = to;
                    break;
                }
                queue.push_back(to);
            }
        }
        if (goal < 0) return false;
        std::vector<std::pair<int, const ExploreEdge*>> path;  // (state, edge out of it)
        for (int n = goal; came[n].first >= 0; n = came[n].first)
            path.insert(path.begin(),
                        {came[n].first,
                         &state(came[n].first).out[static_cast<std::size_t>(came[n].second)]});
        std::vector<Step> steps;
        int view = view_;
        for (const auto& [n, e] : path) {
            for (auto& step : walk(n, view, e->from)) steps.push_back(std::move(step));
            steps.push_back(
                {e->action, state(e->to).views[static_cast<std::size_t>(e->arrival)].key, true});
            view = e->arrival;
        }
        return walkSteps(lk, steps, goal, view);
    }

    // Makes known moves, unlocked, and stands at `goal`'s `view` when they led where they did.
    bool walkSteps(std::unique_lock<std::mutex>& lk, const std::vector<Step>& steps, int goal,
                   int view) {
        ++s_.busy;
        lk.unlock();
        std::string where;
        const bool ok = replay(steps, &where);
        lk.lock();
        --s_.busy;
        s_.g.walkedMoves += steps.size();
        if (!ok) diverged(where);
        at_ = ok ? goal : -1;
        view_ = view;
        return ok;
    }

    // Quits and continues, which costs one build and no replay, and walks on from the state the
    // continue rebuilds when it is known: the way back from where no known move leads on.
    bool quitToOpen(std::unique_lock<std::mutex>& lk) {
        if (s_.open.empty()) return false;
        ExploreAction quit;
        quit.kind = ExploreAction::Kind::Quit;
        ++s_.g.quitsBack;
        if (at_ >= 0) {
            makeMove(lk, view_, quit, false);
        } else {
            // From a state that was not kept (its walk was full): the continue may still lead
            // somewhere known, which is cheaper than building the game and replaying a path.
            ++s_.busy;
            lk.unlock();
            p_.apply(quit);
            const StateKey key = p_.key();
            lk.lock();
            --s_.busy;
            locate(key);
        }
        return at_ >= 0 && (s_.workable(at_) || walkToOpen(lk));
    }

    // Builds the game anew and replays the first path to the oldest state with moves left.
    bool rebuildAtOpen(std::unique_lock<std::mutex>& lk) {
        while (!s_.open.empty() && !s_.workable(s_.open.front())) s_.open.pop_front();
        if (s_.open.empty()) return false;
        const int goal = s_.open.front();
        std::vector<int> chain;
        for (int n = goal; n > 0; n = state(n).parent) chain.insert(chain.begin(), n);
        std::vector<Step> steps;
        int view = 0;
        for (int n : chain) {
            const ExploreState& st = state(n);
            for (auto& step : walk(st.parent, view, st.viaFrom)) steps.push_back(std::move(step));
            steps.push_back({st.via, {}, false});
            view = 0;
        }
        if (!steps.empty()) {
            steps.back().expect = state(goal).key;
            steps.back().check = true;
        }
        ++s_.busy;
        lk.unlock();
        p_.reset();
        std::string where;
        const bool ok = replay(steps, &where);
        lk.lock();
        --s_.busy;
        ++s_.g.rebuilds;
        if (!ok) {
            // The game did not come back to the state along its own path: its remaining moves
            // are given up and counted, rather than tried from somewhere else.
            diverged("replaying " + std::to_string(steps.size()) + " moves: " + where);
            ExploreState& st = state(goal);
            st.next = st.todo.size();
            st.unviewed = false;
            st.abandoned = true;
            at_ = -1;
            return true;
        }
        at_ = goal;
        view_ = 0;
        return true;
    }

    void diverged(const ExploreAction& a, const std::string& why) {
        std::string where;
        for (const auto& line : p_.scriptLines(a)) where += line + "; ";
        diverged(where + why);
    }
    void diverged(std::string where) {
        ++s_.g.diverged;
        if (s_.g.divergedMoves.size() < 5) s_.g.divergedMoves.push_back(std::move(where));
    }

    Shared& s_;
    ExplorePlayer p_;
    int at_ = -1;
    int view_ = 0;  // the view of `at_` the player stands in
};

// The title, and the script's states one after another; each milestone's state gets every move.
void walkScript(Shared& s) {
    const ExploreOptions& options = s.options;
    ExplorePlayer first(options.player);
    first.reset();
    s.g.settings = first.settingTargets();
    auto add = [&](int parent, const ExploreAction& via) {
        const StateKey key = first.key();
        if (auto it = s.index.find(key); it != s.index.end()) return it->second.first;
        ExploreState st;
        st.key = key;
        st.views.push_back({key, {}});
        st.parent = parent;
        st.via = via;
        st.ending = endingLive(first, options.endingTarget);
        st.pending = first.pending();
        st.keys = first.keysHash();
        st.saved = first.savedKeys();
        // A state along the script is the script's, not a claim of the walk: only the milestones'
        // states are walked from, and the others count as leading on, like those of the next
        // milestone.
        st.beyond = parent >= 0;
        const int id = static_cast<int>(s.g.states.size());
        s.index.emplace(key, std::make_pair(id, 0));
        s.g.states.push_back(std::move(st));
        s.viewing.push_back(false);
        return id;
    };
    auto explored = [&](int id, int milestone) {
        ExploreState& st = s.g.states[static_cast<std::size_t>(id)];
        if (!st.todo.empty() || st.unviewed) return;
        st.milestone = milestone;
        st.beyond = false;
        if (st.pending) {
            for (auto& m : first.moves(options.tapsPerSequence > 0)) st.todo.push_back({0, m});
            s.g.views += 1;
            noteUntappable(s.g, id, untappableDrawn(first.rt(), first.ads()), *options.player.def);
        } else {
            st.unviewed = true;
        }
        markTapped(s.g.tapped, st);
        s.open.push_back(id);
    };
    add(-1, {});
    if (options.script.empty()) {
        explored(0, -1);
        return;
    }
    s.milestoneKeys.push_back(first.keysHash());
    s.g.milestones.push_back(0);
    explored(0, 0);
    std::istringstream in(options.script);
    std::string line;
    int at = 0, number = 0;
    bool hall = false;
    while (std::getline(in, line)) {
        ++number;
        line.erase(0, line.find_first_not_of(" \t"));
        const bool milestone = line.rfind("# milestone", 0) == 0;
        const bool firstHall = line.rfind("# hall", 0) == 0 && !hall;
        if (milestone || firstHall) {
            hall = hall || firstHall;
            s.milestoneKeys.push_back(first.keysHash());
            s.g.milestones.push_back(at);
            explored(at, static_cast<int>(s.milestoneKeys.size() - 1));
            continue;
        }
        if (!playsAlong(line)) continue;
        ExploreAction a;
        a.kind = ExploreAction::Kind::Line;
        a.line = line;
        const MoveRecord rec = first.apply(a);
        if (!rec.ok) {
            s.g.scriptError = "line " + std::to_string(number) + ": " + rec.whyNot;
            return;
        }
        const int to = add(at, a);
        if (to != at) s.g.states[static_cast<std::size_t>(at)].out.push_back({to, a, 0, 0});
        at = to;
    }
}

}  // namespace

int ExploreState::viewOf(const StateKey& k) const {
    for (std::size_t v = 0; v < views.size(); ++v)
        if (views[v].key == k) return static_cast<int>(v);
    return -1;
}

std::vector<const ExploreWay*> ExploreState::route(int from, int to, bool* found) const {
    return routeAmong(views, from, to, found);
}

std::vector<const ExploreWay*> routeAmong(const std::vector<ExploreView>& views, int from, int to,
                                          bool* found) {
    std::vector<const ExploreWay*> out;
    if (found) *found = from == to;
    if (from == to || from < 0 || to < 0) return out;
    std::vector<const ExploreWay*> came(views.size(), nullptr);
    std::vector<int> previous(views.size(), -1);
    std::deque<int> queue{from};
    previous[static_cast<std::size_t>(from)] = from;
    while (!queue.empty() && previous[static_cast<std::size_t>(to)] < 0) {
        const int n = queue.front();
        queue.pop_front();
        for (const auto& w : views[static_cast<std::size_t>(n)].ways) {
            const auto next = static_cast<std::size_t>(w.to);
            if (previous[next] >= 0) continue;
            previous[next] = n;
            came[next] = &w;
            queue.push_back(w.to);
        }
    }
    if (previous[static_cast<std::size_t>(to)] < 0) return out;
    for (int n = to; n != from; n = previous[static_cast<std::size_t>(n)])
        out.insert(out.begin(), came[static_cast<std::size_t>(n)]);
    if (found) *found = true;
    return out;
}

ExploreGraph explore(const ExploreOptions& options) {
    Shared s(options);
    const auto& objects = options.player.def->objects;
    s.g.tapped.assign(objects.size(), false);
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name == options.player.continueTarget)
            s.continueTarget = static_cast<int>(i);
    walkScript(s);
    s.walked.assign(s.g.milestones.size(), 0);
    s.perWalk = std::max<std::size_t>(
        1, options.maxStates / std::max<std::size_t>(1, s.g.milestones.size()));
    const int n = std::max(1, options.threads);
    std::vector<std::thread> threads;
    for (int i = 1; i < n; ++i) threads.emplace_back([&s] { Walker(s).run(); });
    Walker(s).run();
    for (auto& t : threads) t.join();
    s.g.complete = std::none_of(s.g.states.begin(), s.g.states.end(),
                                [](const ExploreState& st) { return st.open() || st.abandoned; });
    if (!s.g.complete && s.g.stoppedBy.empty()) s.g.stoppedBy = "states";
    s.g.seconds = std::chrono::duration<double>(Clock::now() - s.start).count();
    return std::move(s.g);
}

}  // namespace se
