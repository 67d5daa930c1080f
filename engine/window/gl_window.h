#pragma once
// The SDL window with its OpenGL ES 3.0 context: resizable, high-DPI aware (drawn at the
// display's own pixel density), in a window or full-screen. A hidden one serves offscreen
// rendering (screenshots and the tests), where SDL's offscreen driver and Mesa's software GL
// stand in for a display.

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace se {

struct WindowOptions {
    std::string title = "A night in the school";
    bool fullscreen = false;
    bool hidden = false;        // offscreen rendering: no window on screen
    int width = 0, height = 0;  // 0: a portrait window that fits the display
};

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Starts SDL's video and opens the window; false with the reason when there is no display
    // or no OpenGL ES 3.0.
    bool open(const WindowOptions& options, std::string* error);
    SDL_Window* sdl() const { return window_; }
    // The window in screen points (mouse coordinates) and its drawable in pixels.
    glm::ivec2 pointSize() const;
    glm::ivec2 pixelSize() const;
    bool fullscreen() const;
    void toggleFullscreen();
    void swap();

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
};

// For the offscreen tools: use SDL's offscreen driver unless the caller chose a driver.
void preferOffscreenVideo();

// In a sanitizer build, looks for leaks when it goes out of scope, which a program places after
// everything of its own is gone and before its window closes. The OpenGL driver frees some of its
// own memory only while it is torn down at exit, when what it allocated can no longer be told
// apart from ours; looked for while the driver is loaded, the driver's own are told apart
// (scripts/lsan.supp) and every leak of ours is still reported. There is no check at exit after it.
struct LeakCheckBeforeWindowCloses {
    LeakCheckBeforeWindowCloses() = default;
    LeakCheckBeforeWindowCloses(const LeakCheckBeforeWindowCloses&) = delete;
    LeakCheckBeforeWindowCloses& operator=(const LeakCheckBeforeWindowCloses&) = delete;
    ~LeakCheckBeforeWindowCloses();
};

}  // namespace se
