#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace se {

namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position; w: 0 point, 1 spot, 2 directional
uniform vec4 uLightDir[8];    // xyz the direction it shines; w cosine of half the cone
uniform vec4 uLightColor[8];  // rgb colour times intensity; w range
uniform sampler2D uTexture;
uniform sampler2D uLabel;
uniform vec4 uLabelRect;      // where the label sits in the face's uv square: offset, size
uniform vec4 uLabelColor;     // alpha 0: no label
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Surfaces are seen from both sides; light the side that faces the eye.
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLabelColor.a > 0.0) {
        vec2 luv = (vUv - uLabelRect.xy) / uLabelRect.zw;
        if (luv.x >= 0.0 && luv.y >= 0.0 && luv.x <= 1.0 && luv.y <= 1.0) {
            float a = texture(uLabel, luv).a * uLabelColor.a;
            base.rgb = mix(base.rgb, uLabelColor.rgb, a);
        }
    }
    // Tops a little brighter than sides, so boxes read as boxes under ambient light alone.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w > 1.5) {
            l = -uLightDir[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = max(uLightColor[i].w, 1e-3);
            float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
            att = f * f;
            if (uLightPos[i].w > 0.5) {
                float c = dot(-l, uLightDir[i].xyz);
                att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), c);
            }
        }
        light += uLightColor[i].rgb * att * max(dot(n, l), 0.0);
    }
    fragColor = vec4(base.rgb * light + uEmissive, base.a);
}
)";

const content::SpriteDef* spriteNamed(const content::SceneDef& def, const std::string& name) {
    for (const auto& s : def.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

glm::mat4 projection(const ViewCamera& cam) {
    return glm::perspectiveLH_NO(glm::radians(cam.fovDegrees), cam.width / cam.height,
                                 cam.nearPlane, cam.farPlane);
}

glm::mat4 viewProjection(const ViewCamera& cam) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1), cam.position) * glm::mat4_cast(cam.rotation);
    return projection(cam) * glm::inverse(world);
}

ScenePass::~ScenePass() {
    if (program_) glDeleteProgram(program_);
}

bool ScenePass::init(std::string* error) {
    program_ = gl::buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
    uModel_ = u("uModel");
    uViewProj_ = u("uViewProj");
    uNormalMat_ = u("uNormalMat");
    uColor_ = u("uColor");
    uEmissive_ = u("uEmissive");
    uAmbient_ = u("uAmbient");
    uEye_ = u("uEye");
    uLightCount_ = u("uLightCount");
    uLightPos_ = u("uLightPos");
    uLightDir_ = u("uLightDir");
    uLightColor_ = u("uLightColor");
    uTexture_ = u("uTexture");
    uLabel_ = u("uLabel");
    uLabelRect_ = u("uLabelRect");
    uLabelColor_ = u("uLabelColor");
    meshes_.upload();
    return true;
}

std::vector<ScenePass::Light> ScenePass::gatherLights(const Runtime& rt, glm::vec3 eye) const {
    std::vector<std::pair<float, Light>> found;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !d->light || !rt.live(id)) continue;
        const glm::mat4 m = rt.worldMatrix(id);
        const glm::vec3 p(m[3]);
        const glm::vec3 dir = glm::normalize(glm::vec3(m * glm::vec4(0, 0, 1, 0)));
        const auto& l = *d->light;
        const float kind = l.kind == content::LightKind::Point  ? 0.0f
                           : l.kind == content::LightKind::Spot ? 1.0f
                                                                : 2.0f;
        Light g{glm::vec4(p, kind), glm::vec4(dir, std::cos(glm::radians(l.spotAngle / 2))),
                glm::vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                          l.range)};
        // With more lights than the shader takes, the ones nearest the eye matter most.
        const float distance = kind > 1.5f ? 0.0f : glm::length(p - eye) - l.range;
        found.emplace_back(distance, g);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Light> out;
    for (std::size_t i = 0; i < found.size() && i < kMaxLights; ++i) out.push_back(found[i].second);
    return out;
}

void ScenePass::draw(const Runtime& rt, TextureCache& tex) {
    if (!rt.activeCamera().valid()) return;
    const ViewCamera cam = rt.viewCamera();
    const glm::mat4 vp = viewProjection(cam);
    const auto& def = rt.def();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(vp));
    const float ambient = rt.ambientIntensity() * kAmbientPerIntensity;
    glUniform3f(uAmbient_, ambient, ambient, ambient);
    glUniform3f(uEye_, cam.position.x, cam.position.y, cam.position.z);
    const auto lights = gatherLights(rt, cam.position);
    glUniform1i(uLightCount_, static_cast<GLint>(lights.size()));
    if (!lights.empty()) {
        std::vector<glm::vec4> pos, dir, col;
        for (const auto& l : lights) {
            pos.push_back(l.pos);
            dir.push_back(l.dir);
            col.push_back(l.color);
        }
        const auto n = static_cast<GLsizei>(lights.size());
        glUniform4fv(uLightPos_, n, glm::value_ptr(pos[0]));
        glUniform4fv(uLightDir_, n, glm::value_ptr(dir[0]));
        glUniform4fv(uLightColor_, n, glm::value_ptr(col[0]));
    }
    glUniform1i(uTexture_, 0);
    glUniform1i(uLabel_, 1);

    struct Item {
        ObjectId id;
        glm::mat4 model;
        Color color;
        float distance;
    };
    std::vector<Item> opaque, clear;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const MaterialId m = rt.material(id);
        const Color c = m.index < def.materials.size() ? def.materials[m.index].color
                                                       : Color{0.7f, 0.7f, 0.7f, 1};
        const glm::mat4 model = rt.worldMatrix(id);
        Item it{id, model, c, glm::length(glm::vec3(model[3]) - cam.position)};
        (c.a < 0.999f ? clear : opaque).push_back(it);
    }
    // See-through surfaces go last, farthest first, over what stands behind them.
    std::sort(clear.begin(), clear.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    auto drawItem = [&](const Item& it) {
        const content::ObjectDef* d = rt.defOf(it.id);
        const MaterialId m = rt.material(it.id);
        const content::MaterialDef* mat =
            m.index < def.materials.size() ? &def.materials[m.index] : nullptr;
        Color color = it.color;
        Texture surface = tex.white();
        std::string label = mat ? mat->label : std::string{};
        if (mat && !mat->texture.empty())
            if (const content::SpriteDef* s = spriteNamed(def, mat->texture)) {
                if (!s->file.empty()) surface = tex.image(s->file);
                if (!surface.valid()) surface = tex.white();
                color = {color.r * s->color.r, color.g * s->color.g, color.b * s->color.b,
                         color.a * s->color.a};
                if (label.empty()) label = s->label;
            }
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(it.model));
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, glm::value_ptr(normalMat));
        glUniform4f(uColor_, color.r, color.g, color.b, color.a);
        const Color e = mat ? mat->emissive : Color{0, 0, 0, 1};
        glUniform3f(uEmissive_, e.r, e.g, e.b);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, surface.id);
        Texture labelTex = label.empty() ? Texture{} : tex.text(label, 96, 0, TextAlign::Center);
        if (labelTex.valid()) {
            const float aspect =
                static_cast<float>(labelTex.width) / static_cast<float>(labelTex.height);
            const float w = aspect >= 1 ? 0.8f : 0.8f * aspect,
                        h = aspect >= 1 ? 0.8f / aspect : 0.8f;
            glUniform4f(uLabelRect_, 0.5f - w / 2, 0.5f - h / 2, w, h);
            const float ink = luminance(color) > 0.45f ? 0.05f : 0.95f;
            glUniform4f(uLabelColor_, ink, ink, ink, 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, labelTex.id);
            glActiveTexture(GL_TEXTURE0);
        } else {
            glUniform4f(uLabelColor_, 0, 0, 0, 0);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, tex.white().id);
            glActiveTexture(GL_TEXTURE0);
        }
        const int count = meshes_.bind(d->mesh);
        glDrawArrays(GL_TRIANGLES, 0, count);
    };
    glDisable(GL_BLEND);
    for (const Item& it : opaque) drawItem(it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : clear) drawItem(it);
    glBindVertexArray(0);

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace se
