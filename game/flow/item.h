#pragma once
// The game manager `Item`, on the object "GameManager": all play state of the game. This file holds
// what every subsystem shares (progress and selection flags, counters, sound slots, the camera and
// the overlays); each subsystem adds its own part (see item_part.h).

#include <array>
#include <memory>
#include <string>

#include "game/common/field_pool.h"
#include "game/flow/item_tables.h"
#include "game/flow/sound_slots.h"
#include "platform/ads.h"
#include "platform/behaviour.h"

namespace se {

class ItemPart;
class TitleOpening;
class Menu;
class Inventory;
class ChainOne;
class ChainTwo;
class ChainThree;
class ProgressKeys;
class Resume;
class Janken;
class Hints;
class RewardedAds;
class Ending;

class Item final : public Behaviour, public VideoAdListener {
  public:
    static constexpr const char* kType = "Item";
    Item();
    ~Item() override;
    const char* typeName() const override { return kType; }

    void start() override;
    void update() override;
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

    TitleOpening& titleOpening() {
        return *titleOpening_;
    }
    Menu& menu() {
        return *menu_;
    }
    Inventory& inventory() {
        return *inventory_;
    }
    ChainOne& chainOne() {
        return *chainOne_;
    }
    ChainTwo& chainTwo() {
        return *chainTwo_;
    }
    ChainThree& chainThree() {
        return *chainThree_;
    }
    ProgressKeys& progressKeys() {
        return *progressKeys_;
    }
    Resume& resume() {
        return *resume_;
    }
    Janken& janken() {
        return *janken_;
    }
    Hints& hints() {
        return *hints_;
    }
    RewardedAds& rewardedAds() {
        return *rewardedAds_;
    }
    Ending& ending() {
        return *ending_;
    }

  private:
    // Every part, in the order their start-ups run.
    std::array<ItemPart*, 12> parts() const;

    std::unique_ptr<TitleOpening> titleOpening_;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<Inventory> inventory_;
    std::unique_ptr<ChainOne> chainOne_;
    std::unique_ptr<ChainTwo> chainTwo_;
    std::unique_ptr<ChainThree> chainThree_;
    std::unique_ptr<ProgressKeys> progressKeys_;
    std::unique_ptr<Resume> resume_;
    std::unique_ptr<Janken> janken_;
    std::unique_ptr<Hints> hints_;
    std::unique_ptr<RewardedAds> rewardedAds_;
    std::unique_ptr<Ending> ending_;
};

}  // namespace se
