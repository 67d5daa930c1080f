#pragma once
// Cues: the scene changes of a solve and of the cut-scene steps that follow it, written as rows of
// the game's one vocabulary (game/common/effects.h) in the order the game plays them ("hide
// CaseBox, show CaseOpBox, ... after CMo 0.5 s"), each named list a private step of the owner.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/common/effect_binder.h"
#include "game/common/effects.h"
#include "game/common/field_pool.h"
#include "platform/behaviour.h"

namespace se {

// One list of cues: the direct effects of an operation (no step name) or a private step.
struct CueList {
    const char* step;
    std::span<const Change> cues;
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
        // The game manager, when the cues are a part of it.
        Item* item = nullptr;
    };

    Cues(Host host, std::span<const CueList> lists);
    Cues(const Cues&) = delete;
    Cues& operator=(const Cues&) = delete;
    ~Cues();

    // Whether a cue calls the game manager (the engine resolves each such operation at load).
    bool callsGame() const { return binder_.callsGame(); }
    // Runs list `index` at once.
    void run(std::size_t index);
    // The camera shake of the `Shake` cues.
    void setShaker(std::function<void(double, float)> shaker) {
        binder_.onShake(std::move(shaker));
    }

    // A field of the owner by name, shared with what the owner already declares, for rows of
    // the owner's own tables.
    const SceneObject& object(const std::string& name);
    const Clip& clip(const std::string& name);
    SoundRef sound(const std::string& slot);

  private:
    Host host_;
    std::unique_ptr<FieldPool> ownPool_;
    FieldPool* pool_;
    EffectBinder binder_;
    std::vector<std::vector<Effect>> lists_;
};

// Content that lists `got` entries in the list field `field` of `owner`, where the puzzle needs
// `want` of them, is reported in one warning line; the puzzle then skips what is missing.
void checkListLength(const Behaviour& owner, const char* field, std::size_t got, std::size_t want,
                     const char* entries, const char* forWhat);

// Cues that are a part of the game manager: its table host (fields, steps, state) and its private
// steps.
Cues::Host gameManagerCueHost(Item& item);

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
