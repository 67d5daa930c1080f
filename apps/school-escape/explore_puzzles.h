#pragma once
// How the explorer enters a puzzle: not every dial position (a six-lamp lock alone has a million)
// but one table of entries per puzzle kind, written once: the right entry, one wrong entry, and an
// entry left half done (the explorer's ordinary moves then leave it and come back to it). An entry
// is worked out from the puzzle's state at the time where the puzzle keeps one, so it means the
// same from any state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/runtime.h"

namespace se {

// `Other`: a second right entry, for a puzzle with two answers that each do something.
enum class PuzzleEntry : std::uint8_t { Right, Other, Wrong, HalfDone };
const char* entryName(PuzzleEntry entry);

struct PuzzleMove {
    PuzzleEntry entry;
    std::vector<std::string> ops;  // the operations of the puzzle to tap, in order
};

// One puzzle kind: which behaviours it covers, which of their operations its entries stand for,
// and its entries in the puzzle's present state (those that would change nothing are left out).
struct PuzzleKind {
    const char* name;
    bool (*covers)(const Behaviour& b);
    bool (*isInput)(const Behaviour& b, std::string_view op);
    std::vector<PuzzleMove> (*moves)(const Runtime& rt, const Behaviour& b);
};

const std::vector<PuzzleKind>& puzzleKinds();

// Whether the behaviour is the inert twin of a lamp lock ("NankinQF" beside "NankinQ"): its lamps
// cycle and show, a match only writes to the log, and nothing reads them. The walk leaves its
// lamps out (docs/explorer.md, "What the walk leaves out").
bool isInertTwin(const Behaviour& b);

// The kind that covers the behaviour, or null.
const PuzzleKind* puzzleKindOf(const Behaviour& b);

}  // namespace se
