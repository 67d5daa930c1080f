#pragma once
// A fixture scene running on the simulated ad services, with the build's settings filled in.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/simulated_ads.h"
#include "tests/support/fixture.h"

namespace se::test {

inline const std::map<std::string, std::string> kAdSettings = {
    {"videoAds.gameId", "game-1"},
    {"ads.rewardedUnitId", "unit-rewarded"},
    {"ads.interstitialUnitId", "unit-interstitial"},
    {"ads.bannerBottomUnitId", "unit-bottom"},
    {"ads.bannerTopUnitId", "unit-top"},
    {"ads.bigBannerUnitId", "unit-big"},
};

// The game manager with the two hint panels whose state the reward gate changes.
inline const char* kGameManager = R"(
    {"name": "GameManager", "behaviours": [{"type": "Item"}]},
    {"name": "Hint", "shown": false},
    {"name": "HintA", "shown": true})";

class AdsScene {
  public:
    explicit AdsScene(const std::string& objects, SimulatedAdsSettings settings = {})
        : ads(settings), f(sceneText(objects), options(ads)) {}

    // Frames of 1/60 s with the simulation's clock moved alongside; events that fall due in a
    // frame are delivered after it (and, on the worker, waited for), so their main-thread
    // handlers run in the frame after.
    void run(double seconds) {
        const long n = std::lround(seconds / Runtime::kFrame);
        for (long k = 0; k < n; ++k) {
            f.frames(1);
            ads.advance(Runtime::kFrame);
            ads.waitUntilDelivered();
        }
    }
    // Delivers what is due now without moving either clock.
    void deliver() {
        ads.advance(0);
        ads.waitUntilDelivered();
    }

    int count(const std::string& line) const {
        const auto lines = f.logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const auto& l : f.rt().logs())
            if (l.warning) out.push_back(l.text);
        return out;
    }
    // Log lines since the last call.
    std::vector<std::string> takeLog() {
        auto lines = f.logLines();
        std::vector<std::string> out(lines.begin() + static_cast<long>(seen_), lines.end());
        seen_ = lines.size();
        return out;
    }

    SimulatedAds ads;  // before the fixture: the scene's behaviours hold its ads
    Fixture f;

  private:
    static FixtureOptions options(SimulatedAds& ads) {
        FixtureOptions o;
        o.services.ads = &ads.network();
        o.services.videoAds = &ads.videoAds();
        o.services.settings = kAdSettings;
        return o;
    }
    std::size_t seen_ = 0;
};

}  // namespace se::test
