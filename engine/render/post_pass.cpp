/*
 * Has the scene drawn into an offscreen texture, then draws that texture to the target through the
 * post shader. init() comes first, once; then each frame calls begin(), draws the scene into the
 * framebuffer it leaves bound, and calls finish(). With multisampling the scene goes to
 * renderbuffers that finish() resolves into the texture; without it, straight into the texture.
 * The buffers last until the size changes.
 */
#include "engine/render/post_pass.h"

#include <algorithm>

#include "engine/render/scene_shaders.h"

namespace se {

// Deletes GL objects, so the context that made them must still be current.
PostPass::~PostPass() {
    release();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (program_) glDeleteProgram(program_);
}

void PostPass::release() {
    // Handles are zeroed as they are deleted: release() runs at each change of size and again at
    // destruction, and begin() takes a nonzero msFbo_ to mean multisampling.
    for (GLuint* rb : {&msColor_, &msDepth_, &depth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    for (GLuint* fb : {&msFbo_, &fbo_})
        if (*fb) glDeleteFramebuffers(1, fb), *fb = 0;
    if (texture_) glDeleteTextures(1, &texture_), texture_ = 0;
    // begin() raises sizes to at least 1, so a stored 0 never matches and the next begin() builds
    // the buffers anew.
    width_ = height_ = 0;
}

bool PostPass::init(std::string* error) {
    program_ = gl::buildProgram(shaders::kPostVertex, shaders::kPostFragment, error);
    // Nothing else has been created yet, so a failed build leaves just the empty program handle.
    if (!program_) return false;
    uScene_ = glGetUniformLocation(program_, "uScene");
    uPost_ = glGetUniformLocation(program_, "uPost");
    uLift_ = glGetUniformLocation(program_, "uLift");
    uGain_ = glGetUniformLocation(program_, "uGain");
    // Two triangles covering the unit square, two floats per corner, read as attribute 0.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // All or nothing: a device that offers fewer samples than wanted gets no multisampling, not a
    // smaller number.
    samples_ = maxSamples >= kWantedSamples ? kWantedSamples : 0;
    return true;
}

void PostPass::begin(int width, int height, float r, float g, float b) {
    // A minimised window may report a size of 0; at least 1 keeps the storage valid and the aspect
    // ratio in finish() free of a division by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != width_ || height != height_) {
        release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        if (samples_ > 0) {
            glGenRenderbuffers(1, &msColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
            glGenRenderbuffers(1, &msDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                             height);
            glGenFramebuffers(1, &msFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msColor_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth_);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                // No multisampling after all: draw straight into the texture.
                glDeleteFramebuffers(1, &msFbo_);
                msFbo_ = 0;
                // Also keeps later changes of size from trying multisampling again.
                samples_ = 0;
            }
        }
        // The texture's framebuffer needs depth just when the scene is drawn straight into it; as
        // the target of a resolve it takes colour alone.
        if (!msFbo_) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : fbo_);
    // glClear obeys the scissor box and the depth mask, so a setting left by an earlier pass would
    // leave part of the old picture or the old depth in place.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(r, g, b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Needs a begin() before it, for the texture and the size. x and glY give the lower left corner in
// the target, as glViewport counts. Depth test and blending are left off and the target bound, so
// what is drawn next sets its own state.
void PostPass::finish(GLuint target, int x, int glY, int width, int height, const PostLook& look) {
    if (msFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        // Resolves the samples into the texture the shader reads. Source and destination
        // rectangles are the same size, as a multisample resolve requires. Depth is not copied, so
        // the scene's depth is not available in the target.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(x, glY, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(uScene_, 0);
    // The fourth value is the scene's width over its height, 0.5625 for 1080 by 1920.
    glUniform4f(uPost_, look.vignette, look.grain, look.saturation,
                static_cast<float>(width_) / static_cast<float>(height_));
    glUniform3fv(uLift_, 1, look.lift);
    glUniform3fv(uGain_, 1, look.gain);
    glBindVertexArray(quadVao_);
    gl::drawTriangles(0, 6);
    glBindVertexArray(0);
}

}  // namespace se
