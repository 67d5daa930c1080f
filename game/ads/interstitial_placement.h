#pragma once
// What the two interstitial behaviours share: requesting an interstitial, its event handlers,
// and the listeners the scene binds to its opening and closing. They differ in when they show
// one (ShowInterstitialAd) and in what a request does first.

#include <memory>

#include "game/ads/ad_event_list.h"
#include "game/ads/main_thread_hop.h"
#include "platform/ads.h"
#include "platform/behaviour.h"

namespace se {

class InterstitialPlacement : public Behaviour {
  public:
    InterstitialPlacement();

    void start() override;
    void RequestInterstitial();
    virtual void ShowInterstitialAd() = 0;
    void DestroyInterstitialAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    AdEventList OnOpeningAd{this, "OnOpeningAd"};
    AdEventList OnClosedAd{this, "OnClosedAd"};

  protected:
    // What a request does before it replaces the interstitial.
    virtual void beforeRequest() {}
    bool loaded() const { return interstitial && interstitial->isLoaded(); }

    MainThreadHop hop_;
    std::unique_ptr<InterstitialAd> interstitial;
};

}  // namespace se
