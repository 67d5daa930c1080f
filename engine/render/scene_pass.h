#pragma once
// The 3D part of a frame: every live object with a primitive and the set dressing attached to
// live objects, in their materials, lit in linear light by the scene's ambient intensity, the
// live lights (a light switched off by hiding its object stops lighting at once) and the area's
// key light, shadowed by the moon and the strongest spot lamp, fogged with distance and exposed
// for the area, seen through the live camera as the world conventions say.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/area_look.h"
#include "engine/render/contact_shade.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/light_meter.h"
#include "engine/render/mesh_chunks.h"
#include "engine/render/meshes.h"
#include "engine/render/shadow_maps.h"
#include "engine/render/shaped_meshes.h"
#include "engine/render/surfaces.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_panes.h"
#include "engine/runtime/runtime.h"

namespace se {

// The live camera on the portrait reference screen: left-handed, +z forward, so the projection
// is a left-handed one (depth in normalised device coordinates from -1 near to 1 far).
glm::mat4 projection(const ViewCamera& cam);
glm::mat4 viewProjection(const ViewCamera& cam);

// Whether a sphere lies at least partly inside the clip volume of `viewProj`.
bool sphereInView(const glm::mat4& viewProj, glm::vec3 centre, float radius);

class ScenePass {
  public:
    static constexpr int kMaxLights = 8;
    static constexpr std::size_t kMaxPanes = 8;
    // The share of the material's colour that an ambient intensity of 1 shows; the brightness
    // panel's levels (0.5 to 3.2) then run from very dark to bright.
    static constexpr float kAmbientPerIntensity = 0.2f;

    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Generates the materials' surfaces and merges the set dressing; `notice` gets a line for
    // each content image that could not be read.
    bool init(const content::SceneDef& def, std::string* error, std::string* notice);
    void draw(const Runtime& rt, TextureCache& tex, const AreaLook& look);
    const SurfaceLibrary& surfaces() const { return surfaces_; }
    // The exposure the last frame was drawn with, after the light meter.
    float lastExposure() const { return lastExposure_; }
    const ShadowMaps& shadows() const { return shadows_; }

  private:
    struct Light {
        glm::vec4 pos, dir, color;
        float cone = 0, strength = 0;
    };
    struct Item {
        const GpuMesh* mesh = nullptr;
        const std::string* shape = nullptr;  // a figure's shape, drawn coarser where small
        glm::mat4 model{1};
        std::size_t material = 0;
        ObjectId id;                    // invalid for the dressing
        glm::vec3 lo{-0.5f}, hi{0.5f};  // the mesh's box in the object's space
        glm::vec3 centre{0};
        float radius = 0, distance = 0;
        const std::vector<WindowPane>* panes = nullptr;  // the dressing's window panes
        const std::vector<MeshChunk>* chunks = nullptr;  // the dressing's runs of triangles
        DrawRange range;                                 // what of the mesh is drawn
    };
    struct Batch {
        std::string attach;
        std::size_t material;
        GpuMesh mesh;
        glm::vec3 centre;
        float radius;
        std::vector<WindowPane> panes;
        std::vector<MeshChunk> chunks;
    };
    std::vector<Light> gatherLights(const Runtime& rt, glm::vec3 eye, const AreaLook& look) const;
    std::vector<Item> gatherItems(const Runtime& rt, const ViewCamera& cam) const;
    void drawShadows(const std::vector<Light>& lights, const std::vector<Item>& items,
                     const std::vector<WindowPane>& panes, const AreaLook& look, glm::vec3 eye);
    std::vector<WindowPane> gatherPanes(const std::vector<Item>& items, const AreaLook& look,
                                        glm::vec3 eye) const;
    void setLights(const std::vector<Light>& lights, const std::vector<WindowPane>& panes);
    // `shade`: the crease and the furniture's contact shade of this view, as the shader has them.
    float exposureFor(TextureCache& tex, const ViewCamera& cam, const std::vector<Light>& lights,
                      const std::vector<WindowPane>& panes, const std::vector<Item>& items,
                      const AreaLook& look, const MeterShade& shade) const;
    // How a material paints its surface: its colour times its sprite's, the sprite's picture
    // (white without one) and the label written on it.
    struct Painted {
        Color color;
        Texture picture;
        std::string label;
    };
    Painted paintedOf(TextureCache& tex, std::size_t material) const;
    void drawItem(TextureCache& tex, const Item& it);

    const content::SceneDef* def_ = nullptr;
    MeshLibrary meshes_;
    SurfaceLibrary surfaces_;
    ShadowMaps shadows_;
    std::vector<Batch> dressing_;
    ShapedMeshes shaped_;
    ContactShade contact_;
    float lastExposure_ = 1;
    GLuint program_ = 0;
    struct Uniforms;
    std::unique_ptr<Uniforms> u_;
};

}  // namespace se
