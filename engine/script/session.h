#pragma once
// One run of the game as the app sees it: the saved progress in its directory and the runtime on
// top. `restart` is closing the app and opening it again on the same save directory.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/simulated_ads.h"
#include "engine/content/diagnostics.h"
#include "engine/content/scene_def.h"
#include "engine/runtime/runtime.h"
#include "engine/script/store_opener.h"
#include "platform/behaviour_types.h"

namespace se {

struct SessionConfig {
    std::filesystem::path saveDir;
    // The name of this game's saved progress in saveDir (a file on the desktop); empty: named
    // after the game id (the scene's name), so that each game keeps its progress apart.
    std::string storeFile;
    // Opens the store of each app run; when empty, the platform's own store in saveDir.
    StoreOpener openStore;
    std::uint64_t seed = 1;
    std::string language = "en";
    bool largeText = false;
    std::map<std::string, std::string> settings;
    // The ad services: given ones, else the simulated network with these settings, else none.
    AdNetwork* ads = nullptr;
    VideoAdService* videoAds = nullptr;
    std::optional<SimulatedAdsSettings> simulatedAds;
    // When set, every debug-log line is also appended to this file the moment it is logged, and
    // flushed, so that a tester can follow a run that gets killed ("/dev/stdout" prints it).
    std::filesystem::path logFile;
};

class Session {
  public:
    Session(const content::SceneDef& def, const BehaviourTypes& types, SessionConfig config);
    ~Session();

    // Opens the store and builds the scene. A store that could not be read is kept aside and the
    // player's one-line notice is returned in `notice`.
    bool start(content::Diagnostics& diag, std::string* notice);
    void restart();
    // Closes the app: the runtime, then the store (synced). The log file stays open for the
    // store's last lines.
    void close();

    // Where lines for the player about their saved progress go during play and at close (the
    // store's notices: progress not being saved, saved again, lost at close), in the language
    // being played. They are also logged as warnings.
    void setOnPlayerNotice(std::function<void(const std::string&)> sink) {
        onPlayerNotice_ = std::move(sink);
    }
    // Told each time the store acknowledges a milestone as kept (a key written true has become
    // durable), on whatever thread the store tells it; the front-ends' "saved" mark.
    void setOnSaved(std::function<void(std::string_view key)> sink) { onSaved_ = std::move(sink); }

    // True when a line could not be written to the log file (a full disk, a bad path).
    bool logFileFailed() const;

    Runtime& rt() { return *runtime_; }
    ProgressStore& store() { return *store_; }
    // The simulated ad network of this run, if it has one (front-ends draw what it shows).
    SimulatedAds* simulatedAds() { return simulated_.get(); }
    const SessionConfig& config() const { return config_; }

  private:
    class LogEcho;
    void openStore(std::string* notice);
    // Logs to the running runtime, or straight to the log file while none runs (the store's last
    // lines when the app closes).
    void log(bool warning, std::string_view line);
    void tellPlayer(const StoreNotice& notice);
    std::string language() const;

    const content::SceneDef& def_;
    const BehaviourTypes& types_;
    SessionConfig config_;
    struct AdClock;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<SimulatedAds> simulated_;
    std::unique_ptr<AdClock> adClock_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<LogEcho> echo_;
    std::function<void(const std::string&)> onPlayerNotice_;
    std::function<void(std::string_view key)> onSaved_;
    // The language of the last runtime, for the store's lines at close.
    std::string lastLanguage_;
};

}  // namespace se
