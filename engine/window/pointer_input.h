#pragma once
// What a finger does on the phone, whatever device reports it: a press and release within a
// short distance is a tap at the reference point the player sees (through the letterbox), run
// through the same hit test a script's `tap` uses; a press on a slider drags it; the back action
// closes what is on top, goes back a view or opens the menu. The desktop window (SDL events) and
// the browser (html5 events) both feed it pixels of their drawable.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ads/simulated_ads.h"
#include "engine/render/letterbox.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/sequence_skip.h"

namespace se {

// The buttons the keys stand for, by name; the app fills them from the navigation tree.
struct KeyTargets {
    std::vector<std::string> turnLeft{"Left"}, turnRight{"Right"};
    std::vector<std::string> backButtons;      // the back buttons of the viewpoints
    std::vector<std::string> closeOperations;  // "Behaviour.Operation"s that close a panel
    std::vector<std::string> menuOperations{"Item.PushButtonMenu"};
};

class PointerInput {
  public:
    // Beyond this many reference pixels between press and release, a press is a drag, not a tap.
    static constexpr float kTapSlop = 60;

    PointerInput(Runtime& rt, KeyTargets keys, SimulatedAds* ads = nullptr);

    // The drawable's size in pixels, which the letterbox fits the reference screen into.
    void setSurface(glm::ivec2 pixels);
    const Letterbox& letterbox() const { return box_; }

    // Points in pixels of the drawable, top-left origin.
    void press(glm::vec2 pixel);
    void drag(glm::vec2 pixel);
    void release(glm::vec2 pixel);
    // The system took the finger away (a call, a gesture of the browser): no tap, nothing held.
    void cancel();

    // The button a finger or the mouse holds down now, drawn pressed: from a press on a button
    // until the release, the cancel, or while the pointer is off it. Only the picture reads it;
    // the game never does, so scripts, dumps and saves do not see it.
    ObjectId pressedButton() const { return overButton_ ? button_ : ObjectId{}; }
    // The hall's turn buttons, when they are live.
    void turn(bool right);
    // Escape: close what is on top, go back a view, or open the menu. False when nothing applies.
    bool back();

    // What the last tap ran (for tests and the log); nothing before the first tap.
    const std::optional<TapOutcome>& lastTap() const { return lastTap_; }

    // Taps that an advertisement takes, which never reach the runtime: `closed` for its close
    // control (or the back key) closing a full-screen ad, else a tap on a banner. A recording
    // writes them down.
    void setOnAdTap(std::function<void(bool closed)> sink) { onAdTap_ = std::move(sink); }

    // After each step of the loop: how long the timed sequence on screen has played.
    void watch() { sequences_.watch(rt_); }
    // Whether the skip control stands in its corner now (never over a full-screen ad).
    bool skipOffered() const;
    // The skip control's label in the player's language, empty while it is not shown.
    std::string skipLabel() const;
    // The skip control or its key: the sequence plays to where it waits for the player, or to
    // its end, at once. False when none is offered.
    bool skip();

  private:
    bool pressOnAd(glm::vec2 ref);
    void slideTo(float refX);
    bool onButton(glm::vec2 pixel) const;

    Runtime& rt_;
    KeyTargets keys_;
    SimulatedAds* ads_;
    Letterbox box_ = Letterbox::fit(1080, 1920);
    std::optional<glm::vec2> pressed_;  // reference point of a press that may become a tap
    ObjectId slider_;                   // the slider being dragged
    std::optional<TapOutcome> lastTap_;
    SequenceSkip sequences_;
    bool pressedSkip_ = false;  // the press began on the skip control
    ObjectId button_;           // the button the press began on
    bool overButton_ = false;   // the pointer is on that button now
    std::function<void(bool closed)> onAdTap_;
};

}  // namespace se
