#include "game/flow/item.h"

#include "game/ads/rewarded_ads.h"
#include "game/ending/ending.h"
#include "game/flow/menu.h"
#include "game/flow/title_opening.h"
#include "game/hints/hints.h"
#include "game/inventory/chain_one.h"
#include "game/inventory/chain_three.h"
#include "game/inventory/chain_two.h"
#include "game/inventory/inventory.h"
#include "game/progress/progress_keys.h"
#include "game/progress/resume.h"
#include "game/puzzles/janken.h"

namespace se {

Item::Item() {
    add<TitleOpening>();
    add<Menu>();
    add<Inventory>();
    add<ChainOne>();
    add<ChainTwo>();
    add<ChainThree>();
    add<ProgressKeys>();
    add<Resume>();
    add<Janken>();
    add<Hints>();
    rewardedAds_ = &add<RewardedAds>();
    add<Ending>();
    // Only the pending reward needs a frame.
    setTicks(true);
}

Item::~Item() {
    // The parts go in the reverse of the order they came in.
    while (!parts_.empty()) parts_.pop_back();
}

template <class Part>
Part& Item::add() {
    auto part = std::make_unique<Part>(*this);
    Part& added = *part;
    parts_.push_back(std::move(part));
    return added;
}

void Item::start() {
    rewardedAds_->registerWithVideoAds();
    rewardedAds_->RequestRewardAd();
    SoutiM = find("GameManager");
    k = 0;
    i = 0;
    e = 0;
    // Start-up reads nothing from the store: a saved game comes back only through continue.
#define SE_CLEAR_FLAG(X) doesHave##X = false;
    SE_PROGRESS_FLAGS(SE_CLEAR_FLAG)
#undef SE_CLEAR_FLAG
#define SE_CLEAR_SELECTION(X) doesHave##X##S = false;
    SE_ITEM_STEMS(SE_CLEAR_SELECTION)
#undef SE_CLEAR_SELECTION
    for (const auto& p : parts_) p->start();
}

void Item::update() {
    // Several rewards before one frame open the gate once.
    if (isRewarded.consume()) rewardedAds_->ShowRewardResult();
}

void Item::onDestroy() {
    for (const auto& p : parts_) p->onDestroy();
}

void Item::onVideoAdReady(const std::string&) {}
void Item::onVideoAdError(const std::string&) {}
void Item::onVideoAdStarted(const std::string&) {}
void Item::onVideoAdFinished(const std::string& placementId, ShowResult result) {
    rewardedAds_->onVideoAdFinished(placementId, result);
}

}  // namespace se
