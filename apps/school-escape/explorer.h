#pragma once
// The explorer: walks the states a player can reach from the title, headless, by every move
// (a tap on each tappable target, whatever item is selected; the next step of a running
// sequence; quitting and continuing), and keeps the graph of states it found. Two paths to the
// same state count once. Several players walk the graph at once, each on its own game.
//
// A player goes on from the state its last move reached while that state has moves left to try,
// walks known moves to the nearest state that has, and only then builds its game anew and
// replays a path: building the School costs a thousand taps.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/school-escape/explore_answer_rule.h"
#include "apps/school-escape/explore_player.h"

namespace se {

struct ExploreOptions {
    PlayerConfig player;
    std::string endingTarget = "EBack";  // live once the ending has been reached
    std::size_t maxStates = 200000;
    double maxSeconds = 300;
    int threads = 1;
    // Taps tried while one sequence runs, one after another: each tap in a cut-scene may queue
    // more steps, so without a bound a sequence would have no end of states.
    int tapsPerSequence = 1;
    AnswerRule answered = answeredByFeedback;
    // A script to walk along first (the walkthrough): the states after its "# milestone" lines
    // and after its first "# hall" line are each walked as far as the next milestone, which keeps
    // each walk to one milestone's states. Empty: one walk from the title over the whole game.
    std::string script;
    // Moves from the start of a walk beyond which states are not walked from (0: no limit): a
    // walk then covers what lies near its start, every viewpoint and selection, before it goes
    // deep into one corner.
    int maxDepth = 0;
};

struct ExploreEdge {
    int to = -1;
    ExploreAction action;
};

struct ExploreState {
    StateKey key;
    int parent = -1;       // the state it was first reached from
    ExploreAction via;     // and how
    bool ending = false;   // the ending has been reached here
    bool pending = false;  // a step of a sequence is pending here
    int sequenceTaps = 0;  // taps made since that sequence began, on the first path here
    int milestone = -1;    // the milestone walk it belongs to (-1: the one walk of the game)
                           // It has reached the next milestone, which its own walk covers, or lies
                           // along the script.
    bool beyond = false;
    int depth = 0;         // moves from the start of its walk, on the first path here
    bool tooDeep = false;  // past the depth limit: not walked from, left undecided
    // Some of its moves could not be tried: the game did not come back to it the same way, so
    // what it leads to is left undecided.
    bool abandoned = false;
    std::vector<ExploreAction> todo;  // its moves; those before `next` have been tried
    std::size_t next = 0;
    std::vector<ExploreEdge> out;  // one move to each other state it leads to
    int quitTo = -1;               // where quitting and continuing leads
    bool open() const { return next < todo.size(); }
};

struct SilentTap {
    int state = -1;
    int target = -1;
};

// A target drawn as tappable in a state that a finger cannot tap there.
struct UntappableSeen {
    int state = -1;
    int target = -1;  // its index in the scene definition
    std::string why;
};

struct ExploreGraph {
    std::vector<ExploreState> states;  // states[0] is the title of a new game
    std::vector<SilentTap> silent;
    std::vector<UntappableSeen> untappable;
    std::vector<bool> tapped;   // by scene-definition index: tappable in some state
    std::vector<int> settings;  // targets of the light and sound settings, left out of the walk
    std::uint64_t moves = 0, rebuilds = 0, walkedMoves = 0, diverged = 0, quitsBack = 0;
    std::vector<std::string> divergedMoves;  // the first few of them, as script lines
    double seconds = 0;
    bool complete = false;        // every move of every state was tried
    std::string stoppedBy;        // "states" or "time" when a limit ended the walk
    std::vector<int> milestones;  // the states each milestone walk starts from
    std::string scriptError;      // the script's line that could not be played, and why
};

ExploreGraph explore(const ExploreOptions& options);

}  // namespace se
