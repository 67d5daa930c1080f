#pragma once
// The game manager's numbered sound slots "se", "se1", ... "se35": which event plays which slot
// is fixed by the game, the clips are content. Declared here once, by number.

#include <deque>
#include <string>

#include "platform/behaviour.h"

namespace se {

class SoundSlots {
  public:
    static constexpr int kCount = 36;
    explicit SoundSlots(Behaviour* owner) {
        for (int n = 0; n < kCount; ++n) slots_.emplace_back(owner, nameOf(n));
    }
    SoundSlots(const SoundSlots&) = delete;
    SoundSlots& operator=(const SoundSlots&) = delete;
    // The slot numbered n (0 is "se"); the first slot for a number out of range.
    const SoundField& operator[](int n) const {
        return slots_[n >= 0 && n < kCount ? static_cast<std::size_t>(n) : 0];
    }
    static std::string nameOf(int n) { return n == 0 ? "se" : "se" + std::to_string(n); }

  private:
    // A deque keeps every slot in place, as its owner's handler table points at it.
    std::deque<SoundField> slots_;
};

}  // namespace se
