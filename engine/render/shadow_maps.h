#pragma once
// Depth maps for up to two lights (the moon and the strongest live spot lamp): drawn from the
// light, then compared with filtered edges when the surfaces are lit. A map is drawn again only
// when its light or something that casts into it moved; the camera moving alone does not.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl.h"
#include "engine/render/gpu_mesh.h"

namespace se {

struct ShadowCaster {
    const GpuMesh* mesh = nullptr;
    glm::mat4 model{1};
    DrawRange range;  // of the mesh's triangles
};

struct ShadowLight {
    int light = -1;         // index into the lights handed to the surface shader
    glm::mat4 viewProj{1};  // world to the light's clip space
};

class ShadowMaps {
  public:
    static constexpr int kMaps = 2;
    static constexpr int kSize = 1024;

    ShadowMaps() = default;
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    bool init(std::string* error);
    // Draws the maps whose light or casters changed since they were last drawn.
    void update(const std::array<ShadowLight, kMaps>& lights,
                const std::array<std::vector<ShadowCaster>, kMaps>& casters);
    GLuint texture(int map) const { return maps_[static_cast<std::size_t>(map)].texture; }
    const std::array<ShadowLight, kMaps>& lights() const { return lights_; }
    // How many maps were drawn in all, for tests and benchmarks.
    long redraws() const { return redraws_; }

  private:
    struct Map {
        GLuint texture = 0, fbo = 0;
        std::uint64_t drawnFor = 0;
    };
    std::array<Map, kMaps> maps_{};
    std::array<ShadowLight, kMaps> lights_{};
    GLuint program_ = 0;
    GLint uModel_ = -1, uViewProj_ = -1;
    long redraws_ = 0;
};

// A directional light's view over the box [lo, hi], looking along `dir`.
glm::mat4 directionalShadowView(glm::vec3 dir, glm::vec3 lo, glm::vec3 hi);
// A spot lamp's view: its cone from `pos` along `dir`, out to its range.
glm::mat4 spotShadowView(glm::vec3 pos, glm::vec3 dir, float coneDegrees, float range);

}  // namespace se
