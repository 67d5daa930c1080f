#pragma once
// Cues: the scene changes of a solve and of the cut-scene steps that follow it, written as rows
// in the order the game plays them ("hide CaseBox, show CaseOpBox, ... schedule CMo after 0.5 s")
// and run by the tables' one interpreter (game/common/effects.h).
//
// Each object, clip and sound slot a cue names becomes a bound field of the owning behaviour:
// a field the behaviour (or another part of the game manager) already declares under that name is
// shared, any other one is declared here. Every named list is registered as a private step of
// the owner, and every step a cue schedules is resolved by name when the scene is bound, so a
// misspelt step is a content error at load and never a silent no-op.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/common/effects.h"
#include "game/common/field_pool.h"
#include "platform/behaviour.h"

namespace se {

enum class CueKind {
    Show,
    Hide,
    HitBoxOn,    // enables the object's box collider
    Play,        // plays a clip on the object's animation component
    AnimatorOn,  // switches the object's animator on
    CameraPose,  // sets the pose of `cam`, position first, then rotation
    After,       // schedules a private step of the owner as a DelayedCall
    Log,         // writes one information line to the debug log
    Sound,       // plays one of the owner's sound slots
    CallGame,    // calls a public operation of `Item` on the object "GameManager"
    Shake,       // shakes the camera through the owner's camera-shake behaviour
};

struct Cue {
    CueKind kind;
    const char* name = nullptr;  // object, step, log line, sound slot or operation
    const char* clip = nullptr;
    double seconds = 0;  // After: the delay; Shake: the duration
    float magnitude = 0;
    CameraPose pose{};
};

constexpr Cue show(const char* object) {
    return {CueKind::Show, object};
}
constexpr Cue hide(const char* object) {
    return {CueKind::Hide, object};
}
constexpr Cue hitBoxOn(const char* object) {
    return {CueKind::HitBoxOn, object};
}
constexpr Cue play(const char* object, const char* clip) {
    return {CueKind::Play, object, clip};
}
constexpr Cue animatorOn(const char* object) {
    return {CueKind::AnimatorOn, object};
}
constexpr Cue cameraPose(Vec3 position, Vec3 euler) {
    return {CueKind::CameraPose, "cam", nullptr, 0, 0, {position, euler}};
}
constexpr Cue after(const char* step, double seconds) {
    return {CueKind::After, step, nullptr, seconds};
}
constexpr Cue logLine(const char* text) {
    return {CueKind::Log, text};
}
constexpr Cue sound(const char* slot) {
    return {CueKind::Sound, slot};
}
constexpr Cue callGame(const char* operation) {
    return {CueKind::CallGame, operation};
}
constexpr Cue shake(double duration, float magnitude) {
    return {CueKind::Shake, nullptr, nullptr, duration, magnitude};
}

// One list of cues: the direct effects of an operation (no step name) or a private step.
struct CueList {
    const char* step;
    std::span<const Cue> cues;
};

class Cues {
  public:
    // How the owner registers and names its private steps (a behaviour of its own, or a part
    // of the game manager registering into `Item`).
    struct Host {
        Behaviour& owner;
        std::function<StepId(std::string, std::function<void()>)> addStep;
        std::function<void(std::string, StepId*)> needStep;
        // The owner's pool of fields bound by name, if it keeps one for all its tables.
        FieldPool* fields = nullptr;
    };

    Cues(Host host, std::span<const CueList> lists);
    Cues(const Cues&) = delete;
    Cues& operator=(const Cues&) = delete;
    ~Cues();

    // Resolves the game manager's operations the cues call; each one missing is named in a
    // warning line, and calling it later does nothing.
    void start(const SceneObject& gameManager);
    bool callsGame() const;
    // Runs list `index` at once.
    void run(std::size_t index);
    // The camera shake of the `Shake` cues.
    void setShaker(std::function<void(double, float)> shaker) { shaker_ = std::move(shaker); }

    // A field of the owner by name, shared with what the owner already declares, for rows of
    // the owner's own tables.
    const SceneObject& object(const std::string& name);
    const Clip& clip(const std::string& name);
    SoundRef sound(const std::string& slot);

  private:
    struct GameCall {
        const char* operation;
        OpRef ref;
    };
    Host host_;
    std::unique_ptr<FieldPool> ownPool_;
    FieldPool* pool_;
    // One effect list per cue list; the deques keep the steps and operations the engine and
    // start-up write in place.
    std::vector<std::vector<Effect>> lists_;
    std::deque<StepId> steps_;
    std::deque<GameCall> calls_;
    std::function<void(double, float)> shaker_;
};

// Content that lists `got` entries in the list field `field` of `owner`, where the puzzle needs
// `want` of them, is reported in one warning line; the puzzle then skips what is missing.
void checkListLength(const Behaviour& owner, const char* field, std::size_t got, std::size_t want,
                     const char* entries, const char* forWhat);

// A behaviour of its own that plays cues: it lends its steps to its `Cues`.
class CueBehaviour : public Behaviour {
  protected:
    Cues::Host cueHost() {
        return {*this,
                [this](std::string n, std::function<void()> f) {
                    return step(std::move(n), std::move(f));
                },
                [this](std::string n, StepId* out) { needStep(std::move(n), out); }};
    }
};

}  // namespace se
