#pragma once
// The 3D part of a frame: every live object with a primitive, in its material, lit by the
// scene's ambient intensity and by the live lights (a light switched off by hiding its object
// stops lighting at once), seen through the live camera as the world conventions say.

#include <glm/glm.hpp>

#include "engine/render/gl.h"
#include "engine/render/meshes.h"
#include "engine/render/texture_cache.h"
#include "engine/runtime/runtime.h"

namespace se {

// The live camera on the portrait reference screen: left-handed, +z forward, so the projection
// is a left-handed one (depth in normalised device coordinates from -1 near to 1 far).
glm::mat4 projection(const ViewCamera& cam);
glm::mat4 viewProjection(const ViewCamera& cam);

class ScenePass {
  public:
    static constexpr int kMaxLights = 8;
    // The share of the material's colour that an ambient intensity of 1 shows; the brightness
    // panel's levels (0.5 to 3.2) then run from very dark to bright.
    static constexpr float kAmbientPerIntensity = 0.25f;

    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool init(std::string* error);
    void draw(const Runtime& rt, TextureCache& tex);

  private:
    struct Light {
        glm::vec4 pos, dir, color;
    };
    std::vector<Light> gatherLights(const Runtime& rt, glm::vec3 eye) const;

    MeshLibrary meshes_;
    GLuint program_ = 0;
    GLint uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uColor_ = -1, uEmissive_ = -1,
          uAmbient_ = -1, uEye_ = -1, uLightCount_ = -1, uLightPos_ = -1, uLightDir_ = -1,
          uLightColor_ = -1, uTexture_ = -1, uLabel_ = -1, uLabelRect_ = -1, uLabelColor_ = -1;
};

}  // namespace se
