/*
 * Follows one press at a time and decides what it becomes: a tap, a slider drag, a use of the skip
 * control or a touch that an ad took. A press sets at most one of slider_, pressedSkip_ and
 * pressed_; drag and release act on what they find there, and cancel clears it. Pixels become
 * reference coordinates through box_, so setSurface has to follow the window's size. The turn,
 * back and skip actions bypass this state.
 */
#include "engine/window/pointer_input.h"

#include <algorithm>

#include "engine/render/overlays.h"
#include "engine/window/tap_targets.h"

namespace se {

namespace {

bool inside(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h;
}

}  // namespace

PointerInput::PointerInput(Runtime& rt, KeyTargets keys, SimulatedAds* ads)
    : rt_(rt), keys_(std::move(keys)), ads_(ads) {}

void PointerInput::setSurface(glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    box_ = Letterbox::fit(pixels.x, pixels.y);
}

// True means an ad took the press. The caller then records nothing, so the release that follows
// does nothing either.
bool PointerInput::pressOnAd(glm::vec2 ref) {
    if (!ads_) return false;
    // A full-screen ad covers the game: only its close control does anything.
    if (ads_->fullScreen()) {
        if (inside(adCloseControl(), ref)) {
            ads_->closeFullScreen();
            if (onAdTap_) onAdTap_(true);
        }
        return true;
    }
    if (adOver(ads_, ref).empty()) return false;
    if (onAdTap_) onAdTap_(false);
    return true;
}

bool PointerInput::skipOffered() const {
    return sequences_.offered() && !(ads_ && ads_->fullScreen());
}

std::string PointerInput::skipLabel() const {
    return skipOffered() ? rt_.resolveText("ui.skip") : std::string();
}

bool PointerInput::skip() {
    if (!skipOffered()) return false;
    // A full-screen ad that comes up on the way is for the player to see: the skip stops there.
    sequences_.skip(rt_, [this] { return ads_ && ads_->fullScreen(); });
    return true;
}

void PointerInput::press(glm::vec2 pixel) {
    // Clears what an earlier press left behind if its release never came.
    cancel();
    const auto ref = box_.toReference(pixel.x, pixel.y);
    if (!ref || pressOnAd(*ref)) return;  // the bars around the picture hold nothing to tap
    // The skip control lies above everything of the game while it is shown.
    if (skipOffered() && inside(skipControl(), *ref)) {
        pressedSkip_ = true;
        return;
    }
    const ObjectId hit = rt_.hitTest(ref->x, ref->y);
    const content::ObjectDef* d = hit.valid() ? rt_.defOf(hit) : nullptr;
    if (d && d->ui.kind == content::UiKind::Slider) {
        slider_ = hit;
        // The slider jumps to the finger at once, so a press without any movement already sets a
        // value.
        slideTo(ref->x);
        return;
    }
    pressed_ = *ref;
    if (d && d->ui.kind == content::UiKind::Button) {
        button_ = hit;
        overButton_ = true;
    }
}

void PointerInput::cancel() {
    pressed_.reset();
    slider_ = {};
    pressedSkip_ = false;
    button_ = {};
    overButton_ = false;
}

// Looks the button up afresh each time, as it may have gone or stopped being live while held down.
bool PointerInput::onButton(glm::vec2 pixel) const {
    const content::ObjectDef* d = rt_.defOf(button_);
    if (!d || !rt_.live(button_)) return false;
    const auto ref = box_.toReference(pixel.x, pixel.y);
    return ref && inside({d->ui.x, d->ui.y, d->ui.w, d->ui.h}, *ref);
}

void PointerInput::drag(glm::vec2 pixel) {
    if (button_.valid()) overButton_ = onButton(pixel);
    if (!slider_.valid()) return;
    // Clamped here, where toReference would give nothing over the bars, so a drag that leaves the
    // picture holds the slider at its end.
    const glm::vec2 ref =
        glm::clamp((pixel - glm::vec2(box_.x, box_.y)) / box_.scale(), glm::vec2(0),
                   glm::vec2(Letterbox::kWidth, Letterbox::kHeight));
    slideTo(ref.x);
}

void PointerInput::release(glm::vec2 pixel) {
    button_ = {};
    overButton_ = false;
    if (slider_.valid()) {
        // The release point counts as the last movement, so the slider ends where the finger left
        // it.
        drag(pixel);
        slider_ = {};
        return;
    }
    if (pressedSkip_) {
        pressedSkip_ = false;
        const auto ref = box_.toReference(pixel.x, pixel.y);
        // Sliding off the control before letting go calls the skip off. The sequence may also have
        // ended meanwhile, which skip checks again.
        if (ref && inside(skipControl(), *ref)) skip();
        return;
    }
    if (!pressed_) return;
    const glm::vec2 at = *pressed_;
    pressed_.reset();
    const auto ref = box_.toReference(pixel.x, pixel.y);
    // A press at (500, 900) let go at (530, 940) moved 50, within the limit, and taps at (500,
    // 900): the place first touched counts, not where the finger drifted.
    if (!ref || glm::length(*ref - at) > kTapSlop) return;
    lastTap_ = rt_.tapAt(at.x, at.y);
}

void PointerInput::turn(bool right) {
    // A fresh outcome replaces the old one before the tap, so nothing of the previous tap lingers.
    tapNamed(rt_, right ? keys_.turnRight : keys_.turnLeft, &lastTap_.emplace());
}

void PointerInput::slideTo(float refX) {
    const content::ObjectDef* d = rt_.defOf(slider_);
    if (!d) return;
    const auto& ui = d->ui;
    // For a slider at x 200, 400 wide, running from 0 to 10, a finger at 300 gives f 0.25 and the
    // value 2.5. A width of 0 gives the minimum instead of a division by zero.
    const float f = ui.w > 0 ? std::clamp((refX - ui.x) / ui.w, 0.0f, 1.0f) : 0.0f;
    const float value = ui.min + f * (ui.max - ui.min);
    // An unchanged value is not sent, so moving straight up or beyond the end does not set the
    // slider again and again.
    if (value != rt_.sliderValue(slider_)) rt_.setSlider(slider_, value, nullptr);
}

bool PointerInput::back() {
    if (ads_ && ads_->fullScreen()) {
        ads_->closeFullScreen();
        if (onAdTap_) onAdTap_(true);
        return true;
    }
    // What lies on top goes first: a panel's close control above the view's back button.
    const auto order = rt_.uiInDrawOrder();
    auto rank = [&](ObjectId id) {
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    auto named = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    auto runsOneOf = [&](const content::ObjectDef& d, const std::vector<std::string>& ops) {
        return std::any_of(d.onTap.begin(), d.onTap.end(), [&](const content::OpName& op) {
            return named(ops, op.behaviour + "." + op.operation);
        });
    };
    const TapTarget* best = nullptr;
    const TapTarget* menu = nullptr;
    const auto targets = tapTargets(rt_);
    for (const TapTarget& t : targets) {
        if (!t.button) continue;
        const content::ObjectDef& d = *rt_.defOf(t.id);
        const bool isBack = named(keys_.backButtons, t.name) || runsOneOf(d, keys_.closeOperations);
        const bool opensMenu = runsOneOf(d, keys_.menuOperations);
        // Later in the draw order means nearer the top: a panel's close control at rank 12 wins
        // over a back button at rank 3.
        if (isBack && (!best || rank(t.id) > rank(best->id))) best = &t;
        if (opensMenu && !menu) menu = &t;
    }
    // The menu opens only when there is nothing to close or go back from.
    const TapTarget* chosen = best ? best : menu;
    if (!chosen) return false;
    lastTap_ = rt_.tapAt(chosen->point.x, chosen->point.y);
    return true;
}

}  // namespace se
