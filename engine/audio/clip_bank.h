#pragma once
// Every sound of the scene made ready to play: read from its file, made from its recipe, or a
// plain tone; then finished for a phone's speaker (loudness.h). The same content gives the same
// samples every time.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/content/scene_def.h"

namespace se {

struct SoundClip {
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;
    bool music = false;  // loops on the music bus
};

// The sounds the scene plays as music: its own music and that of every mood.
std::set<std::string> musicSounds(const content::SceneDef& def);

// One sound of the content. What goes wrong (a file that cannot be read, a recipe the game does
// not have) is said in `problem`, and a tone of the sound's numbers stands in.
SoundClip makeClip(const content::SoundDef& sound, const std::string& contentRoot, bool music,
                   std::string* problem);

}  // namespace se
