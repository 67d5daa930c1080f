/*
 * Turns a finished walk of the game's states into findings and a printed report. The analysis
 * reverses the graph's moves and searches backwards from the good states, so whatever the search
 * misses is dead, then searches forwards from state 0 for shortest paths. Those paths, kept as a
 * previous state and a depth for each state, are what the script builder walks and what picks the
 * nearest example of each finding. The report prints counts first and then capped lists, so the
 * findings passed to it must come from the same graph.
 */
#include "apps/school-escape/explore_report.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <ostream>
#include <set>

namespace se {

namespace {

// Every state from which one of `seeds` can be reached, following the moves backwards.
std::vector<bool> reaching(const std::vector<std::vector<int>>& into,
                           const std::vector<bool>& seeds) {
    // The seeds count as reached themselves, so an ending is live even with no move out of it.
    std::vector<bool> reached = seeds;
    std::deque<int> queue;
    for (std::size_t i = 0; i < seeds.size(); ++i)
        if (seeds[i]) queue.push_back(static_cast<int>(i));
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (int from : into[static_cast<std::size_t>(n)]) {
            // A state is marked when it is queued, not when it is taken out, so loops end and a
            // state with several moves to the same place is queued once.
            if (reached[static_cast<std::size_t>(from)]) continue;
            reached[static_cast<std::size_t>(from)] = true;
            queue.push_back(from);
        }
    }
    return reached;
}

}  // namespace

// Expects state 0 to be the title, and move targets to be indices into the graph's states. The
// per-state vectors it fills have one element for each state, and the other functions here index
// them without a check.
ExploreFindings analyse(const ExploreGraph& graph, const content::SceneDef& def) {
    ExploreFindings f;
    const std::size_t n = graph.states.size();
    std::vector<std::vector<int>> into(n);
    std::vector<bool> ending(n), open(n);
    for (std::size_t s = 0; s < n; ++s) {
        const ExploreState& st = graph.states[s];
        ending[s] = st.ending;
        open[s] = st.open();
        f.endingReached = f.endingReached || st.ending;
        for (const auto& e : st.out)
            into[static_cast<std::size_t>(e.to)].push_back(static_cast<int>(s));
    }
    // Two backward searches split the states in three: live ones reach an ending, undecided ones
    // reach only a place where the walk stopped short, and dead ones reach neither.
    const std::vector<bool> live = reaching(into, ending);
    std::vector<bool> seeds(n);
    // A state where the walk knows too little counts as a way out, so a limit on the walk makes
    // states undecided rather than dead.
    for (std::size_t s = 0; s < n; ++s)
        seeds[s] = ending[s] || open[s] || graph.states[s].beyond || graph.states[s].abandoned ||
                   graph.states[s].tooDeep;
    const std::vector<bool> hope = reaching(into, seeds);

    // Shortest paths from the title.
    f.previous.assign(n, -1);
    // A depth of -1 doubles as the mark for not yet visited. The search goes breadth first, so the
    // first visit to a state is by a shortest path and is never replaced.
    f.depth.assign(n, -1);
    if (n > 0) {
        std::deque<int> queue{0};
        f.depth[0] = 0;
        while (!queue.empty()) {
            const int s = queue.front();
            queue.pop_front();
            for (const auto& e : graph.states[static_cast<std::size_t>(s)].out) {
                const auto to = static_cast<std::size_t>(e.to);
                if (f.depth[to] >= 0) continue;
                f.depth[to] = f.depth[static_cast<std::size_t>(s)] + 1;
                f.previous[to] = s;
                queue.push_back(e.to);
            }
        }
    }
    for (std::size_t s = 0; s < n; ++s) {
        if (!hope[s]) {
            f.dead.push_back(static_cast<int>(s));
            // Each move out of a dead state leads to a dead state, since one that led to hope
            // would give hope to its source too. Looking one step back is therefore enough: on the
            // path 0, 4, 7, 9 with 7 and 9 dead, 7 is an entry and 9 is not.
            const int p = f.previous[s];
            if (p < 0 || hope[static_cast<std::size_t>(p)])
                f.deadEntries.push_back(static_cast<int>(s));
        } else if (!live[s]) {
            ++f.undecided;
        }
        // The backward searches follow only the moves in `out`, so a state can have hope while the
        // state that quitting and continuing gives has none. A negative `quitTo` means there is no
        // such state to test.
        const int q = graph.states[s].quitTo;
        if (hope[s] && q >= 0 && !hope[static_cast<std::size_t>(q)])
            f.deadAfterContinue.push_back(static_cast<int>(s));
    }
    auto nearer = [&](int a, int b) {
        return f.depth[static_cast<std::size_t>(a)] < f.depth[static_cast<std::size_t>(b)];
    };
    std::sort(f.deadEntries.begin(), f.deadEntries.end(), nearer);
    std::sort(f.deadAfterContinue.begin(), f.deadAfterContinue.end(), nearer);

    // The settings, the tapped flags and the findings all use the index of the object in the scene
    // definition, so they can be compared directly.
    std::vector<bool> leftOut(def.objects.size());
    for (int t : graph.settings) leftOut[static_cast<std::size_t>(t)] = true;
    for (std::size_t t = 0; t < def.objects.size(); ++t)
        if (!def.objects[t].onTap.empty() && !graph.tapped[t] && !leftOut[t])
            f.deadContent.push_back(static_cast<int>(t));

    // The map gathers the records by target in index order, and the stable sort below keeps that
    // order between targets with equal counts.
    std::map<int, ExploreFindings::Silent> silent;
    for (const auto& s : graph.silent) {
        auto& row = silent[s.target];
        row.target = s.target;
        // Counts records, so it is a number of states only while the graph holds one record for
        // each pair of state and target.
        ++row.states;
        // A new row has example -1 and takes the first state it sees; after that only a strictly
        // smaller depth replaces it.
        if (row.example < 0 || nearer(s.state, row.example)) row.example = s.state;
    }
    for (const auto& [target, row] : silent) f.silent.push_back(row);
    std::stable_sort(f.silent.begin(), f.silent.end(),
                     [](const auto& a, const auto& b) { return a.states > b.states; });

    // The reason is part of the key, so one target that fails for two reasons gets two rows, each
    // with its own count and example.
    std::map<std::pair<int, std::string>, ExploreFindings::Untappable> untappable;
    for (const auto& u : graph.untappable) {
        auto& row = untappable[{u.target, u.why}];
        row.target = u.target;
        row.why = u.why;
        ++row.states;
        if (row.example < 0 || nearer(u.state, row.example)) row.example = u.state;
    }
    for (const auto& [key, row] : untappable) f.untappable.push_back(row);
    std::stable_sort(f.untappable.begin(), f.untappable.end(),
                     [](const auto& a, const auto& b) { return a.states > b.states; });
    return f;
}

// Follows `previous` back from the state, then writes the moves forwards. The title has no
// previous state, so its script is empty.
std::vector<std::string> pathScript(const ExploreGraph& graph, const ExploreFindings& findings,
                                    const ExplorePlayer& player, int state) {
    std::vector<std::pair<int, const ExploreEdge*>> moves;  // (state, move out of it)
    for (int s = state; findings.previous[static_cast<std::size_t>(s)] >= 0;
         s = findings.previous[static_cast<std::size_t>(s)]) {
        const int p = findings.previous[static_cast<std::size_t>(s)];
        for (const auto& e : graph.states[static_cast<std::size_t>(p)].out)
            if (e.to == s) {
                // Inserting at the front turns the backward walk into playing order: for 0, 4, 7
                // the move into 7 is found first and the move into 4 is then put before it. Where
                // several moves join the same two states, the first one serves.
                moves.insert(moves.begin(), {p, &e});
                break;
            }
    }
    // Each move is made in one view of its state: the ways to it are written before it.
    std::vector<std::string> lines;
    const auto add = [&](const ExploreAction& a) {
        for (auto& line : player.scriptLines(a)) lines.push_back(std::move(line));
    };
    // The path starts in view 0 of the title. After each move the view becomes the one it arrives
    // in, which is where the route to the next move's view has to start; without that the script
    // would tap things not on screen.
    int view = 0;
    for (const auto& [s, e] : moves) {
        for (const ExploreWay* w : graph.states[static_cast<std::size_t>(s)].route(view, e->from))
            add(w->action);
        add(e->action);
        view = e->arrival;
    }
    return lines;
}

std::vector<std::filesystem::path> writeReport(std::ostream& out, const ExploreGraph& graph,
                                               const ExploreFindings& f,
                                               const ExplorePlayer& player,
                                               const ReportOptions& options) {
    std::vector<std::filesystem::path> written;
    // A walk that took no measurable time reports a rate of 0 instead of dividing by zero.
    const double rate =
        graph.seconds > 0 ? static_cast<double>(graph.states.size()) / graph.seconds : 0;
    out << "explore: " << graph.states.size() << " states (" << graph.views << " views), "
        << graph.moves << " moves tried, " << graph.walkedMoves << " walked again, "
        << graph.quitsBack << " quits to walk back, " << graph.rebuilds << " rebuilds, in "
        << graph.seconds << " s (" << static_cast<long>(rate) << " states/s)\n";
    const auto deep = std::count_if(graph.states.begin(), graph.states.end(),
                                    [](const ExploreState& st) { return st.tooDeep; });
    // Completeness is claimed without reserve only when no state lay past the depth limit.
    if (graph.complete && deep > 0) {
        out << "explore: every move of every state within the depth limit was tried; " << deep
            << " states past it were left undecided\n";
    } else if (graph.complete) {
        out << "explore: every move of every reachable state was tried\n";
    } else {
        out << "explore: stopped by the " << (graph.stoppedBy.empty() ? "walk" : graph.stoppedBy)
            << " limit; " << f.undecided << " states reach only states with untried moves\n";
    }
    if (!graph.milestones.empty())
        out << "explore: " << graph.milestones.size()
            << " walks, from the title and each milestone of the script, each to the next\n";
    if (!graph.scriptError.empty())
        out << "explore: the script stopped at " << graph.scriptError << "\n";
    if (graph.diverged > 0)
        out << "explore: " << graph.diverged << " moves did not lead where they led before\n";
    for (const auto& move : graph.divergedMoves) out << "  " << move << "\n";
    if (!graph.settings.empty())
        out << "explore: " << graph.settings.size()
            << " targets of the settings and of the locks' inert twins left out of the walk\n";
    out << "explore: the ending was " << (f.endingReached ? "reached" : "not reached") << "\n";
    // Different states can share the same saved keys, so the set counts distinct values of `keys`
    // and not states.
    std::set<std::uint64_t> moments;
    int furthest = 0;
    for (const ExploreState& st : graph.states) {
        moments.insert(st.keys);
        furthest = std::max(furthest, st.saved);
    }
    out << "explore: " << moments.size() << " sets of saved keys reached, the furthest with "
        << furthest << " keys set\n";

    out << "explore: " << f.dead.size()
        << " dead states (the ending cannot be reached from them)\n";
    std::size_t listed = 0;
    for (int s : f.deadEntries) {
        // The count is compared before it is raised, so a limit of 10 prints ten entries and stops
        // at the eleventh, and a limit of 0 prints none. The heading above still gives the full
        // number.
        if (listed++ == options.listed) break;
        const auto lines = pathScript(graph, f, player, s);
        out << "  dead state " << s << " after " << f.depth[static_cast<std::size_t>(s)]
            << " moves";
        if (!options.scriptsDir.empty()) {
            // The state's number makes the name unique within one report; a file already there
            // under that name is overwritten.
            const auto file = options.scriptsDir / ("dead-" + std::to_string(s) + ".txt");
            std::ofstream script(file);
            script << "# A state from which the ending can no longer be reached, by the shortest "
                      "path\n"
                   << "# the explorer found. Replay: school-escape script "
                   << file.filename().string() << "\n";
            for (const auto& line : lines) script << line << "\n";
            out << ": " << file.string();
            written.push_back(file);
        }
        out << "\n";
        for (const auto& line : lines) out << "    " << line << "\n";
        // Where its moves lead, so that an author sees the walls of the trap.
        const ExploreState& st = graph.states[static_cast<std::size_t>(s)];
        // Open states are seeds of hope, so a dead state is never open and its whole list of moves
        // can be given as tried.
        out << "    # " << st.todo.size() << " moves tried here; those that change the state:\n";
        for (const auto& e : st.out) {
            const auto moveLines = player.scriptLines(e.action);
            // Only the first line of a move is shown, to keep one line for each; a move that
            // writes no script lines appears as a wait.
            out << "    #   " << (moveLines.empty() ? std::string("(wait)") : moveLines.front())
                << " -> state " << e.to << "\n";
        }
    }
    listed = 0;
    // These paths go on one line, parted by slashes, and get no script file.
    for (int s : f.deadAfterContinue) {
        if (listed++ == options.listed) break;
        out << "  continuing from state " << s << " leads to a dead state, after:";
        for (const auto& line : pathScript(graph, f, player, s)) out << " / " << line;
        out << "\n";
    }
    // A walk cut short can only say that it saw no tap, not that none is possible, so the wording
    // depends on completeness. The list below it has no cap.
    out << "explore: " << f.deadContent.size() << " targets "
        << (graph.complete ? "no reachable state can tap" : "not tappable in any state walked")
        << "\n";
    for (int t : f.deadContent) out << "  " << player.targetName(t) << "\n";
    out << "explore: " << f.silent.size() << " targets with silent taps (no change, no answer)\n";
    listed = 0;
    for (const auto& row : f.silent) {
        if (listed++ == options.listed) break;
        // Each row was made from at least one record, so its example is a real state and can index
        // the depths.
        out << "  " << player.targetName(row.target) << " in " << row.states
            << " states, the first " << f.depth[static_cast<std::size_t>(row.example)]
            << " moves from the title\n";
    }
    out << "explore: " << f.untappable.size()
        << " targets drawn as tappable that a finger cannot tap\n";
    listed = 0;
    for (const auto& row : f.untappable) {
        if (listed++ == options.listed) break;
        out << "  " << player.targetName(row.target) << ": " << row.why << ", in " << row.states
            << " states, the first after:";
        for (const auto& line : pathScript(graph, f, player, row.example)) out << " / " << line;
        out << "\n";
    }
    return written;
}

}  // namespace se
