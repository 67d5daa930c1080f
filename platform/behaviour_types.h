#pragma once
// The table of behaviour types the content may name, filled by the game.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/behaviour.h"

namespace se {

class BehaviourTypes {
  public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    template <class T>
    void add() {
        factories_[T::kType] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Behaviour> create(const std::string& type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool has(const std::string& type) const { return factories_.count(type) != 0; }
    const std::map<std::string, Factory>& all() const { return factories_; }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace se
