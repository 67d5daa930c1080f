#pragma once
// One run of the game as the app sees it: the saved progress in its directory and the runtime on
// top. `restart` is closing the app and opening it again on the same save directory.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/content/diagnostics.h"
#include "engine/content/scene_def.h"
#include "engine/runtime/runtime.h"
#include "engine/store/sqlite_progress_store.h"
#include "platform/behaviour_types.h"

namespace se {

struct SessionConfig {
    std::filesystem::path saveDir;
    std::uint64_t seed = 1;
    std::string language = "en";
    std::map<std::string, std::string> settings;
    AdNetwork* ads = nullptr;           // null: no ad network
    VideoAdService* videoAds = nullptr;
};

class Session {
public:
    Session(const content::SceneDef& def, const BehaviourTypes& types, SessionConfig config);
    ~Session();

    // Opens the store and builds the scene. A store that could not be read is kept aside and the
    // player's one-line notice is returned in `notice`.
    bool start(content::Diagnostics& diag, std::string* notice);
    void restart();

    Runtime& rt() { return *runtime_; }
    SqliteProgressStore& store() { return *store_; }
    const SessionConfig& config() const { return config_; }

private:
    void openStore(std::string* notice);

    const content::SceneDef& def_;
    const BehaviourTypes& types_;
    SessionConfig config_;
    std::unique_ptr<SqliteProgressStore> store_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace se
