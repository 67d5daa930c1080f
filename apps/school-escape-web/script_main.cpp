// school-escape-script: the script runner of the wasm build, run under node on the real files
// (emscripten's NODERAWFS). The saves live in memory for the run, so a script's restart finds
// what the app kept before it, as on a phone.
//
//     node --no-experimental-fetch school-escape-script.js CONTENT_ROOT [--quiet] SCRIPT

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/device/web/game_files.h"
#include "engine/script/script.h"
#include "game/behaviours.h"

int main(int argc, char** argv) {
    using namespace se;
    const bool quiet = argc == 4 && std::string(argv[2]) == "--quiet";
    if (argc != 3 && !quiet) {
        std::cerr << "usage: school-escape-script CONTENT_ROOT [--quiet] SCRIPT\n";
        return 2;
    }
    const std::filesystem::path file = argv[argc - 1];
    std::ifstream in(file);
    if (!in) {
        std::cerr << "school-escape: cannot read the script \"" << file.string() << "\"\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    BehaviourTypes types;
    registerGameBehaviours(types);
    auto files = loadGameFiles(argv[1], std::cerr);
    if (!files) return 2;
    Session session(*files->def, types, files->sessionConfig());
    content::Diagnostics diag;
    std::string notice;
    if (!session.start(diag, &notice)) {
        std::cerr << diag.text();
        return 2;
    }
    const int status = runScript(text.str(), file.filename().string(),
                                 ScriptRun{session, std::cout, std::cerr, !quiet});
    if (status == kScriptPassed && !quiet) std::cout << "script passed\n";
    return status;
}
