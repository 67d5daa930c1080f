#pragma once
// What an exploration found: the states from which the ending can no longer be reached (with
// the shortest path to each, as a script), the states whose quit and continue leads to one,
// targets that no state could tap, taps that neither changed the state nor answered, and
// targets drawn as tappable that a finger cannot tap.

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "apps/school-escape/explorer.h"

namespace se {

struct ExploreFindings {
    bool endingReached = false;
    // Dead: neither the ending, nor a state with untried moves, nor the next milestone (in a walk
    // by milestones) can be reached from it, so a limit on the walk cannot have hidden the way out.
    std::vector<int> dead;               // every dead state
    std::vector<int> deadEntries;        // the dead states whose shortest path crosses no other
    std::vector<int> deadAfterContinue;  // live states whose quit and continue leads to a dead one
    std::size_t undecided = 0;           // states that reach only states with untried moves
    std::vector<int> deadContent;        // targets (scene-definition indices) no state could tap
    struct Silent {
        int target = -1;
        std::size_t states = 0;
        int example = -1;  // the state nearest the title where it happens
    };
    std::vector<Silent> silent;  // by target, most states first
    // Targets drawn as tappable where a finger cannot tap them, by target and reason, most
    // states first.
    struct Untappable {
        int target = -1;
        std::string why;
        std::size_t states = 0;
        int example = -1;  // the state nearest the title where it happens
    };
    std::vector<Untappable> untappable;
    std::vector<int> previous;  // by state: the state before it on a shortest path (-1: none)
    std::vector<int> depth;     // by state: moves on that path
};

ExploreFindings analyse(const ExploreGraph& graph, const content::SceneDef& def);

// The shortest path from the title to `state` as lines of a script.
std::vector<std::string> pathScript(const ExploreGraph& graph, const ExploreFindings& findings,
                                    const ExplorePlayer& player, int state);

struct ReportOptions {
    std::filesystem::path scriptsDir;  // where the dead states' scripts go; empty: none written
    std::size_t listed = 10;           // entries listed of each kind
};

// Writes the summary and the findings; returns the files it wrote.
std::vector<std::filesystem::path> writeReport(std::ostream& out, const ExploreGraph& graph,
                                               const ExploreFindings& findings,
                                               const ExplorePlayer& player,
                                               const ReportOptions& options);

}  // namespace se
