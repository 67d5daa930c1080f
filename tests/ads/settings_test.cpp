// The settings file of the build: the shipped default, and one clear line for every way it can
// be wrong.

#include <gtest/gtest.h>

#include <set>

#include "engine/settings/settings.h"
#include "game/ads/ad_settings.h"

namespace se {
namespace {

// Feeds settings text to parseSettings and readSettingsFile and checks both ends: a good text
// gives a value holding the identifiers and the simulation settings, a faulty one gives nothing
// and puts a single line in the error string. Identifiers are looked up by dotted key, such as
// ads.bigBannerUnitId, and kSettingKeys is the list they are checked against. Several inputs add a
// simulatedAds section to the valid fragment kept here, which has no outer braces so that more can
// follow it.
const std::string kIds = R"(
  "videoAds": {"gameId": "g"},
  "ads": {"rewardedUnitId": "r", "interstitialUnitId": "i", "bannerBottomUnitId": "b",
          "bannerTopUnitId": "t", "bigBannerUnitId": "m"})";

TEST(Settings, TheShippedFileHoldsEveryKeyWithDefaultSimulation) {
    std::string error;
    auto s =
        readSettingsFile(std::filesystem::path(SE_SOURCE_DIR) / "content/settings.jsonc", &error);
    ASSERT_TRUE(s) << error;
    // at() throws for an absent key, so a missing entry fails as surely as an empty one.
    for (const SettingKey& k : kSettingKeys) EXPECT_FALSE(s->values.at(k.key).empty()) << k.key;
    // Comparing with a default-constructed object ties the shipped file to the defaults in the
    // code: changing one of the three values below in either place alone fails here.
    const SimulatedAdsSettings defaults;
    EXPECT_EQ(s->simulatedAds.network.fillRate, defaults.network.fillRate);
    EXPECT_EQ(s->simulatedAds.eventThread, defaults.eventThread);
    EXPECT_EQ(s->simulatedAds.placements, defaults.placements);
}

// The game reads exactly the keys the file must hold: a key misspelt on either side would leave
// an identifier unread or unset.
TEST(Settings, TheGameReadsExactlyTheKeysOfTheFile) {
    const std::set<std::string> game = {
        ad_settings::kVideoAdsGameId,     ad_settings::kRewardedUnitId,
        ad_settings::kInterstitialUnitId, ad_settings::kBannerBottomUnitId,
        ad_settings::kBannerTopUnitId,    ad_settings::kBigBannerUnitId,
    };
    std::set<std::string> file;
    for (const SettingKey& k : kSettingKeys) file.insert(k.key);
    // Set equality works in both directions, so an extra key fails just as a missing one does.
    EXPECT_EQ(game, file);
}

TEST(Settings, ReadsTheSimulationSection) {
    std::string error;
    // The section is partial: network gives no loadDelay, which lets the test see that a key left
    // out keeps its default while its neighbours are read.
    auto s = parseSettings("{" + kIds + R"(, "simulatedAds": {
        "network": {"fillRate": 0.25, "outcome": "closedEarly"},
        "videoAds": {"loadDelay": 3, "outcome": "failedToShow"},
        "reward": {"type": "hint", "amount": 0.5}, "rewardEvents": 2,
        "eventThread": "worker", "placements": ["a", "b"], "seed": 7}})",
                           "s.jsonc", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->values.at("ads.bigBannerUnitId"), "m");
    const auto& sim = s->simulatedAds;
    EXPECT_EQ(sim.network.fillRate, 0.25);
    EXPECT_EQ(sim.network.loadDelay, 1.0);  // left at its default
    EXPECT_EQ(sim.network.outcome, ShowOutcome::ClosedEarly);
    EXPECT_EQ(sim.videoAds.loadDelay, 3.0);
    EXPECT_EQ(sim.videoAds.outcome, ShowOutcome::FailedToShow);
    EXPECT_EQ(sim.reward.type, "hint");
    EXPECT_EQ(sim.reward.amount, 0.5);
    EXPECT_EQ(sim.rewardEvents, 2);
    EXPECT_EQ(sim.eventThread, EventThread::Worker);
    EXPECT_EQ(sim.placements, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sim.seed, 7u);
}

TEST(Settings, EveryFaultIsOneLineNamingTheFileAndTheKey) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // the whole line
    };
    const std::string noBig = R"("videoAds": {"gameId": "g"},
  "ads": {"rewardedUnitId": "r", "interstitialUnitId": "i", "bannerBottomUnitId": "b",
          "bannerTopUnitId": "t"})";
    const std::vector<Case> cases = {
        {"malformed", "{ \"ads\": ", "s.jsonc:1: not valid JSON with comments: "},
        {"not an object", "[1]", "s.jsonc:1: the settings must be an object, not an array"},
        {"missing key", "{" + noBig + "}",
         "s.jsonc:2: missing the key \"ads.bigBannerUnitId\" (the ad unit of the "
         "medium-rectangle banner (AdsBigBanner))"},
        {"missing section", "{}",
         "s.jsonc: missing the key \"videoAds.gameId\" (the game identifier of the video-ad "
         "service)"},
        {"unknown section", "{" + noBig + ", \"x\": 1}", "s.jsonc:3: unknown key \"x\""},
        {"empty", R"({"videoAds": {"gameId": ""}})",
         "s.jsonc:1: \"videoAds.gameId\" must be a non-empty text, not an empty one"},
        {"wrong type", R"({"videoAds": {"gameId": 12}})",
         "s.jsonc:1: \"videoAds.gameId\" must be a non-empty text, not a number"},
        {"misspelt", R"({"videoAds": {"gameID": "g"}})",
         "s.jsonc:1: unknown key \"videoAds.gameID\""},
        {"section type", R"({"ads": "r"})", "s.jsonc:1: \"ads\" must be an object, not a string"},
        {"fill rate", "{" + kIds + R"(, "simulatedAds": {"network": {"fillRate": 2}}})",
         "s.jsonc:4: \"simulatedAds.network.fillRate\" must be a number from 0 to 1, not 2"},
        {"outcome", "{" + kIds + R"(, "simulatedAds": {"videoAds": {"outcome": "skipped"}}})",
         "s.jsonc:4: \"simulatedAds.videoAds.outcome\" must be one of \"watched\", "
         "\"closedEarly\", \"failedToShow\""},
        {"thread", "{" + kIds + R"(, "simulatedAds": {"eventThread": 1}})",
         "s.jsonc:4: \"simulatedAds.eventThread\" must be one of \"main\", \"worker\""},
        {"whole number", "{" + kIds + R"(, "simulatedAds": {"rewardEvents": 1.5}})",
         "s.jsonc:4: \"simulatedAds.rewardEvents\" must be a whole number"},
        {"simulation key", "{" + kIds + R"(, "simulatedAds": {"fill": 1}})",
         "s.jsonc:4: unknown key \"simulatedAds.fill\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseSettings(c.text, "s.jsonc", &error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // For this case `expected` is just a prefix that stops before the detail of the syntax
        // error; rfind with position 0 can match nowhere but at the beginning.
        if (std::string(c.what) == "malformed")
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        else
            EXPECT_EQ(error, c.expected);
    }
}

TEST(Settings, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(readSettingsFile("/nonexistent/settings.jsonc", &error));
    // The line gives the path as it was passed in and no line number, as there is no text to point
    // into.
    EXPECT_EQ(error, "/nonexistent/settings.jsonc: cannot read the settings file");
}

}  // namespace
}  // namespace se
