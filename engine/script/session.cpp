#include "engine/script/session.h"

#include <fstream>
#include <vector>

#include "engine/store/save_format.h"

namespace se {

// Echoes the debug log to the file of SessionConfig::logFile, one flushed line at a time, so that
// every line logged before the process is killed is in the file.
class Session::LogEcho final : public RuntimeListener {
  public:
    explicit LogEcho(const std::filesystem::path& file) : out_(file, std::ios::app) {}
    bool ok() const { return static_cast<bool>(out_); }
    void line(bool warning, std::string_view text) {
        out_ << (warning ? "warning: " : "info: ") << text << std::endl;
        // A full disk shows only when a line is flushed; the run then ends with an error.
        if (!out_) failed_ = true;
    }
    bool failed() const { return failed_ || !out_; }
    void onLog(const LogRecord& record) override { line(record.warning, record.text); }

  private:
    std::ofstream out_;
    bool failed_ = false;
};

// Keeps the simulated ad network on the runtime's clock, virtual or real.
struct Session::AdClock final : RuntimeListener {
    explicit AdClock(SimulatedAds& ads) : ads(ads) {}
    void onFrame(double dt) override { ads.advance(dt); }
    SimulatedAds& ads;
};

Session::Session(const content::SceneDef& def, const BehaviourTypes& types, SessionConfig config)
    : def_(def), types_(types), config_(std::move(config)) {}

Session::~Session() {
    close();
}

void Session::close() {
    // The runtime goes first, then the store, whose close may still log (pending writes retried,
    // the last checkpoint) while the log file is open. The store's sinks never outlive what they
    // log to.
    if (runtime_) lastLanguage_ = runtime_->language();
    runtime_.reset();
    adClock_.reset();
    simulated_.reset();
    store_.reset();
}

void Session::log(bool warning, std::string_view line) {
    if (runtime_) {
        if (warning) {
            runtime_->log().warning(line);
        } else {
            runtime_->log().info(line);
        }
    } else if (echo_) {
        echo_->line(warning, line);
    }
}

bool Session::logFileFailed() const {
    return echo_ && echo_->failed();
}

std::string Session::language() const {
    if (runtime_) return runtime_->language();
    return lastLanguage_.empty() ? config_.language : lastLanguage_;
}

void Session::tellPlayer(const StoreNotice& notice) {
    const std::string line = noticeText(notice, language());
    log(true, line);
    if (onPlayerNotice_) onPlayerNotice_(line);
}

void Session::openStore(std::string* notice) {
    StoreSinks sinks;
    sinks.warning = [this](std::string_view l) { log(true, l); };
    sinks.playerNotice = [this](const StoreNotice& n) { tellPlayer(n); };
    // Each durable write is logged with its number, so that a test which kills the game can
    // tell exactly which milestones had been kept.
    sinks.writeCompleted = [this](std::string_view key, bool value, std::uint64_t sequence) {
        log(false, "store: write " + std::to_string(sequence) + " " + std::string(key) + " = " +
                       (value ? "true" : "false"));
        if (value && onSaved_) onSaved_(key);
    };
    const std::string name =
        config_.storeFile.empty() ? save_format::fileNameForGame(def_.name) : config_.storeFile;
    const StoreOpener open =
        config_.openStore ? config_.openStore : platformStoreOpener(config_.saveDir.string(), name);
    StoreNotice found;
    store_ = open(std::move(sinks), &found);
    if (notice) *notice = noticeText(found, language());
}

bool Session::start(content::Diagnostics& diag, std::string* notice) {
    if (!config_.logFile.empty() && !echo_) echo_ = std::make_unique<LogEcho>(config_.logFile);
    openStore(notice);
    Services services;
    services.store = store_.get();
    services.ads = config_.ads;
    services.videoAds = config_.videoAds;
    if (!services.ads && config_.simulatedAds) {
        // A new app run meets a new ad network, as on a phone.
        simulated_ = std::make_unique<SimulatedAds>(*config_.simulatedAds);
        services.ads = &simulated_->network();
        services.videoAds = &simulated_->videoAds();
    }
    services.settings = config_.settings;
    services.language = config_.language;
    services.largeText = config_.largeText;
    services.seed = config_.seed;
    runtime_ = std::make_unique<Runtime>(def_, types_, services);
    if (simulated_) {
        adClock_ = std::make_unique<AdClock>(*simulated_);
        runtime_->addListener(adClock_.get());
    }
    if (echo_) {
        runtime_->addListener(echo_.get());
        if (!echo_->ok()) {
            runtime_->log().warning("session: cannot write the log file " +
                                    config_.logFile.string());
        }
    }
    if (notice && !notice->empty()) runtime_->log().warning(*notice);
    return runtime_->start(diag);
}

void Session::restart() {
    // The app closes: behaviours are destroyed, the store is synced and closed.
    close();
    content::Diagnostics diag;
    std::string notice;
    start(diag, &notice);
}

}  // namespace se
