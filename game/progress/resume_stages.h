#pragma once
// The resume stages: for each milestone, the scene changes that rebuild it on continue. A stage
// builds on an earlier one: its full list is the base's full list applied first, then its own
// entries, an own entry replacing the base's entry for the same thing of the same object.

#include <string_view>
#include <vector>

#include "game/flow/item.h"
#include "game/flow/scene_tables.h"

namespace se {

struct DelayedStep {
    const char* step;  // a private step of the game manager
    double after;
};

struct StageRow {
    int number;           // from 1, the order in which the stages run
    std::string_view op;  // the stage operation
    Flag Item::*tested;   // the stage applies only while this flag is true
    int base;             // the stage it builds on, 0 for none
    std::vector<const char*> shows;
    std::vector<const char*> hides;
    std::vector<Change> other;
    std::vector<Flag Item::*> flags;   // raised
    std::vector<DelayedStep> delayed;  // scheduled; not passed on to the stages built on this one
};

// The stages in the order they run.
const std::vector<StageRow>& resumeStages();

// The full list of the stage numbered `stage`, without the entries common to every stage.
std::vector<Change> fullList(int stage);

// The mannequin's face every applied stage gives it: scribbled until the rag has wiped it, clean
// from that stage on, as the player left it.
// (A string literal: its data is a name the rows can hold.)
std::string_view faceOf(int stage);

// Entries a stage adds beyond its row so that a resumed game can go on as the live one did.
std::vector<Change> additionsOf(int stage);

}  // namespace se
