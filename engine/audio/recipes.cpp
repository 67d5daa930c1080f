/*
 * Ties the names used in the content to the functions that make the sounds. A caller looks up a
 * row with `recipeNamed` and calls its `make`, which returns raw samples that still need `finish`
 * to reach their loudness. The table is constant, so a pointer to a row stays good for as long as
 * the program runs. It is filled during static initialisation, so the static initialisers of other
 * source files must not rely on it.
 */
#include "engine/audio/recipes.h"

namespace se::audio {

namespace {

using K = SoundKind;

// One row per recipe: the name the content uses, how it is made, how loud it is brought.
const std::vector<Recipe> kRecipes = {
    {"step", step, K::Effect},
    {"door", door, K::Effect},
    {"doorSlam", doorSlam, K::Effect},
    {"drawer", drawer, K::Effect},
    {"glassCase", glassCase, K::Effect},
    {"click", click, K::Effect},
    {"dial", dial, K::Effect},
    {"toggle", toggle, K::Effect},
    {"lockOpen", lockOpen, K::Effect},
    {"keyTurn", keyTurn, K::Effect},
    {"crank", crank, K::Effect},
    {"fit", fit, K::Effect},
    {"hum", hum, K::Effect},
    {"chalk", chalk, K::Effect},
    {"paper", paper, K::Effect},
    {"glassBreak", glassBreak, K::Effect},
    {"glassClink", glassClink, K::Effect},
    {"water", water, K::Effect},
    {"stone", stone, K::Effect},
    {"woodKnock", woodKnock, K::Effect},
    {"woodBreak", woodBreak, K::Effect},
    {"cloth", cloth, K::Effect},
    {"snip", snip, K::Effect},
    {"metalDrop", metalDrop, K::Effect},
    {"wipe", wipe, K::Effect},
    {"swish", swish, K::Effect},
    {"rustle", rustle, K::Effect},
    {"voice", voice, K::Effect},
    {"ghost", ghost, K::Effect},
    {"pickUp", pickUp, K::Effect},
    {"panel", panel, K::Effect},
    {"chime", chime, K::Effect},
    {"codeRight", codeRight, K::Effect},
    {"reveal", reveal, K::Effect},
    {"reward", reward, K::Effect},
    {"locked", locked, K::Effect},
    {"noFit", noFit, K::Effect},
    {"wrongCode", wrongCode, K::Effect},
    {"endingSting", endingSting, K::Effect},
    {"piano", piano, K::Effect},
    {"music.halls", musicHalls, K::Music},
    {"music.rooms", musicRooms, K::Music},
    {"music.tension", musicTension, K::Music},
    {"music.opening", musicOpening, K::Music},
    {"music.ending", musicEnding, K::Music},
};

}  // namespace

const std::vector<Recipe>& recipes() {
    return kRecipes;
}

// Compares whole names, case included, in table order, so the first of two rows with one name
// would win. An empty name matches no row and gives nullptr.
const Recipe* recipeNamed(const std::string& name) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace se::audio
