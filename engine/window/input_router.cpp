/*
 * Turns each SDL event into either a gesture for the PointerInput it owns or a WindowAction handed
 * back to the caller. Mouse points and touch fractions are both converted to drawable pixels
 * first, using the sizes from the latest setSurface, so that call has to come before handle
 * whenever the window may have changed. Gestures and game keys take effect during the call and
 * come back as None. Quitting, focus, full screen and the like are only reported, and the caller
 * acts on them.
 */
#include "engine/window/input_router.h"

#include <SDL.h>

namespace se {

InputRouter::InputRouter(Runtime& rt, KeyTargets keys, SimulatedAds* ads)
    : pointer_(rt, std::move(keys), ads) {}

// Sizes are raised to at least 1 because handle divides by points_, and a window that is not open
// reports 0 by 0.
void InputRouter::setSurface(glm::ivec2 points, glm::ivec2 pixels) {
    points_ = glm::max(points, glm::ivec2(1));
    pixels_ = glm::max(pixels, glm::ivec2(1));
    pointer_.setSurface(pixels_);
}

WindowAction InputRouter::handle(const SDL_Event& e) {
    // Mouse events count in screen points; on a high-density display the drawable has more pixels.
    auto fromPoints = [&](int x, int y) {
        // With 400 points and 800 pixels across, a click at x 100 becomes pixel 200.
        return glm::vec2(
            static_cast<float>(x) * static_cast<float>(pixels_.x) / static_cast<float>(points_.x),
            static_cast<float>(y) * static_cast<float>(pixels_.y) / static_cast<float>(points_.y));
    };
    // SDL gives a finger's place as a fraction of the window, so the size in points plays no part:
    // 0.5 across 1080 pixels is 540.
    auto fromTouch = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(pixels_.x), y * static_cast<float>(pixels_.y));
    };
    switch (e.type) {
        case SDL_QUIT:
            return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowAction::FocusLost;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowAction::FocusGained;
            return WindowAction::None;
        case SDL_APP_WILLENTERBACKGROUND:
            return WindowAction::FocusLost;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowAction::FocusGained;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.press(fromPoints(e.button.x, e.button.y));
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            // The state mask tells which buttons are held during the motion, so a mouse that
            // merely hovers does not reach drag.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                pointer_.drag(fromPoints(e.motion.x, e.motion.y));
            return WindowAction::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                pointer_.release(fromPoints(e.button.x, e.button.y));
            return WindowAction::None;
        case SDL_FINGERDOWN:
            pointer_.press(fromTouch(e.tfinger.x, e.tfinger.y));
            return WindowAction::None;
        case SDL_FINGERMOTION:
            pointer_.drag(fromTouch(e.tfinger.x, e.tfinger.y));
            return WindowAction::None;
        case SDL_FINGERUP:
            pointer_.release(fromTouch(e.tfinger.x, e.tfinger.y));
            return WindowAction::None;
        case SDL_KEYDOWN: {
            // The repeats of a held key are dropped, so holding Escape goes back once rather than
            // through view after view.
            if (e.key.repeat) return WindowAction::None;
            const SDL_Keycode k = e.key.keysym.sym;
            const Uint16 mod = e.key.keysym.mod;
            if (k == SDLK_LEFT || k == SDLK_RIGHT)
                pointer_.turn(k == SDLK_RIGHT);
            else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
                pointer_.back();
            else if (k == SDLK_s)
                pointer_.skip();
            else if (k == SDLK_TAB)
                return WindowAction::ToggleOutline;
            else if (k == SDLK_F11 || (k == SDLK_RETURN && (mod & KMOD_ALT)))
                return WindowAction::ToggleFullscreen;
            else if (k == SDLK_F12)
                return WindowAction::Screenshot;
            else if (k == SDLK_F1)
                return WindowAction::Help;
            else if (k == SDLK_q && (mod & KMOD_CTRL))
                return WindowAction::Quit;
            return WindowAction::None;
        }
        default:
            return WindowAction::None;
    }
}

}  // namespace se
