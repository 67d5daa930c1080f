/*
 * Renders depth as lights see it into square textures for a surface shader to compare against.
 * init builds the depth program and a texture with its framebuffer for each map, and must succeed
 * before update; both need the GL context current. update takes world-to-clip matrices such as the
 * two view functions build, hashes each light with its casters, and redraws a map only when that
 * hash differs from the one kept in drawnFor.
 */
#include "engine/render/shadow_maps.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/hash_bytes.h"
#include "engine/render/scene_shaders.h"

namespace se {

namespace {

// lookAt breaks down when up is parallel to the view direction, so a unit direction within about
// 18 degrees of vertical takes z as up.
glm::vec3 upFor(glm::vec3 dir) {
    return std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
}

}  // namespace

glm::mat4 directionalShadowView(glm::vec3 dir, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal gives a sphere around the box, which fits whichever way the unit `dir`
    // points. A 6 x 8 x 0 box gives 5 + 0.5 = 5.5: seen from 11 away, the sphere lies between 5.5
    // and 16.5, inside the planes at 2.75 and 19.25.
    const float radius = glm::length(hi - lo) * 0.5f + 0.5f;
    const glm::mat4 view = glm::lookAtLH(centre - dir * (radius * 2), centre, upFor(dir));
    return glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

glm::mat4 spotShadowView(glm::vec3 pos, glm::vec3 dir, float coneDegrees, float range) {
    const glm::mat4 view = glm::lookAtLH(pos, pos + dir, upFor(dir));
    // A 60 degree cone is drawn with 70, which keeps its rim off the map's border; the upper limit
    // stays short of 180, where a perspective fails. The far plane is at least 0.2, beyond the
    // near one at 0.1.
    const float fov = std::clamp(coneDegrees + 10, 10.0f, 170.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), 1.0f, 0.1f, std::max(range, 0.2f)) * view;
}

ShadowMaps::~ShadowMaps() {
    for (auto& m : maps_) {
        if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
        if (m.texture) glDeleteTextures(1, &m.texture);
    }
    if (program_) glDeleteProgram(program_);
}

bool ShadowMaps::init(std::string* error) {
    program_ = gl::buildProgram(shaders::kDepthVertex, shaders::kDepthFragment, error);
    if (!program_) return false;
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    for (auto& m : maps_) {
        glGenTextures(1, &m.texture);
        glBindTexture(GL_TEXTURE_2D, m.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a shadow sampler gets the outcome of the depth test, and linear
        // filtering blends outcomes rather than depths.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &m.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "the shadow map's framebuffer is incomplete";
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            return false;
        }
        // Until a light is given, nothing is in shadow.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

void ShadowMaps::update(const std::array<ShadowLight, kMaps>& lights,
                        const std::array<std::vector<ShadowCaster>, kMaps>& casters) {
    lights_ = lights;
    GLint previous = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    bool drew = false;
    for (std::size_t k = 0; k < maps_.size(); ++k) {
        // A slot without a light keeps its old depth and key.
        if (lights[k].light < 0) continue;
        std::uint64_t key =
            hashBytes(kHashStart, glm::value_ptr(lights[k].viewProj), sizeof(float) * 16);
        for (const auto& c : casters[k]) {
            const GLuint vao = c.mesh->vao();
            key = hashBytes(key, &vao, sizeof vao);
            key = hashBytes(key, &c.range, sizeof c.range);
            key = hashBytes(key, glm::value_ptr(c.model), sizeof(float) * 16);
        }
        if (key == maps_[k].drawnFor) continue;
        maps_[k].drawnFor = key;
        // Set once, before the first map that has to be redrawn. glClear obeys the scissor and the
        // depth mask too, so both matter before the clear below. The polygon offset pushes stored
        // depths away from the light, so that lit surfaces do not shadow themselves.
        if (!drew) {
            glUseProgram(program_);
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.0f);
            glViewport(0, 0, kSize, kSize);
            drew = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, maps_[k].fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(lights[k].viewProj));
        for (const auto& c : casters[k]) {
            glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(c.model));
            c.mesh->draw(c.range);
        }
        ++redraws_;
    }
    // The program, blending, scissor and depth settings stay as this pass set them; later drawing
    // has to choose its own.
    if (drew) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
}

}  // namespace se
