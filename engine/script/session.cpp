#include "engine/script/session.h"

namespace se {

Session::Session(const content::SceneDef& def, const BehaviourTypes& types, SessionConfig config)
    : def_(def), types_(types), config_(std::move(config)) {}

Session::~Session() {
    runtime_.reset();
    if (store_) store_->flush();
}

void Session::openStore(std::string* notice) {
    std::string line;
    store_ = SqliteProgressStore::open(config_.saveDir, &line);
    if (notice) *notice = line;
}

bool Session::start(content::Diagnostics& diag, std::string* notice) {
    openStore(notice);
    Services services;
    services.store = store_.get();
    services.ads = config_.ads;
    services.videoAds = config_.videoAds;
    services.settings = config_.settings;
    services.language = config_.language;
    services.seed = config_.seed;
    runtime_ = std::make_unique<Runtime>(def_, types_, services);
    Runtime* rt = runtime_.get();
    store_->setOnWarning([rt](std::string_view line) { rt->log().warning(line); });
    if (notice && !notice->empty()) runtime_->log().warning(*notice);
    return runtime_->start(diag);
}

void Session::restart() {
    // The app closes: behaviours are destroyed, the store is synced and closed.
    runtime_.reset();
    store_.reset();
    content::Diagnostics diag;
    std::string notice;
    start(diag, &notice);
}

}  // namespace se
