/*
 * Implements the ad interfaces with objects that accept every call and do nothing. The network
 * returns a real object for each create request, so callers can use the result without a null
 * check. The loaded and ready queries stay false, and nothing here calls a handler or listener.
 */
#pragma once
// Ad services that never have an ad: the game runs as if offline.

#include "platform/ads.h"

namespace se {

class NullBanner : public BannerView {
  public:
    void load(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
};
class NullInterstitial : public InterstitialAd {
  public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};
class NullRewarded : public RewardedAd {
  public:
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};
class NullAdNetwork : public AdNetwork {
  public:
    std::unique_ptr<BannerView> createBanner(const std::string&, BannerSize,
                                             BannerPosition) override {
        return std::make_unique<NullBanner>();
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        return std::make_unique<NullInterstitial>();
    }
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_unique<NullRewarded>();
    }
};
// Listeners are dropped rather than stored, so initialize() and the show calls bring no callback.
// Code that waits for one would wait forever; it has to ask isReady() first.
class NullVideoAds : public VideoAdService {
  public:
    void addListener(VideoAdListener*) override {}
    void removeListener(VideoAdListener*) override {}
    void initialize(const std::string&, bool) override {}
    bool isReady(const std::string&) const override { return false; }
    bool isReadyDefault() const override { return false; }
    void showDefault() override {}
    void show(const std::string&) override {}
};

}  // namespace se
