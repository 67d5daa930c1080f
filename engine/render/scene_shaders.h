#pragma once
// The GLSL ES 3.00 sources of the 3D passes: the lit surfaces, the depth of the shadow maps, and
// the one post pass over the finished scene. Only what WebGL 2 has as well.

namespace se::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;

}  // namespace se::shaders
