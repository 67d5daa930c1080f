#pragma once
// Binds rows of the one vocabulary (effects.h) into effects, once, while their owner is built.
// Every object, clip, material and sound slot a row names becomes a field of the owner through
// its field pool; every step it schedules and every operation it calls (the owner's, or the game
// manager's from another behaviour) is resolved when the scene is bound, and one that does not
// exist is a content error naming the row. A row the binder cannot take (a change of an object that
// names none, a game manager's flag on a behaviour that has none, a piece of code the owner never
// gave) is refused at load with the file and line of the row.

#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/common/effects.h"
#include "game/common/field_pool.h"

namespace se {

class EffectBinder {
  public:
    struct Host {
        Behaviour& owner;
        FieldPool& fields;
        // How the owner resolves its own steps by name when the scene is bound.
        std::function<void(std::string, StepId*)> needStep;
        // The game manager, when the rows are its own (its flags, counters, keys, operations).
        Item* item = nullptr;
    };

    explicit EffectBinder(Host host) : host_(std::move(host)) {}
    EffectBinder(const EffectBinder&) = delete;
    EffectBinder& operator=(const EffectBinder&) = delete;

    // The owner's code that `perform` rows name; given before the rows that name it are bound.
    void perform(std::string name, std::function<void()> code);
    // The camera shake of the `shake` rows.
    void onShake(std::function<void(double, float)> shaker) { shaker_ = std::move(shaker); }

    Effect bind(const Change& c);
    void bind(std::span<const Change> rows, std::vector<Effect>& into);
    std::vector<Effect> bind(std::span<const Change> rows);

    // Whether a row calls the game manager from another behaviour.
    bool callsGame() const { return callsGame_; }

    // Records why a row cannot be taken, for the engine to report at load.
    void refuse(const std::string& why);

    FieldPool& fields() const { return host_.fields; }
    Behaviour& owner() const { return host_.owner; }

  private:
    Effect refuse(const Change& c, const std::string& why);
    // Changes of the scene, the sound and the log.
    Effect bindScene(const Change& c);
    // Steps, operations and code the row reaches.
    Effect bindReach(const Change& c);
    // Changes of the game manager's own state.
    Effect bindItemOnly(const Change& c);

    Host host_;
    std::map<std::string, std::function<void()>, std::less<>> code_;
    std::function<void(double, float)> shaker_;
    // The deques keep in place the handles the engine and start-up write.
    std::deque<StepId> steps_;
    std::deque<OpRef> calls_;
    bool callsGame_ = false;
};

}  // namespace se
