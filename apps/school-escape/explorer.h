#pragma once
// The explorer: walks the states a player can reach from the title, headless, by every move
// (a tap on each tappable target, whatever item is selected; the next step of a running
// sequence; quitting and continuing), and keeps the graph of states it found. Two paths to the
// same state count once. Several players walk the graph at once, each on its own game.
//
// The viewpoints of one moment of the game are not states of their own: a state of the graph is
// the set of views that the ways (turns, close-ups, back buttons) lead between, each view a
// state of the game with a key of its own, every one of them reachable from every other by ways
// alone (checked: a view the ways lead to but not back from is a state of its own). Whether the
// ending can still be reached is then the same from each of its views, and a tap made in any of
// them is a move of the state, made after walking the ways to its view.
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

// A move between states: made in view `from` of its state, it leads to view `arrival` of `to`.
struct ExploreEdge {
    int to = -1;
    ExploreAction action;
    int from = 0, arrival = 0;
};

// A tap on a way, from one view of a state to another (`to`: the view's index).
struct ExploreWay {
    int to = -1;
    ExploreAction action;
};

// One view of a state: the state of the game there, and the ways out of it to other views.
struct ExploreView {
    StateKey key;
    std::vector<ExploreWay> ways;
};

// A move still to try, in one view of its state.
struct ExploreMove {
    int view = 0;
    ExploreAction action;
};

struct ExploreState {
    StateKey key;                    // of its first view, where it was first reached
    std::vector<ExploreView> views;  // views[0] has `key`
    // Its views have still to be found (by walking its ways from the first); until then it has
    // no moves listed.
    bool unviewed = false;
    int parent = -1;       // the state it was first reached from
    ExploreAction via;     // and how (it arrived at views[0])
    int viaFrom = 0;       // in which view of the parent
    bool ending = false;   // the ending has been reached here
    bool pending = false;  // a step of a sequence is pending here
    int sequenceTaps = 0;  // taps made since that sequence began, on the first path here
    int milestone = -1;    // the milestone walk it belongs to (-1: the one walk of the game)
                           // It has reached the next milestone, which its own walk covers, or lies
                           // along the script.
    bool beyond = false;
    int depth = 0;           // moves from the start of its walk, on the first path here
    int saved = 0;           // saved keys set: how far into the game it lies
    std::uint64_t keys = 0;  // the saved keys (ExplorePlayer::keysHash)
    bool tooDeep = false;    // past the depth limit: not walked from, left undecided
    // Some of its moves could not be tried: the game did not come back to it the same way, so
    // what it leads to is left undecided.
    bool abandoned = false;
    std::vector<ExploreMove> todo;  // its moves; those before `next` have been tried
    std::size_t next = 0;
    std::vector<ExploreEdge> out;  // one move to each other state it leads to
    int quitTo = -1;               // where quitting and continuing leads
    bool open() const { return unviewed || next < todo.size(); }
    // The view with this key, or -1.
    int viewOf(const StateKey& k) const;
    // The shortest walk by ways from one view to another (empty when they are the same, or when
    // there is none: `found` tells).
    std::vector<const ExploreWay*> route(int from, int to, bool* found = nullptr) const;
};

// The shortest walk by ways between two of these views (see ExploreState::route).
std::vector<const ExploreWay*> routeAmong(const std::vector<ExploreView>& views, int from, int to,
                                          bool* found = nullptr);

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
    std::uint64_t views = 0;                 // views of every state, together
    std::vector<std::string> divergedMoves;  // the first few of them, as script lines
    double seconds = 0;
    bool complete = false;        // every move of every state was tried
    std::string stoppedBy;        // "states" or "time" when a limit ended the walk
    std::vector<int> milestones;  // the states each milestone walk starts from
    std::string scriptError;      // the script's line that could not be played, and why
};

ExploreGraph explore(const ExploreOptions& options);

}  // namespace se
