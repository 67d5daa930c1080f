#pragma once
// A picture of a fixed size rendered off screen (screenshots with no display, reference images
// of the tests): a framebuffer with colour and depth.

#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/letterbox.h"

namespace se {

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }
    void bind() const;
    Letterbox letterbox() const { return Letterbox::fit(width_, height_); }
    Image read() const;

  private:
    int width_, height_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace se
