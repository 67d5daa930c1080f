#pragma once
// The game manager `Item`, on the object "GameManager": all play state of the game. This file holds
// what every subsystem shares (progress and selection flags, counters, sound slots, the camera and
// the overlays); each subsystem adds its own part (see item_part.h).

#include <memory>
#include <string>
#include <vector>

#include "game/common/effect_binder.h"
#include "game/common/field_pool.h"
#include "game/flow/item_tables.h"
#include "game/flow/sound_slots.h"
#include "platform/ads.h"
#include "platform/behaviour.h"

namespace se {

class ItemPart;
class RewardedAds;

class Item final : public Behaviour, public VideoAdListener {
  public:
    static constexpr const char* kType = "Item";
    Item();
    ~Item() override;
    const char* typeName() const override { return kType; }

    void start() override;
    void update() override;
    bool idleUpdate() const override { return !isRewarded.get(); }
    void onDestroy() override;

    // Video-ad listener callbacks (handled by the rewarded-ads part).
    void onVideoAdReady(const std::string& placementId) override;
    void onVideoAdError(const std::string& message) override;
    void onVideoAdStarted(const std::string& placementId) override;
    void onVideoAdFinished(const std::string& placementId, ShowResult result) override;

    // Registration for the parts: the same handler table as the behaviour's own.
    void operation(std::string name, std::function<void()> fn) {
        op(std::move(name), std::move(fn));
    }
    StepId privateStep(std::string name, std::function<void()> fn) {
        return step(std::move(name), std::move(fn));
    }
    void stepNamed(std::string name, StepId* out) { needStep(std::move(name), out); }
    // Resolves one of the game manager's own operations (of any part) when the scene is bound.
    void operationNamed(std::string name, OpRef* out) { needOp(std::move(name), out); }
    void later(double seconds, StepId s) { after(seconds, s); }
    DebugLog& debugLog() const { return log(); }

    // Counters: the hint gate, the opening dialogue step, the ending conversation step.
    Value<int> i{this, "i"};
    Value<int> k{this, "k"};
    Value<int> e{this, "e"};

    // Progress flags, `doesHave<X>`.
#define SE_DECLARE_FLAG(X) Flag doesHave##X{this, "doesHave" #X};
    SE_PROGRESS_FLAGS(SE_DECLARE_FLAG)
#undef SE_DECLARE_FLAG

    // Selection flags of the inventory, `doesHave<stem>S`.
#define SE_DECLARE_SELECTION(X) Flag doesHave##X##S{this, "doesHave" #X "S"};
    SE_ITEM_STEMS(SE_DECLARE_SELECTION)
#undef SE_DECLARE_SELECTION

    // Sound slots: which event plays which slot is fixed by the game; the clips are content.
    SoundSlots sounds{this};
    const SoundField& se(int n) const {
        return sounds[n];
    }

    // The camera every pose moves, and the overlays that cover cuts and camera jumps.
    ObjField cam{this, "cam"};
    ObjField White{this, "White"};
    ObjField WhiteOn{this, "WhiteOn"};
    ObjField WhiteOp{this, "WhiteOp"};
    ObjField WhiteOpT{this, "WhiteOpT"};
    ObjField WhiteCh{this, "WhiteCh"};
    ObjField BlackOn{this, "BlackOn"};
    // The scene object "GameManager" itself; the resume reaches the device puzzle through it.
    SceneObject SoutiM;
    // Raised by the rewarded-ad reward event, possibly on another thread; consumed per frame.
    AtomicFlag isRewarded{this, "isRewarded"};
    // The fields the parts' tables bind by name, one pool for all of them, so the game manager's
    // fields are looked through once.
    FieldPool tableFields{*this};
    // How the parts' tables bind their rows: into the game manager's fields, steps and state.
    EffectBinder::Host tableHost() {
        return {*this, tableFields,
                [this](std::string n, StepId* out) { stepNamed(std::move(n), out); }, this};
    }

    // The rewarded-ads part also answers the video-ad service for the game manager.
    RewardedAds& rewardedAds() {
        return *rewardedAds_;
    }

  private:
    template <class Part>
    Part& add();

    // Every part, in the order their start-ups run.
    std::vector<std::unique_ptr<ItemPart>> parts_;
    RewardedAds* rewardedAds_ = nullptr;
};

}  // namespace se
