#pragma once
// The GPU side of the materials' looks: each patterned material's tile, read from the tiles baked
// at build time or else generated when the renderer starts (same seed, same pixels), shared by
// every material of the same look, and the PNG textures the content names, both repeating and
// mipmapped.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/scene_def.h"
#include "engine/render/gl.h"

namespace se {

struct Surface {
    GLuint pattern = 0;  // 0: the material's flat colour
    float tile = 1, roughness = 0.8f, specular = 0.04f, bump = 0;
    float texel = 1.0f / 256;
    bool castsShadow = true;
    bool window = false;
};

class SurfaceLibrary {
  public:
    SurfaceLibrary() = default;
    ~SurfaceLibrary();
    SurfaceLibrary(const SurfaceLibrary&) = delete;
    SurfaceLibrary& operator=(const SurfaceLibrary&) = delete;

    // Needs a current context. A content image that cannot be read is reported in `notice` and
    // drawn as the flat colour; so are damaged baked tiles, which are then generated.
    void build(const content::SceneDef& def, std::string* notice);
    const Surface& of(std::size_t material) const;
    double buildMilliseconds() const { return buildMs_; }
    // Of the last build: the tiles read from the baked file and those generated.
    int tilesBaked() const { return baked_; }
    int tilesMade() const { return made_; }

  private:
    std::vector<Surface> surfaces_;
    std::map<std::string, GLuint> textures_;  // by look key or image file
    Surface fallback_;
    double buildMs_ = 0;
    int baked_ = 0, made_ = 0;
};

}  // namespace se
