#pragma once
// The settings of the build: the ad unit identifiers and the video-ad game identifier, which
// identify the publisher's accounts and so are never literals of the code, and the optional
// behaviour of the simulated ad services. They are read once at start-up from a JSON file with
// comments (content/settings.jsonc is the default, with fake test identifiers):
//
//     {
//       "videoAds": {"gameId": "..."},
//       "ads": {"rewardedUnitId": "...", "interstitialUnitId": "...", "bannerBottomUnitId": "...",
//               "bannerTopUnitId": "...", "bigBannerUnitId": "..."},
//       "simulatedAds": { ... }   // optional, every key optional; see content/settings.jsonc
//     }
//
// Every identifier is required and must be a non-empty text. A file that is missing or
// malformed, a missing key, a key of the wrong type and a key nothing reads (a misspelling) are
// each a one-line error that names the file and the key.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/ads/simulated_ads.h"

namespace se {

struct SettingKey {
    const char* key;      // as the game reads it: world().setting(key)
    const char* meaning;  // for error messages and the documentation
};

inline constexpr std::array<SettingKey, 6> kSettingKeys{{
    {"videoAds.gameId", "the game identifier of the video-ad service"},
    {"ads.rewardedUnitId", "the ad unit of the rewarded video that unlocks hints"},
    {"ads.interstitialUnitId", "the ad unit of both interstitial placements"},
    {"ads.bannerBottomUnitId", "the ad unit of the bottom banner (VelonBannerB)"},
    {"ads.bannerTopUnitId", "the ad unit of the top banner (VelonBannerU)"},
    {"ads.bigBannerUnitId", "the ad unit of the medium-rectangle banner (AdsBigBanner)"},
}};

struct Settings {
    std::map<std::string, std::string> values;  // by the keys above
    SimulatedAdsSettings simulatedAds;
};

// Both return nothing and put one line into `error` when the settings cannot be used.
std::optional<Settings> readSettingsFile(const std::filesystem::path& path, std::string* error);
std::optional<Settings> parseSettings(const std::string& text, const std::string& fileName,
                                      std::string* error);

}  // namespace se
