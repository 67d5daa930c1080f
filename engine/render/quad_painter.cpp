#include "engine/render/quad_painter.h"

namespace se {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;  // x, y, width, height in reference pixels
uniform float uDepth;
out vec2 vUv;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    gl_Position = vec4(p.x / 540.0 - 1.0, 1.0 - p.y / 960.0, uDepth, 1.0);
    vUv = aCorner;
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * uTint; }
)";

}  // namespace

QuadPainter::~QuadPainter() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool QuadPainter::init(std::string* error) {
    program_ = gl::buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    uRect_ = glGetUniformLocation(program_, "uRect");
    uDepth_ = glGetUniformLocation(program_, "uDepth");
    uTint_ = glGetUniformLocation(program_, "uTint");
    uTex_ = glGetUniformLocation(program_, "uTex");
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

void QuadPainter::draw(const Rect& r, const Texture& tex, Color c, float depth) {
    if (!tex.valid() || r.w <= 0 || r.h <= 0) return;
    glUseProgram(program_);
    glUniform4f(uRect_, r.x, r.y, r.w, r.h);
    glUniform1f(uDepth_, depth);
    glUniform4f(uTint_, c.r, c.g, c.b, c.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glUniform1i(uTex_, 0);
    glBindVertexArray(vao_);
    gl::drawTriangles(0, 6);
}

void QuadPainter::outline(const Rect& r, float t, Color c, TextureCache& tex) {
    fill({r.x, r.y, r.w, t}, c, tex);
    fill({r.x, r.y + r.h - t, r.w, t}, c, tex);
    fill({r.x, r.y + t, t, r.h - 2 * t}, c, tex);
    fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c, tex);
}

Rect QuadPainter::textRect(const Texture& t, float cx, float cy, float scale) const {
    const float w = static_cast<float>(t.width) * scale, h = static_cast<float>(t.height) * scale;
    return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace se
