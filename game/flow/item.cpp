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

Item::Item()
    : titleOpening_(std::make_unique<TitleOpening>(*this)),
      menu_(std::make_unique<Menu>(*this)),
      inventory_(std::make_unique<Inventory>(*this)),
      chainOne_(std::make_unique<ChainOne>(*this)),
      chainTwo_(std::make_unique<ChainTwo>(*this)),
      chainThree_(std::make_unique<ChainThree>(*this)),
      progressKeys_(std::make_unique<ProgressKeys>(*this)),
      resume_(std::make_unique<Resume>(*this)),
      janken_(std::make_unique<Janken>(*this)),
      hints_(std::make_unique<Hints>(*this)),
      rewardedAds_(std::make_unique<RewardedAds>(*this)),
      ending_(std::make_unique<Ending>(*this)) {
    // Only the pending reward needs a frame.
    setTicks(true);
}

Item::~Item() = default;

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
    for (ItemPart* p : parts()) p->start();
}

void Item::update() {
    // Several rewards before one frame open the gate once.
    if (isRewarded.consume()) rewardedAds_->ShowRewardResult();
}

void Item::onDestroy() {
    for (ItemPart* p : parts()) p->onDestroy();
}

std::array<ItemPart*, 12> Item::parts() const {
    return {titleOpening_.get(), menu_.get(),       inventory_.get(),    chainOne_.get(),
            chainTwo_.get(),     chainThree_.get(), progressKeys_.get(), resume_.get(),
            janken_.get(),       hints_.get(),      rewardedAds_.get(),  ending_.get()};
}

void Item::onVideoAdReady(const std::string&) {}
void Item::onVideoAdError(const std::string&) {}
void Item::onVideoAdStarted(const std::string&) {}
void Item::onVideoAdFinished(const std::string& placementId, ShowResult result) {
    rewardedAds_->onVideoAdFinished(placementId, result);
}

}  // namespace se
