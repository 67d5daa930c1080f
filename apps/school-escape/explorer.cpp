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
    std::unordered_map<StateKey, int, StateKeyHash> index;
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
        return st.open() && !full(st.milestone);
    }
    bool stop = false;
    Clock::time_point start;

    bool overTime() const {
        return std::chrono::duration<double>(Clock::now() - start).count() > options.maxSeconds;
    }
};

bool tappedMove(const ExploreAction& a) {
    return a.kind == ExploreAction::Kind::Tap || a.kind == ExploreAction::Kind::Entry;
}

void markTapped(std::vector<bool>& tapped, const std::vector<ExploreAction>& moves) {
    for (const auto& a : moves) {
        if (a.kind == ExploreAction::Kind::Tap) tapped[static_cast<std::size_t>(a.target)] = true;
        for (int t : a.taps) tapped[static_cast<std::size_t>(t)] = true;
    }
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

class Walker {
  public:
    Walker(Shared& s) : s_(s), p_(s.options.player) {}

    void run() {
        p_.reset();
        std::unique_lock lk(s_.m);
        at_ = s_.g.states.empty() ? -1 : 0;
        if (at_ == 0 && !(p_.key() == s_.g.states[0].key)) at_ = -1;
        while (!s_.stop) {
            if (s_.overTime()) {
                halt("time");
                break;
            }
            if (at_ >= 0 && s_.workable(at_)) {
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
    void halt(const char* why) {
        if (s_.g.stoppedBy.empty()) s_.g.stoppedBy = why;
        s_.stop = true;
        s_.changed.notify_all();
    }

    // Tries the next untried move of the current state and goes on from where it leads.
    void tryMove(std::unique_lock<std::mutex>& lk) {
        ExploreState& here = s_.g.states[static_cast<std::size_t>(at_)];
        makeMove(lk, here.todo[here.next++], true);
    }

    // Makes the move from the current state and records where it leads, as a new state if it is.
    // `taken`: the move is the state's next untried one, given back when its walk is full.
    void makeMove(std::unique_lock<std::mutex>& lk, ExploreAction a, bool taken) {
        const ExploreState& here = s_.g.states[static_cast<std::size_t>(at_)];
        const int from = at_;
        const bool wasPending = here.pending;
        const int sequenceTaps = here.sequenceTaps;
        const int milestone = here.milestone;
        const int depth = here.depth;
        const std::uint64_t milestoneKeys =
            milestone >= 0 ? s_.milestoneKeys[static_cast<std::size_t>(milestone)] : 0;
        ++s_.busy;
        lk.unlock();
        MoveRecord rec = p_.apply(a);
        const StateKey key = p_.key();
        lk.lock();
        ++s_.g.moves;
        // Still busy until the state it reached is recorded: another player that finds nothing
        // to do meanwhile must not take the walk for finished.
        struct Done {
            int& busy;
            ~Done() { --busy; }
        } done{s_.busy};
        if (!rec.ok) {
            diverged(a, rec.whyNot);
            s_.g.states[static_cast<std::size_t>(from)].abandoned = true;
            at_ = -1;
            return;
        }
        int to = find(key);
        if (to < 0) {
            const bool tooMany = s_.g.states.size() >= s_.options.maxStates;
            if (tooMany || s_.full(milestone)) {
                // The move stays untried: its state is left undecided, not taken for closed.
                if (tooMany) halt("states");
                if (taken) --s_.g.states[static_cast<std::size_t>(from)].next;
                at_ = -1;
                return;
            }
            lk.unlock();
            ExploreState fresh;
            fresh.key = key;
            fresh.parent = from;
            fresh.via = a;
            fresh.pending = p_.pending();
            fresh.sequenceTaps =
                !fresh.pending ? 0 : sequenceTaps + (tappedMove(a) && wasPending ? 1 : 0);
            fresh.milestone = milestone;
            fresh.beyond = milestone >= 0 && p_.keysHash() != milestoneKeys;
            // A continue starts afresh near the milestone, however far the quit was from it.
            // Letting a sequence run is no choice of the player's, so it adds nothing.
            fresh.depth = a.kind == ExploreAction::Kind::Quit   ? 1
                          : a.kind == ExploreAction::Kind::Wait ? depth
                                                                : depth + 1;
            fresh.tooDeep = s_.options.maxDepth > 0 && fresh.depth > s_.options.maxDepth;
            if (!fresh.beyond && !fresh.tooDeep)
                fresh.todo = p_.moves(fresh.sequenceTaps < s_.options.tapsPerSequence);
            fresh.ending = endingLive(p_, s_.options.endingTarget);
            const std::vector<Untappable> untappable = untappableDrawn(p_.rt(), p_.ads());
            lk.lock();
            to = find(key);
            if (to < 0) {
                to = insert(std::move(fresh));
                noteUntappable(s_.g, to, untappable, *s_.options.player.def);
            }
        }
        ExploreState& src = s_.g.states[static_cast<std::size_t>(from)];
        if (a.kind == ExploreAction::Kind::Quit) {
            src.quitTo = to;
            if (a.continued && s_.continueTarget >= 0)
                s_.g.tapped[static_cast<std::size_t>(s_.continueTarget)] = true;
        }
        if (to != from) {
            bool known = false;
            for (const auto& e : src.out) known = known || e.to == to;
            if (!known) src.out.push_back({to, a});
        } else if (a.kind == ExploreAction::Kind::Tap && !s_.options.answered(rec)) {
            s_.g.silent.push_back({from, a.target});
        }
        at_ = to;
    }

    int find(const StateKey& key) const {
        auto it = s_.index.find(key);
        return it == s_.index.end() ? -1 : it->second;
    }

    int insert(ExploreState&& st) {
        const int id = static_cast<int>(s_.g.states.size());
        markTapped(s_.g.tapped, st.todo);
        s_.index.emplace(st.key, id);
        if (st.milestone >= 0) ++s_.walked[static_cast<std::size_t>(st.milestone)];
        s_.g.states.push_back(std::move(st));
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
            const auto& out = s_.g.states[static_cast<std::size_t>(n)].out;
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
        std::vector<ExploreEdge> path;
        for (int n = goal; came[n].first >= 0; n = came[n].first)
            path.insert(path.begin(), s_.g.states[static_cast<std::size_t>(came[n].first)]
                                          .out[static_cast<std::size_t>(came[n].second)]);
        std::vector<StateKey> keys;
        for (const auto& e : path) keys.push_back(s_.g.states[static_cast<std::size_t>(e.to)].key);
        ++s_.busy;
        lk.unlock();
        bool ok = true;
        std::string where;
        for (std::size_t i = 0; i < path.size() && ok; ++i) {
            const MoveRecord rec = p_.replay(path[i].action);
            ok = rec.ok && p_.key() == keys[i];
            if (!ok) {
                for (const auto& line : p_.scriptLines(path[i].action)) where += line + "; ";
                where += rec.ok ? "another state" : rec.whyNot;
            }
        }
        lk.lock();
        --s_.busy;
        s_.g.walkedMoves += path.size();
        if (!ok) diverged(where);
        at_ = ok ? goal : -1;
        return ok;
    }

    // Quits and continues, which costs one build and no replay, and walks on from the state the
    // continue rebuilds when it is known: the way back from where no known move leads on.
    bool quitToOpen(std::unique_lock<std::mutex>& lk) {
        if (at_ < 0 || s_.open.empty()) return false;
        ExploreAction quit;
        quit.kind = ExploreAction::Kind::Quit;
        ++s_.g.quitsBack;
        makeMove(lk, quit, false);
        return at_ >= 0 && (s_.workable(at_) || walkToOpen(lk));
    }

    // Builds the game anew and replays the first path to the oldest state with moves left.
    bool rebuildAtOpen(std::unique_lock<std::mutex>& lk) {
        while (!s_.open.empty() && !s_.workable(s_.open.front())) s_.open.pop_front();
        if (s_.open.empty()) return false;
        const int goal = s_.open.front();
        std::vector<ExploreAction> path;
        for (int n = goal; n > 0; n = s_.g.states[static_cast<std::size_t>(n)].parent)
            path.insert(path.begin(), s_.g.states[static_cast<std::size_t>(n)].via);
        const StateKey want = s_.g.states[static_cast<std::size_t>(goal)].key;
        ++s_.busy;
        lk.unlock();
        p_.reset();
        bool ok = true;
        std::string where;
        for (std::size_t i = 0; i < path.size() && ok; ++i) {
            const MoveRecord rec = p_.replay(path[i]);
            ok = rec.ok;
            if (!ok) where = "replaying move " + std::to_string(i + 1) + ": " + rec.whyNot;
        }
        if (ok && !(p_.key() == want)) {
            ok = false;
            where = "replaying " + std::to_string(path.size()) + " moves: another state";
        }
        lk.lock();
        --s_.busy;
        ++s_.g.rebuilds;
        if (!ok) {
            // The game did not come back to the state along its own path: its remaining moves
            // are given up and counted, rather than tried from somewhere else.
            diverged(where);
            ExploreState& st = s_.g.states[static_cast<std::size_t>(goal)];
            st.next = st.todo.size();
            st.abandoned = true;
            at_ = -1;
            return true;
        }
        at_ = goal;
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
};

// The title, and the script's states one after another; each milestone's state gets every move.
void walkScript(Shared& s) {
    const ExploreOptions& options = s.options;
    ExplorePlayer first(options.player);
    first.reset();
    s.g.settings = first.settingTargets();
    auto add = [&](int parent, const ExploreAction& via) {
        const StateKey key = first.key();
        if (auto it = s.index.find(key); it != s.index.end()) return it->second;
        ExploreState st;
        st.key = key;
        st.parent = parent;
        st.via = via;
        st.ending = endingLive(first, options.endingTarget);
        st.pending = first.pending();
        // A state along the script is the script's, not a claim of the walk: only the milestones'
        // states are walked from, and the others count as leading on, like those of the next
        // milestone.
        st.beyond = parent >= 0;
        const int id = static_cast<int>(s.g.states.size());
        s.index.emplace(key, id);
        s.g.states.push_back(std::move(st));
        return id;
    };
    auto explored = [&](int id, int milestone) {
        ExploreState& st = s.g.states[static_cast<std::size_t>(id)];
        if (!st.todo.empty()) return;
        st.milestone = milestone;
        st.beyond = false;
        st.todo = first.moves(options.tapsPerSequence > 0);
        markTapped(s.g.tapped, st.todo);
        noteUntappable(s.g, id, untappableDrawn(first.rt(), first.ads()), *options.player.def);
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
        if (line.empty() || line[0] == '#' || line.rfind("expect", 0) == 0 ||
            line.rfind("say", 0) == 0)
            continue;
        ExploreAction a;
        a.kind = ExploreAction::Kind::Line;
        a.line = line;
        const MoveRecord rec = first.apply(a);
        if (!rec.ok) {
            s.g.scriptError = "line " + std::to_string(number) + ": " + rec.whyNot;
            return;
        }
        const int to = add(at, a);
        if (to != at) s.g.states[static_cast<std::size_t>(at)].out.push_back({to, a});
        at = to;
    }
}

}  // namespace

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
