/*
 * Holds the GLSL text of three programs, each a vertex and a fragment stage; whatever passes
 * between the two must match in name and type or the program does not link. The surface stages
 * build a base colour from sprite, pattern and label, dim the ambient light in corners and near
 * furniture, add the lights with their shadows, then apply fog, exposure and the filmic curve.
 * They sample maps the depth stages must have drawn beforehand, and the post stages grade the
 * encoded picture afterwards. The light and pane arrays hold eight entries, as
 * ScenePass::kMaxLights and kMaxPanes do, so these sizes have to change together.
 */
#include "engine/render/scene_shaders.h"

namespace se::shaders {

// The version directive must open the string, since GLSL ES accepts it only on the first line.
// Normals get their own matrix because a model matrix that scales unevenly would tilt them: with x
// doubled, a slope whose normal points along (1, 1, 0) should end up facing (0.5, 1, 0), while
// uModel would give (2, 1, 0). The result may have any length, as the fragment stage normalises it
// after interpolation. The world position is taken without dividing by w, so uModel has to be
// affine; patterns, lights, shadow lookups, crease and fog are all computed from that position.
const char* const kSurfaceVertex = R"(#version 300 es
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

// Lighting happens in linear light: colours are decoded from sRGB, lit, exposed, put through a
// filmic curve and encoded to sRGB again, so the 8-bit target holds the finished picture and no
// float target is needed.
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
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
uniform vec4 uLightColor[8];  // rgb linear colour times intensity; w range
uniform sampler2D uTexture;
uniform sampler2D uLabel;
uniform vec4 uLabelRect;      // where the label sits in the face's uv square: offset, size
uniform vec4 uLabelColor;     // alpha 0: no label
uniform sampler2D uPattern;   // rgb the surface's colour (sRGB), a its relief
uniform vec4 uPatternInfo;    // x 1 when patterned, y metres per repeat, z relief, w texel size
uniform vec2 uGloss;          // x roughness, y reflectance straight on
uniform sampler2DShadow uShadow0;
uniform sampler2DShadow uShadow1;
uniform mat4 uShadowMat0;
uniform mat4 uShadowMat1;
uniform ivec2 uShadowLight;   // which light each map belongs to, -1 none
uniform float uShadowTexel;
uniform vec3 uRoomMin;
uniform vec3 uRoomMax;
uniform float uCrease;        // 0 no crease occlusion (no room known)
uniform int uContactCount;    // the furniture standing on the floor in view
uniform vec4 uContactLo[16];
uniform vec4 uContactHi[16];
uniform vec4 uFog;            // rgb linear colour, w metres at which half is hidden
uniform float uExposure;
uniform int uPaneCount;       // the windows the moon shines in through
uniform vec4 uPaneCentre[8];
uniform vec4 uPaneU[8];       // the two half-sides of each pane
uniform vec4 uPaneV[8];
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(max(c, 0.0), vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
// A fitted filmic curve: a soft toe, a long shoulder, white at about 10.
vec3 filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float shadowOf(sampler2DShadow map, mat4 m, vec3 p) {
    vec4 c = m * vec4(p, 1.0);
    vec3 q = c.xyz / c.w * 0.5 + 0.5;
    if (q.z >= 1.0 || q.x <= 0.0 || q.y <= 0.0 || q.x >= 1.0 || q.y >= 1.0) return 1.0;
    // Four bilinear compares around the point: sixteen depth samples, soft edges.
    float t = uShadowTexel * 1.25;
    float s = texture(map, vec3(q.xy + vec2(-t, -t), q.z));
    s += texture(map, vec3(q.xy + vec2(t, -t), q.z));
    s += texture(map, vec3(q.xy + vec2(-t, t), q.z));
    s += texture(map, vec3(q.xy + vec2(t, t), q.z));
    return s * 0.25;
}

// How much of the moon reaches p through the windows (window_panes.cpp does the same on the CPU):
// the walls let none through, so each pane throws its own shape into the room, soft at the edges
// and softer the farther it falls from the pane.
float throughPanes(vec3 p, vec3 l) {
    float lit = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= uPaneCount) break;
        vec3 c = uPaneCentre[i].xyz, u = uPaneU[i].xyz, w = uPaneV[i].xyz;
        vec3 n = cross(u, w);
        float facing = dot(l, n);
        if (abs(facing) < 1e-6) continue;
        float t = dot(c - p, n) / facing;
        if (t < -0.05) continue;
        vec3 q = p + l * max(t, 0.0) - c;
        float lu = length(u), lv = length(w);
        float su = abs(dot(q, u)) / lu, sv = abs(dot(q, w)) / lv;
        float e = 0.02 + 0.015 * max(t, 0.0);
        lit = max(lit, (1.0 - smoothstep(lu - e, lu + e, su)) * (1.0 - smoothstep(lv - e, lv + e, sv)));
    }
    return lit;
}

// How much of the night's ambient light reaches a surface: the rest of the picture's light comes
// from the lamps and the moon, so their pools and patches stand out of the shade instead of
// sitting on an even wash (the light meter scales it alike, light_meter.cpp).
const float kAmbientShare = 0.6;

// A lamp hangs in a shade that is open below: what lies under it gets all its light, the walls
// beside it less and the ceiling above it little, so each lamp leaves a pool on the floor
// (light_meter.cpp does the same). `up` is how far the lamp stands above the point, as the
// vertical part of the unit direction to it.
float shaded(float up) { return mix(0.3, 1.0, smoothstep(-0.25, 0.5, up)); }

// A cheap value noise of world space: the same everywhere the surface is drawn, frame after frame.
float hash3(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise3(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash3(i), hash3(i + vec3(1, 0, 0)), f.x),
                   mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), f.x),
                   mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// An old school's surfaces are not even: broad patches where the paint has faded or the damp came
// through, and grime gathered at the foot of the walls where mops and shoes reach. Only the
// patterned surfaces (walls, floors, ceilings, furniture) wear; drawings and plain colours stay.
float wear(vec3 p, vec3 n) {
    float patches = noise3(p * 0.45) * 0.65 + noise3(p * 1.7 + 7.0) * 0.35;
    float stain = smoothstep(0.45, 0.85, patches);
    float foot = (1.0 - abs(n.y)) * (1.0 - smoothstep(0.0, 1.2, p.y - uRoomMin.y)) * uCrease;
    return (1.0 - 0.22 * stain) * (1.0 - 0.3 * foot) * (0.96 + 0.08 * noise3(p * 5.0));
}

// Room corners get less light: the distance to the room's planes stands in for how much of the
// room a point sees, so a wall darkens toward the floor and the ceiling and into each corner.
// (light_meter.cpp reads the crease and the contact shade with the same numbers.)
float crease(vec3 p, vec3 n) {
    if (uCrease <= 0.0) return 1.0;
    vec3 d = min(p - uRoomMin, uRoomMax - p);
    vec3 across = 1.0 - abs(n);
    vec3 f = 0.22 + 0.78 * smoothstep(vec3(0.0), vec3(2.5), max(d, 0.0));
    vec3 ao = mix(vec3(1.0), f, across * uCrease);
    return ao.x * ao.y * ao.z;
}

// The foot of the furniture: what lies close to a piece's box and faces into it (the floor under
// a desk, the floor in front of a locker) sees less of the room. The piece's own faces look out
// of its box and are left as they are.
float contact(vec3 p, vec3 n) {
    float ao = 1.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= uContactCount) break;
        vec3 c = (uContactLo[i].xyz + uContactHi[i].xyz) * 0.5;
        vec3 h = (uContactHi[i].xyz - uContactLo[i].xyz) * 0.5;
        vec3 q = abs(p - c) - h;
        float d = length(max(q, 0.0)) + min(max(q.x, max(q.y, q.z)), 0.0);
        float reach = 0.25 + 0.5 * min(h.x, h.z);
        vec3 toC = c - p;
        float facing = max(dot(n, toC), 0.0) / max(length(toC), 1e-4);
        ao *= 1.0 - 0.88 * (1.0 - smoothstep(0.0, reach, d)) * facing;
    }
    return ao;
}

void main() {
    vec3 g = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    // Surfaces are seen from both sides; light the side that faces the eye.
    if (dot(g, v) < 0.0) g = -g;
    vec3 n = g;
    vec4 base = uColor * texture(uTexture, vUv);
    if (uPatternInfo.x > 0.5) {
        // Patterns are laid in world space along the face's main axis, so a long wall and a short
        // one show planks and tiles of the same size.
        vec3 a = abs(g);
        vec3 tu, tv;
        vec2 w;
        if (a.y >= a.x && a.y >= a.z) { w = vWorld.xz; tu = vec3(1, 0, 0); tv = vec3(0, 0, 1); }
        else if (a.x >= a.z) { w = vWorld.zy; tu = vec3(0, 0, 1); tv = vec3(0, 1, 0); }
        else { w = vWorld.xy; tu = vec3(1, 0, 0); tv = vec3(0, 1, 0); }
        vec2 uv = w / uPatternInfo.y;
        vec4 p = texture(uPattern, uv);
        base.rgb = p.rgb;
        if (uPatternInfo.z > 0.0) {
            float e = uPatternInfo.w;
            float hu = texture(uPattern, uv + vec2(e, 0.0)).a - p.a;
            float hv = texture(uPattern, uv + vec2(0.0, e)).a - p.a;
            n = normalize(n - uPatternInfo.z * 6.0 * (hu * tu + hv * tv));
        }
    }
    if (uLabelColor.a > 0.0) {
        vec2 luv = (vUv - uLabelRect.xy) / uLabelRect.zw;
        if (luv.x >= 0.0 && luv.y >= 0.0 && luv.x <= 1.0 && luv.y <= 1.0) {
            float a = texture(uLabel, luv).a * uLabelColor.a;
            base.rgb = mix(base.rgb, uLabelColor.rgb, a);
        }
    }
    vec3 albedo = toLinear(base.rgb);
    if (uPatternInfo.x > 0.5) albedo *= wear(vWorld, g);
    float rough = clamp(uGloss.x, 0.04, 1.0);
    float shininess = 2.0 / (rough * rough * rough * rough) - 2.0;
    float norm = (shininess + 8.0) / 25.13;
    // The night's light comes from below and beside more than from above (the moonlit floor
    // and the windows, not the sky): tops brighter than sides, ceilings dark, so boxes read as
    // boxes under ambient light alone and a room's ceiling stays in the dark.
    // Corners and the foot of the furniture lose most of the ambient light and some of the
    // lamps' (a lamp's light reaches under a desk only past its edge). The shade is the moon's,
    // cooler than the ambient's own tint, and the deeper it is the bluer.
    float occlusion = crease(vWorld, g) * contact(vWorld, g);
    float direct = mix(1.0, occlusion, 0.75);
    vec3 shadeTint = mix(vec3(0.66, 0.8, 1.22), vec3(0.88, 0.96, 1.08), occlusion);
    vec3 diffuse = kAmbientShare * uAmbient * shadeTint * (0.7 + 0.3 * n.y) * occlusion;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w > 1.5) {
            l = -uLightDir[i].xyz;
            att = throughPanes(vWorld, l);
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float r = max(uLightColor[i].w, 1e-3);
            float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
            att = f * f;
            if (uLightPos[i].w > 0.5) {
                float c = dot(-l, uLightDir[i].xyz);
                att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.35), c);
            } else {
                att *= shaded(l.y);
            }
        }
        float ndl = max(dot(n, l), 0.0) * max(sign(dot(g, l)), 0.0);
        if (ndl <= 0.0 || att <= 0.0) continue;
        if (i == uShadowLight.x) att *= shadowOf(uShadow0, uShadowMat0, vWorld + g * 0.03);
        if (i == uShadowLight.y) att *= shadowOf(uShadow1, uShadowMat1, vWorld + g * 0.03);
        vec3 radiance = uLightColor[i].rgb * att * direct;
        diffuse += radiance * ndl;
        vec3 h = normalize(l + v);
        float fresnel = uGloss.y + (1.0 - uGloss.y) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
        specular += radiance * ndl * fresnel * norm * pow(max(dot(n, h), 0.0), shininess);
    }
    vec3 lit = albedo * diffuse + specular + toLinear(uEmissive) * 1.6;
    float fog = 1.0 - exp2(-length(uEye - vWorld) / uFog.w);
    lit = mix(lit, uFog.rgb, fog);
    fragColor = vec4(toSrgb(filmic(lit * uExposure)), base.a);
}
)";

// Draws casters as a shadow map's light sees them, so uViewProj here is the light's matrix and
// must equal the uShadowMat0 or uShadowMat1 that the surface shader later uses with that map. With
// the default depth range, a point at normalised depth 0.2 is stored as 0.6, and shadowOf arrives
// at the same number through 0.2 * 0.5 + 0.5; changing the depth convention on one side alone
// would misplace the shadows. Position stays at location 0, as in the surface shader, so one
// vertex layout can feed both, and normals and texture coordinates are simply not read.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The depth that matters is written by the rasteriser from gl_Position, so this stage computes
// nothing, but a GLSL ES program cannot link without a fragment stage. The constant white only
// shows if a colour buffer is attached. No texture is sampled and nothing is discarded, so a
// see-through part of a sprite casts the same shadow as a solid one; cutting holes would need
// texture coordinates passed through from the depth vertex stage. The precision line is required
// because fragment shaders have no default precision for floats, and medium is plenty for a
// constant.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The corners come in as 0 to 1 and serve twice: unchanged as texture coordinates, and stretched
// to clip space, where 0 becomes -1, 0.5 becomes 0 and 1 becomes 1. Geometry given in -1 to 1
// would therefore miss part of the screen and sample outside the scene. Both spaces start at the
// bottom left, so the picture is not flipped. The fragment stage also measures the vignette from
// vUv: at an aspect of 0.5 a corner lies (0.25, 0.5) from the centre, length about 0.56, and loses
// about 0.67 of the vignette strength, while the middle of a side edge, at 0.25, loses nothing.
const char* const kPostVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos;
    gl_Position = vec4(aPos * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Vignette, grain and the night's grade: shadows pulled toward blue, lights kept warm, a little
// more contrast between them. The grain is the same every frame, so a still picture stays still.
const char* const kPostFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uPost;   // x vignette strength, y grain, z saturation, w aspect (width / height)
uniform vec3 uLift;   // added to the shadows
uniform vec3 uGain;   // multiplies the lights
out vec4 fragColor;
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, uPost.z);
    c = c * uGain + uLift * (1.0 - c);
    // A gentle S-curve: the shade a little deeper, the lamps' pools a little brighter.
    c = mix(c, c * c * (3.0 - 2.0 * c), 0.25);
    vec2 d = (vUv - 0.5) * vec2(uPost.w, 1.0);
    c *= 1.0 - uPost.x * smoothstep(0.25, 0.75, length(d));
    c += (hash(gl_FragCoord.xy) - 0.5) * uPost.y;
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace se::shaders
