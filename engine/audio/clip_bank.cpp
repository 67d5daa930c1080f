/*
 * Makes one sound of the content into 16-bit samples from a single source: its file if it names
 * one, else its recipe, else a plain tone. The first two pass through `finish` for filtering and
 * loudness, while the tone is used as synthesized.
 */
#include "engine/audio/clip_bank.h"

#include <filesystem>

#include "engine/audio/recipes.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav.h"

namespace se {

std::set<std::string> musicSounds(const content::SceneDef& def) {
    std::set<std::string> out;
    if (!def.music.empty()) out.insert(def.music);
    for (const auto& m : def.moods) out.insert(m.music);
    return out;
}

SoundClip makeClip(const content::SoundDef& s, const std::string& root, bool music,
                   std::string* problem) {
    using namespace audio;
    SoundClip clip;
    clip.music = music;
    const SoundKind kind = music ? SoundKind::Music : SoundKind::Effect;
    // Music from a file gives up its tail too: 60 s of samples become a loop of 58 s.
    const double tail = music ? kLoopTail : 0.0;
    if (!s.file.empty()) {
        const auto path = std::filesystem::path(root) / s.file;
        std::string why;
        auto wav = readWav(path, &why);
        // Nothing here resamples, so a file at another rate is refused; a non-empty `why` marks
        // the refusal.
        if (wav && wav->sampleRate != kRate) why = "not at " + std::to_string(kRate) + " Hz";
        if (wav && why.empty()) {
            Samples f(wav->samples.size());
            for (std::size_t i = 0; i < f.size(); ++i) f[i] = wav->samples[i] / 32768.0f;
            clip.samples = finish(std::move(f), kind, tail);
            return clip;
        }
        if (problem) *problem = "the sound file " + path.string() + " " + why;
    } else if (!s.recipe.empty()) {
        if (const Recipe* r = recipeNamed(s.recipe)) {
            const RecipeInput in{s.seed, s.frequency, s.seconds};
            clip.samples = finish(r->make(in), kind, tail);
            return clip;
        }
        if (problem)
            *problem =
                "the sound \"" + s.name + "\" names no recipe the game has (\"" + s.recipe + "\")";
    }
    // Reached when no source is named or the named one failed; a failed file does not fall back to
    // the recipe.
    clip.samples = synthesize(waveNamed(s.wave), s.frequency, s.seconds, kRate);
    return clip;
}

}  // namespace se
