#include "engine/script/session.h"

#include <fstream>
#include <vector>

namespace se {

// Echoes the debug log to the file of SessionConfig::logFile, one flushed line at a time, so that
// every line logged before the process is killed is in the file.
class Session::LogEcho final : public RuntimeListener {
  public:
    explicit LogEcho(const std::filesystem::path& file) : out_(file, std::ios::app) {}
    bool ok() const { return static_cast<bool>(out_); }
    void line(bool warning, std::string_view text) {
        out_ << (warning ? "warning: " : "info: ") << text << std::endl;
    }
    void onLog(const LogRecord& record) override { line(record.warning, record.text); }

  private:
    std::ofstream out_;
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
    // The runtime goes first, then the store, whose close may still log (pending writes retried,
    // the last checkpoint) while the log file is open. The store's sinks never outlive what they
    // log to.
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

void Session::openStore(std::string* notice) {
    StoreSinks sinks;
    sinks.warning = [this](std::string_view l) { log(true, l); };
    // Each durable write is logged with its number, so that a test which kills the game can
    // tell exactly which milestones had been kept.
    sinks.writeCompleted = [this](std::string_view key, bool value, std::uint64_t sequence) {
        log(false, "store: write " + std::to_string(sequence) + " " + std::string(key) + " = " +
                       (value ? "true" : "false"));
    };
    const StoreOpener open =
        config_.openStore ? config_.openStore : platformStoreOpener(config_.saveDir.string());
    std::string line;
    store_ = open(std::move(sinks), &line);
    if (notice) *notice = line;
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
    runtime_.reset();
    adClock_.reset();
    simulated_.reset();
    store_.reset();
    content::Diagnostics diag;
    std::string notice;
    start(diag, &notice);
}

}  // namespace se
