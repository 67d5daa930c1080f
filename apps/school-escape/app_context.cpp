#include "apps/school-escape/app_context.h"

#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/content/jsonc.h"
#include "engine/content/loader.h"
#include "engine/script/script.h"

#ifndef SE_SOURCE_CONTENT_DIR
#define SE_SOURCE_CONTENT_DIR ""
#endif

namespace se {

namespace {

// Saves that keep the name they had before each game had a file of its own: a player's saved
// School must be found where it has always been.
struct KeptSaveName {
    const char* gameId;
    const char* file;
};
constexpr KeptSaveName kKeptSaveNames[] = {
    {"School", "progress.db"},
};

std::string storeFileFor(const content::SceneDef* def) {
    if (def == nullptr) return {};
    for (const KeptSaveName& kept : kKeptSaveNames)
        if (def->name == kept.gameId) return kept.file;
    return {};  // the session names it after the game
}

}  // namespace

SessionConfig AppContext::sessionConfig() const {
    SessionConfig c;
    c.saveDir = options.saveDir;
    c.storeFile = storeFileFor(def.get());
    c.seed = options.seed;
    c.language = options.language;
    c.settings = options.settings;
    c.simulatedAds = options.simulatedAds;
    c.logFile = options.logFile;
    return c;
}

std::filesystem::path findContentRoot(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path dir = exe.parent_path();
    for (const fs::path& candidate :
         {dir.parent_path() / "share" / "school-escape" / "content" / "school" / "school.jsonc",
          dir / "content" / "school" / "school.jsonc"})
        if (fs::exists(candidate, ec)) return candidate;
    // A developer build runs straight from the source tree's content.
    const fs::path source = fs::path(SE_SOURCE_CONTENT_DIR) / "school" / "school.jsonc";
    if (!std::string(SE_SOURCE_CONTENT_DIR).empty() && fs::exists(source, ec)) return source;
    return dir / "content" / "school" / "school.jsonc";
}

bool loadContent(AppContext& app) {
    content::Diagnostics diag;
    auto def = content::loadScene(app.options.contentRoot, diag);
    if (!def) {
        std::cerr << diag.text();
        std::cerr << "school-escape: the content in "
                  << app.options.contentRoot.parent_path().string() << " has " << diag.list().size()
                  << " problem(s)\n";
        return false;
    }
    app.def = std::make_unique<content::SceneDef>(std::move(*def));
    return true;
}

bool startSession(Session& session, std::ostream& notices) {
    content::Diagnostics diag;
    std::string notice;
    session.setOnPlayerNotice([&notices](const std::string& line) { notices << line << "\n"; });
    if (!session.start(diag, &notice)) {
        std::cerr << diag.text();
        return false;
    }
    if (!notice.empty()) notices << notice << "\n";
    return true;
}

namespace {

// The folders made for runs that must not touch a player's saves, removed when the game ends
// (a normal end, or a stop asked with SIGTERM or Ctrl-C) with everything in them.
struct TempSaveDirs {
    std::vector<std::filesystem::path> made;
    ~TempSaveDirs() {
        for (const auto& dir : made) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
};

TempSaveDirs& tempSaveDirs() {
    static TempSaveDirs dirs;
    return dirs;
}

// A script is a text of lines; one far larger than any walkthrough is refused unread.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

}  // namespace

std::filesystem::path makeTempSaveDir() {
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "school-escape-XXXXXX").string();
    if (!mkdtemp(templ.data())) return fs::temp_directory_path() / "school-escape-saves";
    tempSaveDirs().made.push_back(templ);
    return templ;
}

int runScriptFile(const AppContext& app, const std::filesystem::path& file, bool narrate) {
    content::FileText script = content::readRegularFile(file.string(), kMaxScriptBytes);
    if (!script.error.empty()) {
        std::cerr << "school-escape: cannot read the script \"" << file.string() << "\": it "
                  << script.error << "\n";
        return 2;
    }
    int status = kScriptPassed;
    bool logFailed = false;
    {
        Session session(*app.def, app.types, app.sessionConfig());
        if (!startSession(session, std::cerr)) return 2;
        status = runScript(script.text, file.filename().string(),
                           ScriptRun{session, std::cout, std::cerr, narrate});
        if (status == kScriptPassed && narrate) std::cout << "script passed\n";
        // The store's last lines reach the log file too.
        session.close();
        logFailed = session.logFileFailed();
    }
    if (logFailed) {
        std::cerr << "school-escape: cannot write the log file \"" << app.options.logFile.string()
                  << "\"\n";
        if (status == kScriptPassed) status = kScriptBroken;
    }
    if (!(std::cout << std::flush)) {
        std::cerr << "school-escape: cannot write the script's output\n";
        if (status == kScriptPassed) status = kScriptBroken;
    }
    return status;
}

}  // namespace se
