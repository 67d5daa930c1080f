#pragma once
// A simulated ad network and video-ad service for this machine and for tests, behind the same
// interface a real SDK adapter implements. Nothing here reaches a network: every ad "fills" by a
// seeded draw, arrives after a simulated delay and ends as the settings say, so a test can drive
// the game into every path (no fill, a failed show, a video closed early, events on another
// thread) and the window front-end can draw what is showing.
//
// Time is the simulation's own clock, moved by advance(). The app advances it with the frame
// time; tests advance it by hand. Events fall due on that clock and are delivered in due order
// (ties in the order they were raised): on the thread that calls advance() (the app's main
// thread), or on the network's own worker thread, as `eventThread` says. With the worker, advance()
// only hands the due events over; waitUntilDelivered() waits until the worker has delivered all of
// them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace se {

// How a full-screen ad that is asked to show ends.
enum class ShowOutcome {
    Watched,      // runs its whole length; a rewarded ad then rewards; then it closes
    ClosedEarly,  // the player closes it after `closeEarlyAfter` seconds, before any reward
    FailedToShow  // it never appears
};

// Which thread delivers the events: the one that calls advance(), or the network's own.
enum class EventThread { Main, Worker };

struct SimulatedAdsSettings {
    // One service's supply of ads.
    struct Supply {
        double fillRate = 1.0;   // the share of load requests that get an ad, 0 to 1
        double loadDelay = 1.0;  // seconds from a request to its loaded (or failed) event
        ShowOutcome outcome = ShowOutcome::Watched;
    };
    Supply network;                // banners, interstitials and rewarded ads of the ad network
    Supply videoAds;               // the placements of the video-ad service
    double adLength = 5.0;         // seconds a watched full-screen ad runs
    double closeEarlyAfter = 2.0;  // seconds after which a closed-early ad is closed
    Reward reward{"coins", 10.0};  // what a watched rewarded ad earns
    int rewardEvents = 1;          // reward events per watched ad (a real SDK may repeat one)
    EventThread eventThread = EventThread::Main;
    std::string defaultPlacement = "video";
    std::vector<std::string> placements{"video", "rewardedVideo"};
    std::uint64_t seed = 1;
};

enum class AdKind { Banner, Interstitial, Rewarded, Video };

// What the front-end draws for one banner, in reference-screen pixels (1080 x 1920, origin top
// left, 3 pixels per density-independent unit of the ad sizes).
struct BannerState {
    std::string adUnitId;
    BannerSize size = BannerSize::SmartBanner;
    BannerPosition position = BannerPosition::Bottom;
    bool loaded = false;  // an ad has filled it
    bool shown = false;   // the game asked it to show; drawn when loaded and shown
    float x = 0, y = 0, width = 0, height = 0;
};

// Where the network puts a banner of the state's size and position: sets its rectangle.
void placeBanner(BannerState& s);

// The full-screen ad on screen, with the countdown the front-end draws beside its close control.
struct FullScreenState {
    AdKind kind = AdKind::Interstitial;
    std::string id;  // the ad unit identifier, or the placement of the video-ad service
    double length = 0;
    double timeLeft = 0;
};

class SimulatedAds {
  public:
    static constexpr float kScreenWidth = 1080, kScreenHeight = 1920, kPixelsPerUnit = 3;

    explicit SimulatedAds(SimulatedAdsSettings settings = {});
    ~SimulatedAds();
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    AdNetwork& network();
    VideoAdService& videoAds();

    // New settings apply from the next request or show on; ads already loading keep their draw,
    // and the seed is used once, at construction. Neither this nor waitUntilDelivered() may be
    // called from a handler.
    void configure(const SimulatedAdsSettings& settings);
    SimulatedAdsSettings settings() const;

    // Moves the clock and delivers what fell due (on the worker: hands it over).
    void advance(double seconds);
    void waitUntilDelivered();
    double now() const;
    // How long on its clock until the next event falls due; none when nothing is on its way.
    std::optional<double> nextEventIn() const;

    // Read-only state for the front-end and tests.
    std::vector<BannerState> banners() const;  // every live banner, in creation order
    std::optional<FullScreenState> fullScreen() const;
    int loads(AdKind kind) const;  // load requests so far (video: loads of a placement)
    int shows(AdKind kind) const;  // ads that appeared on screen

    // The close control of the full-screen ad: ends it now; a rewarded ad closed before its end
    // earns nothing.
    void closeFullScreen();

    struct Core;

  private:
    std::shared_ptr<Core> core_;
    std::unique_ptr<AdNetwork> network_;
    std::unique_ptr<VideoAdService> videoAds_;
};

}  // namespace se
