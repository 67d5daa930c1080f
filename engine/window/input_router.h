#pragma once
// The window's SDL events, turned into what a finger would do on the phone (PointerInput): a
// click or a touch is a tap, a press on a slider drags it. Keys serve testers and players
// who prefer them: the arrows tap the turn buttons of the hall when they are live, Escape taps
// the back button of the view (or a panel's close control) or opens the menu, S skips a timed
// sequence while its skip control is shown, Tab outlines every target, F11 switches full screen,
// F12 takes a screenshot.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/window/pointer_input.h"

union SDL_Event;

namespace se {

enum class WindowAction {
    None,
    Quit,
    ToggleFullscreen,
    Screenshot,
    ToggleOutline,
    Help,
    FocusLost,
    FocusGained
};

class InputRouter {
  public:
    static constexpr float kTapSlop = PointerInput::kTapSlop;

    InputRouter(Runtime& rt, KeyTargets keys, SimulatedAds* ads = nullptr);

    // The window in screen points (what mouse events count in) and its drawable in pixels.
    void setSurface(glm::ivec2 points, glm::ivec2 pixels);
    const Letterbox& letterbox() const { return pointer_.letterbox(); }

    WindowAction handle(const SDL_Event& e);

    // What the last tap ran (for tests and the log); nothing before the first tap.
    const std::optional<TapOutcome>& lastTap() const { return pointer_.lastTap(); }

    // Escape: close what is on top, go back a view, or open the menu. False when nothing applies.
    bool back() { return pointer_.back(); }
    // The skip control of a timed sequence (S is its key).
    PointerInput& pointer() { return pointer_; }

  private:
    PointerInput pointer_;
    glm::ivec2 points_{1080, 1920}, pixels_{1080, 1920};
};

}  // namespace se
