#include "apps/school-escape/explorer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace se {

bool answeredBySoundOrLine(const MoveRecord& record) {
    return !record.sounds.empty() || !record.logs.empty();
}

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
    bool stop = false;
    Clock::time_point start;

    bool overTime() const {
        return std::chrono::duration<double>(Clock::now() - start).count() > options.maxSeconds;
    }
};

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
            if (at_ >= 0 && s_.g.states[static_cast<std::size_t>(at_)].open()) {
                tryMove(lk);
            } else if (!walkToOpen(lk) && !rebuildAtOpen(lk)) {
                if (s_.busy == 0) {
                    s_.g.complete = true;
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
        ExploreAction a = here.todo[here.next++];
        const int from = at_;
        const bool wasPending = here.pending;
        const int sequenceTaps = here.sequenceTaps;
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
            ++s_.g.diverged;
            at_ = -1;
            return;
        }
        int to = find(key);
        if (to < 0) {
            if (s_.g.states.size() >= s_.options.maxStates) {
                halt("states");
                at_ = -1;
                return;
            }
            lk.unlock();
            ExploreState fresh;
            fresh.key = key;
            fresh.parent = from;
            fresh.via = a;
            fresh.pending = p_.pending();
            const bool tapped =
                a.kind == ExploreAction::Kind::Tap || a.kind == ExploreAction::Kind::Entry;
            fresh.sequenceTaps = !fresh.pending ? 0 : sequenceTaps + (tapped && wasPending ? 1 : 0);
            fresh.todo = p_.moves(fresh.sequenceTaps < s_.options.tapsPerSequence);
            fresh.ending = endingLive(p_, s_.options.endingTarget);
            lk.lock();
            to = find(key);
            if (to < 0) to = insert(std::move(fresh));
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
        for (const auto& a : st.todo)
            if (a.kind == ExploreAction::Kind::Tap)
                s_.g.tapped[static_cast<std::size_t>(a.target)] = true;
        s_.index.emplace(st.key, id);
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
                if (s_.g.states[static_cast<std::size_t>(to)].open()) {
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
        for (std::size_t i = 0; i < path.size() && ok; ++i)
            ok = p_.replay(path[i].action).ok && p_.key() == keys[i];
        lk.lock();
        --s_.busy;
        s_.g.walkedMoves += path.size();
        if (!ok) ++s_.g.diverged;
        at_ = ok ? goal : -1;
        return ok;
    }

    // Builds the game anew and replays the first path to the oldest state with moves left.
    bool rebuildAtOpen(std::unique_lock<std::mutex>& lk) {
        while (!s_.open.empty() && !s_.g.states[static_cast<std::size_t>(s_.open.front())].open())
            s_.open.pop_front();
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
        for (std::size_t i = 0; i < path.size() && ok; ++i) ok = p_.replay(path[i]).ok;
        ok = ok && p_.key() == want;
        lk.lock();
        --s_.busy;
        ++s_.g.rebuilds;
        if (!ok) {
            // The game did not come back to the state along its own path: its remaining moves
            // are given up and counted, rather than tried from somewhere else.
            ++s_.g.diverged;
            ExploreState& st = s_.g.states[static_cast<std::size_t>(goal)];
            st.next = st.todo.size();
            at_ = -1;
            return true;
        }
        at_ = goal;
        return true;
    }

    Shared& s_;
    ExplorePlayer p_;
    int at_ = -1;
};

}  // namespace

ExploreGraph explore(const ExploreOptions& options) {
    Shared s(options);
    const auto& objects = options.player.def->objects;
    s.g.tapped.assign(objects.size(), false);
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name == options.player.continueTarget)
            s.continueTarget = static_cast<int>(i);
    {
        ExplorePlayer first(options.player);
        first.reset();
        ExploreState root;
        root.key = first.key();
        root.todo = first.moves(options.tapsPerSequence > 0);
        root.ending = endingLive(first, options.endingTarget);
        root.pending = first.pending();
        for (const auto& a : root.todo)
            if (a.kind == ExploreAction::Kind::Tap)
                s.g.tapped[static_cast<std::size_t>(a.target)] = true;
        s.index.emplace(root.key, 0);
        s.g.states.push_back(std::move(root));
        s.open.push_back(0);
    }
    const int n = std::max(1, options.threads);
    std::vector<std::thread> threads;
    for (int i = 1; i < n; ++i) threads.emplace_back([&s] { Walker(s).run(); });
    Walker(s).run();
    for (auto& t : threads) t.join();
    s.g.seconds = std::chrono::duration<double>(Clock::now() - s.start).count();
    return std::move(s.g);
}

}  // namespace se
