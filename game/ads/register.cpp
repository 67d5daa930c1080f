/*
 * Adds the five ad behaviour types to the table its caller passes in; registerGameBehaviours calls
 * it along with the other groups' functions.
 */
#include "game/ads/register.h"

#include "game/ads/ads_big_banner.h"
#include "game/ads/ads_interstial.h"
#include "game/ads/ads_interstitial_m.h"
#include "game/ads/velon_banner_b.h"
#include "game/ads/velon_banner_u.h"

namespace se {

void registerAdsBehaviours(BehaviourTypes& types) {
    types.add<VelonBannerB>();
    types.add<VelonBannerU>();
    types.add<AdsBigBanner>();
    types.add<AdsInterstial>();
    types.add<AdsInterstitialM>();
}

}  // namespace se
