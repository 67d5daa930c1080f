#pragma once
// Hands ad events to the engine's main thread. The ad network may call a handler on a thread of
// its own, while the handlers change the scene, log, and request the next ad, which may happen
// only on the main thread. A behaviour that subscribes holds one hop and wraps its handlers in
// it; a wrapped handler only posts the call, and the main thread runs it at the start of the
// next frame if the behaviour still lives then (a scene load may have destroyed it meanwhile).
// On the network's thread a wrapped handler touches nothing of the behaviour.

#include <functional>
#include <memory>
#include <utility>

#include "platform/world.h"

namespace se {

class MainThreadHop {
  public:
    MainThreadHop() = default;
    MainThreadHop(const MainThreadHop&) = delete;
    MainThreadHop& operator=(const MainThreadHop&) = delete;

    // A handler that runs `fn` on the main thread with the event's arguments.
    template <class... Args, class Fn>
    std::function<void(Args...)> wrap(World& world, Fn fn) const {
        std::weak_ptr<const bool> alive = alive_;
        World* w = &world;
        return [alive, w, fn](Args... args) {
            w->postToMainThread([alive, fn, args...] {
                if (alive.lock()) fn(args...);
            });
        };
    }

  private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace se
