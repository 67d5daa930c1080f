#pragma once
// The effects volume and the mute the player set in the sound panel, kept in the settings file:
// they become the scene's starting values for the run (so a return to the title keeps them too),
// and a change is written back once the slider has come to rest.

#include <filesystem>

#include "apps/school-escape/player_settings.h"
#include "engine/content/scene_def.h"
#include "engine/runtime/runtime.h"

namespace se {

// Puts the kept values into the scene: the mixer parameters and the slider that sets them.
void applyKeptSound(content::SceneDef& def, const SoundSettings& kept);

class KeptSound {
  public:
    // `def` is the scene the runtime plays, which this updates as the player changes the values.
    KeptSound(content::SceneDef& def, std::filesystem::path settingsFile);
    // Once a frame.
    void afterFrame(const Runtime& rt);
    // Writes a change not yet written (at the end of play).
    void flush();

  private:
    content::SceneDef& def_;
    std::filesystem::path file_;
    float effectsDb_ = 0;
    bool muted_ = false;
    bool dirty_ = false;
    int steadyFrames_ = 0;
};

}  // namespace se
