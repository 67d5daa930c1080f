#pragma once
// The recipes of the game's sounds: each makes one kind of sound from a seed, a pitch and a
// length, so the content can ask for "a door, a little lower, a little longer" and several
// objects can have doors of their own. Noisy recipes read the pitch as a brightness: 440 is the
// recipe's own, 880 an octave brighter.

#include <string>

#include "engine/audio/dsp.h"
#include "engine/audio/loudness.h"

namespace se::audio {

struct RecipeInput {
    int seed = 0;
    double frequency = 440;
    double seconds = 0.5;
    double tone() const { return frequency / 440.0; }
};

using RecipeFn = Samples (*)(const RecipeInput&);

struct Recipe {
    const char* name;
    RecipeFn make;
    SoundKind kind;
};

// Every recipe, by name; nullptr when there is none of that name.
const Recipe* recipeNamed(const std::string& name);
const std::vector<Recipe>& recipes();

// Seconds a music recipe makes beyond its loop, to fade its tail into its head.
constexpr double kLoopTail = 2.0;

// Objects and mechanisms (recipes_objects.cpp).
Samples step(const RecipeInput&);
Samples door(const RecipeInput&);
Samples doorSlam(const RecipeInput&);
Samples drawer(const RecipeInput&);
Samples glassCase(const RecipeInput&);
Samples click(const RecipeInput&);
Samples dial(const RecipeInput&);
Samples toggle(const RecipeInput&);
Samples lockOpen(const RecipeInput&);
Samples keyTurn(const RecipeInput&);
Samples crank(const RecipeInput&);
Samples fit(const RecipeInput&);
Samples hum(const RecipeInput&);

// Materials (recipes_materials.cpp).
Samples chalk(const RecipeInput&);
Samples paper(const RecipeInput&);
Samples glassBreak(const RecipeInput&);
Samples glassClink(const RecipeInput&);
Samples water(const RecipeInput&);
Samples stone(const RecipeInput&);
Samples woodKnock(const RecipeInput&);
Samples woodBreak(const RecipeInput&);
Samples cloth(const RecipeInput&);
Samples snip(const RecipeInput&);
Samples metalDrop(const RecipeInput&);
Samples wipe(const RecipeInput&);
Samples swish(const RecipeInput&);
Samples rustle(const RecipeInput&);

// Voices (recipes_voices.cpp): the companions' murmurs and the ghosts.
Samples voice(const RecipeInput&);
Samples ghost(const RecipeInput&);

// The player's answers and the game's own moments (recipes_moments.cpp).
Samples pickUp(const RecipeInput&);
Samples panel(const RecipeInput&);
Samples chime(const RecipeInput&);
Samples codeRight(const RecipeInput&);
Samples reveal(const RecipeInput&);
Samples reward(const RecipeInput&);
Samples locked(const RecipeInput&);
Samples noFit(const RecipeInput&);
Samples wrongCode(const RecipeInput&);
Samples endingSting(const RecipeInput&);

// The piano (piano.cpp).
Samples piano(const RecipeInput&);

// The music of the moods, each a seamless loop of `seconds` (recipes_music.cpp).
Samples musicHalls(const RecipeInput&);
Samples musicRooms(const RecipeInput&);
Samples musicTension(const RecipeInput&);
Samples musicOpening(const RecipeInput&);
Samples musicEnding(const RecipeInput&);

}  // namespace se::audio
