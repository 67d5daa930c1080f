/*
 * Draws axis-aligned quads by stretching one unit square over a rectangle given in 1080 x 1920
 * reference pixels. One program tints a texture and the other shades a bordered panel with rounded
 * corners; both read the same vertex array. Outlines are built from fills, and fills are textured
 * draws of a white texture. init must succeed before anything is drawn. Blending, viewport,
 * scissor and depth test are not touched here, so the caller's settings apply to each quad.
 */
#include "engine/render/quad_painter.h"

#include <algorithm>

namespace se {

namespace {

// Halving the 1080 x 1920 screen gives the 540 and 960. Point (0, 0) lands on (-1, 1), the top
// left in clip space, and (1080, 1920) on (1, -1); y is flipped because GL counts upwards.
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

// The same quad, shaded by its distance to the edge of a rounded rectangle of its size.
const char* kRoundVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
out vec2 vAt;
void main() {
    vec2 p = uRect.xy + aCorner * uRect.zw;
    gl_Position = vec4(p.x / 540.0 - 1.0, 1.0 - p.y / 960.0, 0.0, 1.0);
    vAt = (aCorner - 0.5) * uRect.zw;
}
)";

// d is the signed distance to the rounded edge, negative inside. In a 200 x 60 panel of radius 30
// the centre has q = (-70, 0), so d = -30, its distance to the top edge. The border lies where d
// is between -thickness and 0. uRect stands in both stages, and GLSL ES wants equal precision
// there, hence highp.
const char* kRoundFragment = R"(#version 300 es
precision highp float;
in vec2 vAt;
uniform vec4 uRect;
uniform vec2 uShape;  // corner radius, border thickness
uniform vec4 uFill;
uniform vec4 uBorder;
out vec4 fragColor;
void main() {
    vec2 q = abs(vAt) - (uRect.zw * 0.5 - vec2(uShape.x));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uShape.x;
    // Smoothed over a pixel centred on each edge, so the panel covers as much as its rectangle
    // less the corners: a softening that ate into it would dim every button.
    float aa = max(fwidth(d), 0.001) * 0.5;
    float outer = 1.0 - smoothstep(-aa, aa, d);
    float inner = 1.0 - smoothstep(-uShape.y - aa, -uShape.y + aa, d);
    vec4 c = mix(uBorder, uFill, inner);
    fragColor = vec4(c.rgb, c.a * outer);
}
)";

}  // namespace

QuadPainter::~QuadPainter() {
    if (roundProgram_) glDeleteProgram(roundProgram_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// On failure the handles made so far stay in the members, and the destructor deletes whichever are
// not zero.
bool QuadPainter::init(std::string* error) {
    program_ = gl::buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    uRect_ = glGetUniformLocation(program_, "uRect");
    uDepth_ = glGetUniformLocation(program_, "uDepth");
    uTint_ = glGetUniformLocation(program_, "uTint");
    uTex_ = glGetUniformLocation(program_, "uTex");
    roundProgram_ = gl::buildProgram(kRoundVertex, kRoundFragment, error);
    if (!roundProgram_) return false;
    rRect_ = glGetUniformLocation(roundProgram_, "uRect");
    rShape_ = glGetUniformLocation(roundProgram_, "uShape");
    rFill_ = glGetUniformLocation(roundProgram_, "uFill");
    rBorder_ = glGetUniformLocation(roundProgram_, "uBorder");
    // Two triangles covering the unit square. Both vertex shaders read it at location 0, so one
    // vertex array serves both programs.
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

// The side strips start below the top one and stop above the bottom one, so a translucent colour
// is never laid twice at a corner. For a height of 50 and t = 2 they are 46 tall; when 2t reaches
// the height, draw skips them.
void QuadPainter::outline(const Rect& r, float t, Color c, TextureCache& tex) {
    fill({r.x, r.y, r.w, t}, c, tex);
    fill({r.x, r.y + r.h - t, r.w, t}, c, tex);
    fill({r.x, r.y + t, t, r.h - 2 * t}, c, tex);
    fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c, tex);
}

void QuadPainter::roundedPanel(const Rect& r, float radius, Color fill, float thickness,
                               Color border) {
    if (r.w <= 0 || r.h <= 0) return;
    // Above half the shorter side the corner arcs would overlap: a 200 x 60 panel asked for 50
    // gets 30. The size check before this keeps the upper limit from being negative.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    glUseProgram(roundProgram_);
    glUniform4f(rRect_, r.x, r.y, r.w, r.h);
    glUniform2f(rShape_, radius, thickness);
    glUniform4f(rFill_, fill.r, fill.g, fill.b, fill.a);
    glUniform4f(rBorder_, border.r, border.g, border.b, border.a);
    glBindVertexArray(vao_);
    gl::drawTriangles(0, 6);
}

Rect QuadPainter::textRect(const Texture& t, float cx, float cy, float scale) const {
    // A 200 x 50 image at scale 0.5 around (540, 960) gives {490, 947.5, 100, 25}.
    const float w = static_cast<float>(t.width) * scale, h = static_cast<float>(t.height) * scale;
    return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace se
