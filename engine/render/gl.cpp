/*
 * Wraps the GL calls for building shader programs, making textures and drawing triangles. A
 * program is built by compiling both stages and then linking them, and each failing step frees
 * what was made before it and returns 0. The two draw calls add to one process-wide tally, which
 * grows until a caller resets it through the reference drawCounts() returns.
 */
#include "engine/render/gl.h"

#include <vector>

namespace se::gl {

namespace {

GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing zero. With no log it is 0, and the single zeroed
    // char still gives an empty string to append.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error)
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint buildProgram(const char* vs, const char* fs, std::string* error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // The vertex shader compiled but will never be attached, so it has to be freed here.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes when the program does, so this is
    // right whether or not the link succeeded.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return 0;
}

GLuint makeTexture(int width, int height, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    // The new texture stays bound to the active unit on return, replacing what was bound there.
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One level of fixed size: given a plain glTexImage2D, the driver may set aside room for a
    // whole chain of mipmaps that the linear filter below never reads.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace se::gl

namespace se::gl {

DrawCounts& drawCounts() {
    static DrawCounts counts;
    return counts;
}

void drawTriangles(GLint first, GLsizei vertexCount) {
    glDrawArrays(GL_TRIANGLES, first, vertexCount);
    DrawCounts& c = drawCounts();
    ++c.draws;
    c.triangles += vertexCount / 3;
}

void drawIndexedTriangles(GLsizei indexCount, GLsizei firstIndex) {
    // With a vertex array's index buffer bound, the pointer argument is an offset in bytes:
    // firstIndex 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * 4));
    DrawCounts& c = drawCounts();
    ++c.draws;
    c.triangles += indexCount / 3;
}

}  // namespace se::gl
