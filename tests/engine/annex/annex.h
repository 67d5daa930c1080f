#pragma once
// The annex: a second, small game on the engine, with behaviours of its own and none of the
// School's. Two rooms (the hall and the store room), one item (the key, picked up in the hall),
// one lock (the store-room door, which opens only with the key) and one milestone (the door
// opened, saved as "annexDoorOpen"); on a later start the door is open again.
//
// A title scene beside it goes to the annex by name, so a runtime holds two scenes.

#include <map>
#include <string>

#include "platform/behaviour.h"
#include "platform/behaviour_types.h"

namespace se::annex {

inline constexpr const char* kMilestone = "annexDoorOpen";

class Annex final : public Behaviour {
  public:
    static constexpr const char* kType = "Annex";
    const char* typeName() const override { return kType; }
    Annex();
    void start() override;

    ObjField cam{this, "cam"};
    ObjField key{this, "key"};
    ObjField keySlot{this, "keySlot"};
    ObjField door{this, "door"};
    ObjField doorOpen{this, "doorOpen"};
    SoundField se{this, "se"};
    Flag hasKey{this, "hasKey"};
    Flag opened{this, "opened"};
    Value<int> room{this, "room"};

  private:
    void goTo(int room);
    void tapDoor();
    void open();
    StepId open_;
};

// The title: one button that loads the annex.
class AnnexTitle final : public Behaviour {
  public:
    static constexpr const char* kType = "AnnexTitle";
    const char* typeName() const override { return kType; }
    AnnexTitle() {
        op("Start", [this] { world().loadScene("Annex"); });
    }
};

void registerAnnex(BehaviourTypes& types);

// The content files of the two scenes: the annex's root is "annex.jsonc", the title's
// "title.jsonc".
const std::map<std::string, std::string>& annexFiles();

}  // namespace se::annex
