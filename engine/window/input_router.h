#pragma once
// The window's input, turned into what a finger would do on the phone. A click or a touch is a
// tap at the same reference point the player sees (through the letterbox), run through the same
// hit test a script's `tap` uses; a press on a slider drags it. Keys serve testers and players
// who prefer them: the arrows tap the turn buttons of the hall when they are live, Escape taps
// the back button of the view (or a panel's close control) or opens the menu, Tab outlines every
// target, F11 switches full screen, F12 takes a screenshot.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/simulated_ads.h"
#include "engine/render/letterbox.h"
#include "engine/runtime/runtime.h"

union SDL_Event;

namespace se {

// The buttons the keys stand for, by name; the app fills them from the navigation tree.
struct KeyTargets {
    std::vector<std::string> turnLeft{"Left"}, turnRight{"Right"};
    std::vector<std::string> backButtons;      // the back buttons of the viewpoints
    std::vector<std::string> closeOperations;  // "Behaviour.Operation"s that close a panel
    std::vector<std::string> menuOperations{"Item.PushButtonMenu"};
};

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
    // Beyond this many reference pixels between press and release, a press is a drag, not a tap.
    static constexpr float kTapSlop = 60;

    InputRouter(Runtime& rt, KeyTargets keys, SimulatedAds* ads = nullptr);

    // The window in screen points (what mouse events count in) and its drawable in pixels.
    void setSurface(glm::ivec2 points, glm::ivec2 pixels);
    const Letterbox& letterbox() const { return box_; }

    WindowAction handle(const SDL_Event& e);

    // What the last tap ran (for tests and the log); nothing before the first tap.
    const std::optional<TapOutcome>& lastTap() const { return lastTap_; }

    // Escape: close what is on top, go back a view, or open the menu. False when nothing applies.
    bool back();

  private:
    void press(glm::vec2 pixel);
    void drag(glm::vec2 pixel);
    void release(glm::vec2 pixel);
    bool pressOnAd(glm::vec2 ref);
    void slideTo(float refX);

    Runtime& rt_;
    KeyTargets keys_;
    SimulatedAds* ads_;
    glm::ivec2 points_{1080, 1920}, pixels_{1080, 1920};
    Letterbox box_ = Letterbox::fit(1080, 1920);
    std::optional<glm::vec2> pressed_;  // reference point of a press that may become a tap
    ObjectId slider_;                   // the slider being dragged
    std::optional<TapOutcome> lastTap_;
};

}  // namespace se
