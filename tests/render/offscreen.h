#pragma once
// Rendering a fixture scene with no display: SDL's offscreen driver and Mesa's software OpenGL
// ES, one hidden context shared by the whole test program.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/window/gl_window.h"

namespace se::test {

// The hidden window and its context, opened on first use; fails the test when there is no
// OpenGL ES 3.0 to be had.
inline GlWindow* offscreenContext() {
    static std::unique_ptr<GlWindow> window;
    static std::string error;
    if (!window && error.empty()) {
        preferOffscreenVideo();
        auto w = std::make_unique<GlWindow>();
        if (w->open(WindowOptions{.hidden = true, .width = 64, .height = 64}, &error))
            window = std::move(w);
    }
    if (!window) ADD_FAILURE() << "no offscreen OpenGL ES 3.0 context: " << error;
    return window.get();
}

// One frame of the runtime as the player would see it, `width` x `height` pixels.
inline Image renderFrame(const Runtime& rt, int width, int height, const Overlays& overlays = {}) {
    if (!offscreenContext()) return {};
    Renderer renderer(rt.def());
    std::string error, notice;
    if (!renderer.init(&error, &notice)) {
        ADD_FAILURE() << "renderer: " << error;
        return {};
    }
    OffscreenTarget target(width, height);
    if (!target.complete()) {
        ADD_FAILURE() << "the offscreen framebuffer is incomplete";
        return {};
    }
    target.bind();
    renderer.render(rt, target.letterbox(), overlays);
    return target.read();
}

// The share of pixels whose colour differs from the reference by more than `tolerance` in any
// channel (1 when the sizes differ).
inline double mismatch(const Image& a, const Image& b, int tolerance) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return 1;
    std::size_t bad = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + static_cast<std::size_t>(c)]) -
                         int(b.rgba[i + static_cast<std::size_t>(c)])) > tolerance) {
                ++bad;
                break;
            }
    return static_cast<double>(bad) / static_cast<double>(a.rgba.size() / 4);
}

}  // namespace se::test
