/*
 * Registers a subcommand and, when it was chosen, renders each sound of the scene to a WAV file,
 * sorted into a folder for effects and one for music. Registration has to come before the command
 * line is parsed and the run after it; the two share one static set of choices, which the parser
 * fills in.
 */
#include "apps/school-escape/sounds_command.h"

#include <fstream>
#include <iostream>

#include "engine/audio/clip_bank.h"
#include "engine/audio/wav.h"

namespace se {

namespace {

struct SoundsChoices {
    CLI::App* command = nullptr;
    std::filesystem::path out = "sounds";
};

// A static, because the parser keeps a reference to `out` and writes to it after
// addSoundsCommand() has returned.
SoundsChoices& choices() {
    static SoundsChoices c;
    return c;
}

}  // namespace

// "../door bell" becomes ".._door_bell", and the leading dot then brings a "_" in front:
// "_.._door_bell.wav". An empty name gives "_.wav". The test goes byte by byte, so a letter
// outside ASCII turns into several underscores.
std::string soundFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    if (out.empty() || out[0] == '.') out.insert(0, "_");
    return out + ".wav";
}

void addSoundsCommand(CLI::App& cli) {
    SoundsChoices& c = choices();
    c.command = cli.add_subcommand("sounds", "Write every sound and music track as a WAV file");
    c.command->add_option("--out", c.out, "The folder for the files (default: ./sounds)");
}

int runSoundsCommand(AppContext& app) {
    SoundsChoices& c = choices();
    if (!c.command || !*c.command) return -1;
    namespace fs = std::filesystem;
    const content::SceneDef& def = *app.def;
    const auto music = musicSounds(def);
    std::error_code ec;
    for (const char* sub : {"effects", "music"}) fs::create_directories(c.out / sub, ec);
    if (ec) {
        std::cerr << "school-escape: cannot make the folder " << c.out.string() << ": "
                  << ec.message() << "\n";
        return 2;
    }
    int status = 0, effects = 0, tracks = 0;
    for (const auto& s : def.sounds) {
        const bool isMusic = music.count(s.name) > 0;
        std::string problem;
        const SoundClip clip = makeClip(s, def.root, isMusic, &problem);
        // A problem with one clip is reported and remembered in the status, but its file is still
        // written and the rest follow.
        if (!problem.empty()) {
            std::cerr << "school-escape: " << problem << "\n";
            status = 1;
        }
        const fs::path file = c.out / (isMusic ? "music" : "effects") / soundFileName(s.name);
        const auto bytes = wavFile(clip.samples, clip.sampleRate);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "school-escape: cannot write " << file.string() << "\n";
            return 2;
        }
        // The conditional yields the variable itself, so the increment reaches the counter it
        // picks.
        ++(isMusic ? tracks : effects);
    }
    std::cout << "sounds: " << effects << " effects and " << tracks << " music tracks in "
              << c.out.string() << "\n";
    return status;
}

}  // namespace se
