#pragma once
// OpenGL ES 3.0 as the renderer uses it: only what WebGL 2 also offers (no geometry shaders, no
// buffer mapping tricks, no desktop-only formats), so a browser build can share the renderer.

#include <GLES3/gl3.h>

#include <string>

namespace se::gl {

// Compiles and links a program from GLSL ES 3.00 sources; 0 and a message on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

// A texture from RGBA8 pixels, rows top first, with linear filtering and clamped edges.
GLuint makeTexture(int width, int height, const void* rgba);

}  // namespace se::gl

namespace se::gl {

// What the frames drew since the counts were last reset: every pass counts (shadows, scene,
// post, UI), for the benchmarks' figures.
struct DrawCounts {
    long draws = 0;
    long triangles = 0;
};
DrawCounts& drawCounts();

// glDrawArrays of triangles, counted.
void drawTriangles(GLint first, GLsizei vertexCount);
// glDrawElements of triangles from the bound vertex array's 32-bit indices, from index
// `firstIndex` on, counted alike.
void drawIndexedTriangles(GLsizei indexCount, GLsizei firstIndex = 0);

}  // namespace se::gl
