#include "game/puzzles/lamp_lock.h"

#include <algorithm>

namespace se {

namespace {

// The lamp buttons of the largest panel; a member registers the first `lamps` of them.
constexpr std::array<const char*, kMaxLamps> kLampOps = {
    "PushButtonLamp1", "PushButtonLamp2",  "PushButtonLamp3",  "PushButtonLamp4",
    "PushButtonLamp5", "PushButtonLamp6",  "PushButtonLamp7",  "PushButtonLamp8",
    "PushButtonLamp9", "PushButtonLamp10", "PushButtonLamp11", "PushButtonLamp12"};

}  // namespace

LampLock::LampLock(const LampLockMember& member, std::span<const CueList> solve)
    : member_(member),
      buttonColor(static_cast<std::size_t>(member.lamps), 0),
      dials_(member.dials ? std::make_unique<PadlockDials>(this) : nullptr),
      inert_(solve.empty()),
      cues_(cueHost(), solve) {
    for (int k = 1; k <= member.lamps; ++k)
        op(kLampOps[static_cast<std::size_t>(k - 1)], [this, k] { PushButtonLamp(k); });
}

void LampLock::start() {
    if (cues_.callsGame()) GManager = find("GameManager");
    std::fill(buttonColor.begin(), buttonColor.end(), 0);
    // The lamps are not painted here: the scene shows every lamp in its state-0 material.
    checkListLength(*this, "buttonLamp", buttonLamp.size(), static_cast<std::size_t>(member_.lamps),
                    "objects", "lamps");
    checkListLength(*this, "_material", _material.size(), static_cast<std::size_t>(member_.states),
                    "materials", "states");
}

void LampLock::PushButtonLamp(int lamp) {
    if (dials_) {
        if (!dials_->ready(lamp)) return;
        ChangeButtonColor(lamp - 1);
        dials_->turn(lamp);
    } else {
        ChangeButtonColor(lamp - 1);
    }
    // On the solving tap the solve sound has already started; both play together.
    se.play();
}

void LampLock::ChangeButtonColor(int buttonNo) {
    const auto b = static_cast<std::size_t>(buttonNo);
    int& state = buttonColor[b];
    state += 1;
    if (state > member_.states - 1) state = member_.afterLast;
    if (b < buttonLamp.size() && static_cast<std::size_t>(state) < _material.size())
        buttonLamp[b].setMaterial(_material[static_cast<std::size_t>(state)]);
    if (!showsSolution()) return;
    // No latch: a panel brought back to its solution opens again.
    if (inert_)
        log().info("true");
    else
        cues_.run(0);
}

bool LampLock::showsSolution() const {
    for (std::size_t b = 0; b < buttonColor.size(); ++b)
        if (buttonColor[b] != member_.solution[b]) return false;
    return true;
}

}  // namespace se
