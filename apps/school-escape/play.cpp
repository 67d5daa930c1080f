// Playing the game. Until the window and the text front-end arrive, the game plays its demo
// script headless and tells the player what happens.

#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/school-escape/commands.h"
#include "engine/script/script.h"

namespace se {

void addFrontEndCommands(CLI::App&, AppContext&) {}
int runFrontEndCommand(AppContext&) { return -1; }
void printFrontEndPaths(std::ostream&, const AppContext&) {}

int runPlay(AppContext& app, const std::string&) {
    // Headless: play the demo script and tell the player what happens.
    const auto demo = app.options.contentRoot.parent_path().parent_path() / "demo.txt";
    std::ifstream in(demo);
    if (!in) {
        std::cerr << "school-escape: no window front-end yet and no demo script at " << demo.string() << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    Session session(*app.def, app.types, app.sessionConfig());
    content::Diagnostics diag;
    std::string notice;
    if (!session.start(diag, &notice)) {
        std::cerr << diag.text();
        return 2;
    }
    if (!notice.empty()) std::cout << notice << "\n";
    return runScript(text.str(), "demo.txt", ScriptRun{session, std::cout, std::cerr, true});
}

}  // namespace se
