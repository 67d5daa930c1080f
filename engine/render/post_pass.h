#pragma once
// Where the 3D part of a frame is drawn before it reaches the target: a 4x multisampled buffer
// where the context offers one (plain otherwise), resolved into a texture, then drawn onto the
// target through the one post pass (vignette, grain, the night's grade).

#include <string>

#include "engine/render/gl.h"

namespace se {

struct PostLook {
    float vignette = 0.4f;
    float grain = 0.025f;
    float saturation = 0.9f;
    float lift[3] = {0.0f, 0.016f, 0.06f};
    float gain[3] = {1.08f, 1.0f, 0.88f};
};

class PostPass {
  public:
    static constexpr int kWantedSamples = 4;

    PostPass() = default;
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    bool init(std::string* error);
    // Binds the scene buffer of `width` x `height` (made or remade as needed) and clears it.
    void begin(int width, int height, float r, float g, float b);
    // Resolves the scene and draws it through the post pass into the rectangle of framebuffer
    // `target` (GL origin bottom-left).
    void finish(GLuint target, int x, int glY, int width, int height, const PostLook& look);
    int samples() const { return samples_; }

  private:
    void release();

    GLuint program_ = 0, quadVao_ = 0, quadVbo_ = 0;
    GLint uScene_ = -1, uPost_ = -1, uLift_ = -1, uGain_ = -1;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace se
