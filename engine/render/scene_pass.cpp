/*
 * Draws the 3D scene with one surface program, from lists rebuilt each frame. Live lights and
 * drawable items are gathered first, then the panes of the eye's room; from these come the shadow
 * maps and the metered exposure, and last the draw itself. Objects and the merged room dressing
 * share one item list, told apart by a valid id. Light kinds travel in pos.w, and shadow slots
 * name lights by their index, so the light list must keep its order between drawShadows and
 * setLights. init must succeed before draw.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/dressing.h"
#include "engine/render/light_meter.h"
#include "engine/render/pane_casters.h"
#include "engine/render/scene_shaders.h"

namespace se {

namespace {

// A linear search in which the first match wins. The pointer leads into def.sprites and is null
// when no sprite has the name.
const content::SpriteDef* spriteNamed(const content::SceneDef& def, const std::string& name) {
    for (const auto& s : def.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Rec. 709 weights, which add up to 1, so white gives 1. drawItem applies it to the colour as
// written, without linear().
float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Undoes a display gamma of 2.2, so that light can be added up: 0.5 becomes about 0.218, while 0
// and 1 stay as they are.
glm::vec3 linear(Color c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

// The moonlit night's ambient: a little blue.
constexpr glm::vec3 kAmbientTint{0.62f, 0.74f, 1.0f};
constexpr glm::vec3 kKeyLightColor{1.0f, 0.9f, 0.78f};
constexpr float kKeyLightRange = 16;
// Marks an item without a usable material. It must be tested before indexing def_->materials,
// where it would be far out of range.
constexpr std::size_t kNoMaterial = static_cast<std::size_t>(-1);
// What the light meter brings the picture to (linear luminance before the tone curve), and how
// far it may push the area's exposure either way.
constexpr float kMeterKey = 0.065f, kLeastGain = 0.08f, kMostGain = 2.8f;
constexpr float kLeastCaster = 0.2f;  // metres of bounding radius
// A figure's shadow: the texels of the map one cell of its grid may span before the filtered
// edge shows the coarser grid.
constexpr float kTexelsPerCell = 3;
// How many of a shadow map's texels across the light its filtered lookup reads around a point
// (four bilinear taps, 1.25 texels out, each reading one texel further), with a margin.
constexpr float kLookupTexels = 4;
// The runs of the merged dressing that the passes cull one by one: a few parts of a desk each.
constexpr int kChunkTriangles = 256;
// How far outside a room's box its windows may stand (the panes sit in the walls' thickness).
constexpr float kPaneMargin = 0.5f;
// Radius of the sphere around a unit primitive.
constexpr float kUnitRadius = 0.8661f;

}  // namespace

// init fills this by position, not by name: a new member needs its loc() call at the same place in
// that list, or every location after it shifts. As all are GLint, the compiler would not notice.
struct ScenePass::Uniforms {
    GLint model, viewProj, normalMat, color, emissive, ambient, eye, lightCount, lightPos, lightDir,
        lightColor, texture, label, labelRect, labelColor, pattern, patternInfo, gloss, shadow0,
        shadow1, shadowMat0, shadowMat1, shadowLight, shadowTexel, roomMin, roomMax, crease, fog,
        exposure, paneCount, paneCentre, paneU, paneV;
};

// Left-handed, with depth from -1 to 1 as GL expects. Only the ratio of width to height matters.
glm::mat4 projection(const ViewCamera& cam) {
    return glm::perspectiveLH_NO(glm::radians(cam.fovDegrees), cam.width / cam.height,
                                 cam.nearPlane, cam.farPlane);
}

glm::mat4 viewProjection(const ViewCamera& cam) {
    // Camera to world is a turn followed by a move, without scale; its inverse takes world points
    // into the camera's space.
    const glm::mat4 world =
        glm::translate(glm::mat4(1), cam.position) * glm::mat4_cast(cam.rotation);
    return projection(cam) * glm::inverse(world);
}

// Tests a sphere against the six clip planes, taken from the matrix rows; glm stores columns,
// hence the transpose. It may keep a sphere that is just outside a corner of the view, but does
// not drop one that reaches in. It serves the camera and the shadow views alike.
bool sphereInView(const glm::mat4& m, glm::vec3 c, float r) {
    const glm::mat4 t = glm::transpose(m);
    const glm::vec4 planes[] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        // The planes are not unit length, so the distance is divided by len before it is compared
        // with metres. A plane without a direction has no side to test and is passed over.
        if (len > 0 && (glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

ScenePass::ScenePass() = default;

ScenePass::~ScenePass() {
    if (program_) glDeleteProgram(program_);
}

bool ScenePass::init(const content::SceneDef& def, std::string* error, std::string* notice) {
    // Only the address is kept, so def has to outlive this pass.
    def_ = &def;
    program_ = gl::buildProgram(shaders::kSurfaceVertex, shaders::kSurfaceFragment, error);
    if (!program_ || !shadows_.init(error)) return false;
    // A uniform that the linker dropped gives -1, and GL ignores a value set at -1.
    auto loc = [&](const char* n) { return glGetUniformLocation(program_, n); };
    u_ = std::make_unique<Uniforms>(
        Uniforms{loc("uModel"),       loc("uViewProj"),   loc("uNormalMat"),   loc("uColor"),
                 loc("uEmissive"),    loc("uAmbient"),    loc("uEye"),         loc("uLightCount"),
                 loc("uLightPos"),    loc("uLightDir"),   loc("uLightColor"),  loc("uTexture"),
                 loc("uLabel"),       loc("uLabelRect"),  loc("uLabelColor"),  loc("uPattern"),
                 loc("uPatternInfo"), loc("uGloss"),      loc("uShadow0"),     loc("uShadow1"),
                 loc("uShadowMat0"),  loc("uShadowMat1"), loc("uShadowLight"), loc("uShadowTexel"),
                 loc("uRoomMin"),     loc("uRoomMax"),    loc("uCrease"),      loc("uFog"),
                 loc("uExposure"),    loc("uPaneCount"),  loc("uPaneCentre"),  loc("uPaneU"),
                 loc("uPaneV")});
    meshes_.upload();
    surfaces_.build(def, notice);
    std::vector<ContactBox> contacts;
    // buildDressing also fills contacts, which go to contact_ once the loop is done.
    for (auto& b : buildDressing(def, &contacts)) {
        const glm::vec3 centre = (b.lo + b.hi) * 0.5f;
        // Half the box's diagonal, so the sphere holds the whole box: one of 6 x 3 x 2 m has a
        // diagonal of 7 and a radius of 3.5.
        const float radius = glm::length(b.hi - b.lo) * 0.5f;
        dressing_.push_back({b.attach, b.material, GpuMesh(b.vertices), centre, radius,
                             std::move(b.panes), chunksOf(b.vertices, kChunkTriangles)});
    }
    shaped_.use(def);
    contact_.use(std::move(contacts));
    contact_.locate(program_);
    return true;
}

std::vector<ScenePass::Light> ScenePass::gatherLights(const Runtime& rt, glm::vec3 eye,
                                                      const AreaLook& look) const {
    std::vector<std::pair<float, Light>> found;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || !d->light || !rt.live(id)) continue;
        const glm::mat4 m = rt.worldMatrix(id);
        const glm::vec3 p(m[3]);
        // A light shines along its object's local +Z. Normalising removes the object's scale from
        // the direction.
        const glm::vec3 dir = glm::normalize(glm::vec3(m * glm::vec4(0, 0, 1, 0)));
        const auto& l = *d->light;
        const float kind = l.kind == content::LightKind::Point  ? 0.0f
                           : l.kind == content::LightKind::Spot ? 1.0f
                                                                : 2.0f;
        const glm::vec3 c = linear(l.color) * l.intensity;
        Light g{glm::vec4(p, kind), glm::vec4(dir, std::cos(glm::radians(l.spotAngle / 2))),
                glm::vec4(c, l.range), l.spotAngle, l.intensity};
        // With more lights than the shader takes, the ones nearest the eye matter most.
        const float distance = kind > 1.5f ? 0.0f : glm::length(p - eye) - l.range;
        // The key is the distance from the eye to the edge of the light's reach. A lamp 3 m away
        // with a range of 8 scores -5 and goes before a directional light at 0; one 10 m away
        // scores 2 and comes after it.
        found.emplace_back(distance, g);
    }
    // Stable, so lights with equal keys keep the runtime's order and do not swap places at the
    // cut-off from frame to frame.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Light> out;
    // One slot is held back for the key light, which is added after the cut and would otherwise
    // overflow the shader's arrays.
    const std::size_t room = look.keyLight > 0 ? kMaxLights - 1 : kMaxLights;
    for (std::size_t i = 0; i < found.size() && i < room; ++i) out.push_back(found[i].second);
    if (look.keyLight > 0) {
        // A soft light just above the eye, so what the player looks at is never lost in the dark.
        const glm::vec3 c = kKeyLightColor * look.keyLight;
        // Kind 0 makes it a point light, which drawShadows never picks, so it casts no shadow.
        out.push_back({glm::vec4(eye + glm::vec3(0, 0.4f, 0), 0), glm::vec4(0, 0, 1, 0),
                       glm::vec4(c, kKeyLightRange), 0, 0});
    }
    return out;
}

namespace {

// How many texels of a shadow map a sphere spans.
float texelsAcross(const glm::mat4& viewProj, glm::vec3 centre, float radius) {
    const auto ndc = [&](glm::vec3 p) {
        const glm::vec4 c = viewProj * glm::vec4(p, 1);
        // The floor on w avoids a division by zero for points in the plane of the light.
        return glm::vec2(c) / std::max(std::abs(c.w), 1e-6f);
    };
    const glm::vec2 mid = ndc(centre);
    float across = 0;
    // The sphere is stepped along each world axis and the largest shift on the map is kept, as the
    // light may look along any one of them.
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 step(0);
        step[axis] = radius;
        const glm::vec2 d = ndc(centre + step) - mid;
        across = std::max({across, std::abs(d.x), std::abs(d.y)});
    }
    // The map is 2 units wide in these coordinates, and the sphere's width is twice the shift, so
    // the twos cancel: a shift of 0.1 means a tenth of kSize.
    return across * static_cast<float>(ShadowMaps::kSize);
}

}  // namespace

// Lists what may be drawn, objects first and dressing after, without culling by the camera,
// because something out of view can still throw a shadow into it. Items point to meshes, shapes,
// chunks and panes owned elsewhere, so the list is good for this frame only.
std::vector<ScenePass::Item> ScenePass::gatherItems(const Runtime& rt,
                                                    const ViewCamera& cam) const {
    const float halfHeight = std::tan(glm::radians(cam.fovDegrees) * 0.5f);
    std::vector<Item> items;
    for (ObjectId id : rt.objects()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!d || d->mesh == content::Mesh::None || !rt.live(id)) continue;
        const GpuMesh* mesh = meshes_.get(d->mesh);
        float reach = kUnitRadius;
        Item it;
        // Flat primitives are meant flat, not as the unit box around them.
        if (d->mesh == content::Mesh::Plane) it.lo.y = it.hi.y = 0;
        if (d->mesh == content::Mesh::Quad) it.lo.z = it.hi.z = 0;
        it.model = rt.worldMatrix(id);
        it.centre = glm::vec3(it.model[3]);
        // The longest axis decides, so the sphere still encloses a mesh stretched unevenly: scales
        // of 1, 3 and 0.5 give 3, and a unit box then gets a radius of about 2.6.
        const float scale =
            std::max({glm::length(glm::vec3(it.model[0])), glm::length(glm::vec3(it.model[1])),
                      glm::length(glm::vec3(it.model[2]))});
        if (d->mesh == content::Mesh::Shape) {
            // A figure far from the fixed camera is drawn from fewer cells: its share of the
            // picture's height decides (each shadow map chooses its own, drawShadows).
            const float r = shaped_.get(d->shape).radius * scale;
            // The floor keeps the division below finite when the camera stands at the figure's
            // centre.
            const float distance = std::max(glm::length(it.centre - cam.position), 1e-3f);
            // Radius over half the view's height at that distance equals the diameter over the
            // full height. With a field of view of 60 degrees, a radius of 1 m at 10 m gives 1 /
            // 5.77, about 0.17 of the picture.
            const ShapedMeshes::Entry& shaped =
                shaped_.atScreenShare(d->shape, r / (distance * halfHeight));
            // Kept so that drawShadows can pick another grid of the same shape for each map.
            it.shape = &d->shape;
            mesh = &shaped.mesh;
            reach = shaped.radius;
            it.lo = shaped.lo;
            it.hi = shaped.hi;
        }
        if (!mesh) continue;
        const MaterialId m = rt.material(id);
        it.mesh = mesh;
        it.range = {0, mesh->count()};
        // An index past the end becomes kNoMaterial; paintedOf then paints the item plain grey.
        it.material = m.index < def_->materials.size() ? m.index : kNoMaterial;
        it.id = id;
        it.radius = reach * scale;
        items.push_back(it);
    }
    for (const Batch& b : dressing_) {
        // Dressing attached to an object shows only while that object is found and live; with no
        // name to attach to, it is listed every frame.
        if (!b.attach.empty()) {
            const ObjectId a = rt.find(b.attach);
            if (!a.valid() || !rt.live(a)) continue;
        }
        // The id is left unset, which is how later steps tell dressing from objects. The centre
        // comes straight from the batch, with no transform applied.
        Item it;
        it.mesh = &b.mesh;
        it.range = {0, b.mesh.count()};
        it.chunks = &b.chunks;
        it.material = b.material;
        it.centre = b.centre;
        it.radius = b.radius;
        it.panes = &b.panes;
        items.push_back(it);
    }
    return items;
}

// Fills two map slots: 0 for the first directional light, 1 for the strongest spot. Each caster is
// then tested against both views and may land in either, both or neither.
void ScenePass::drawShadows(const std::vector<Light>& lights, const std::vector<Item>& items,
                            const std::vector<WindowPane>& panes, const AreaLook& look,
                            glm::vec3 eye) {
    std::array<ShadowLight, ShadowMaps::kMaps> chosen{};
    // Outside every area the directional map covers a 30 m cube around the eye.
    glm::vec3 lo = eye - glm::vec3(15), hi = eye + glm::vec3(15);
    if (look.area) lo = toGlm(look.area->min), hi = toGlm(look.area->max);
    int spot = -1;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const Light& l = lights[static_cast<std::size_t>(i)];
        if (l.pos.w > 1.5f && chosen[0].light < 0) {
            chosen[0] = {i, directionalShadowView(glm::vec3(l.dir), lo, hi)};
        } else if (l.pos.w > 0.5f && l.pos.w < 1.5f &&
                   (spot < 0 || l.strength > lights[static_cast<std::size_t>(spot)].strength)) {
            // Only a stronger spot replaces the one held, so of two equal ones the earlier in the
            // list keeps the map.
            spot = i;
        }
    }
    if (spot >= 0) {
        const Light& l = lights[static_cast<std::size_t>(spot)];
        chosen[1] = {spot, spotShadowView(glm::vec3(l.pos), glm::vec3(l.dir), l.cone, l.color.w)};
    }
    // The moon lights only what it reaches through the panes: its map needs only the casters
    // near those rays, within the reach of the map's filtered lookup.
    glm::vec3 toMoon(0);
    float moonReach = 0;
    if (chosen[0].light >= 0) {
        toMoon = -glm::vec3(lights[static_cast<std::size_t>(chosen[0].light)].dir);
        const glm::mat4& m = chosen[0].viewProj;
        // The row's length is how many map units one metre covers, and a texel is 2 / kSize units.
        // If 20 m fill the map's width, the length is 0.1 and the reach is 80 / kSize metres,
        // which is four texels of 20 / kSize each.
        moonReach = kLookupTexels * 2 /
                    (static_cast<float>(ShadowMaps::kSize) *
                     glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])));
    }
    const float roomAcross = glm::length(hi - lo);
    std::array<std::vector<ShadowCaster>, ShadowMaps::kMaps> casters;
    for (const Item& it : items) {
        if (it.material == kNoMaterial) continue;
        const auto& mat = def_->materials[it.material];
        // See-through materials cast nothing, as a depth map could only record them as solid.
        if (mat.color.a < 0.999f || !surfaces_.of(it.material).castsShadow) continue;
        // A shadow smaller than a hand is lost in the filtered edges; it would only cost draws.
        if (it.radius < kLeastCaster) continue;
        for (std::size_t k = 0; k < casters.size(); ++k) {
            // In the light's view, and for the moon near a ray it sends in through a pane.
            const auto needed = [&](glm::vec3 centre, float radius) {
                return sphereInView(chosen[k].viewProj, centre, radius) &&
                       (k != 0 || mayShadowThroughPanes(panes, toMoon, centre, radius, moonReach,
                                                        roomAcross));
            };
            // A negative light index means the slot is empty. The whole item is tested first, so
            // the runs of a batch out of reach are never looked at.
            if (chosen[k].light < 0 || !needed(it.centre, it.radius)) continue;
            if (it.chunks) {
                // A room's merged dressing: only the runs of it this map needs.
                for (const DrawRange& r : keptRanges(*it.chunks, needed))
                    casters[k].push_back({it.mesh, it.model, r});
                // Goes on to the next map, not the next item: the same dressing may be needed in
                // both.
                continue;
            }
            if (!it.shape) {
                casters[k].push_back({it.mesh, it.model, it.range});
                continue;
            }
            // A figure's shadow needs no finer grid than the map's texels across it show.
            const GpuMesh& m = shaped_.forCells(
                *it.shape, texelsAcross(chosen[k].viewProj, it.centre, it.radius) / kTexelsPerCell);
            // Casters hold pointers, so the meshes must stay where they are until shadows_.update
            // has read them.
            casters[k].push_back({&m, it.model, {0, m.count()}});
        }
    }
    shadows_.update(chosen, casters);
}

std::vector<WindowPane> ScenePass::gatherPanes(const std::vector<Item>& items, const AreaLook& look,
                                               glm::vec3 eye) const {
    // Outside every room there are no walls to let the moon through.
    if (!look.area) return {};
    std::vector<WindowPane> panes;
    for (const Item& it : items) {
        if (it.material == kNoMaterial || !surfaces_.of(it.material).window) continue;
        // Merged dressing brings its list of panes, since its box says nothing of the single
        // windows. An object with a window material counts as one pane, its unit box placed by its
        // matrix.
        if (it.panes)
            panes.insert(panes.end(), it.panes->begin(), it.panes->end());
        else
            panes.push_back(paneOfBox(it.model, glm::vec3(-0.5f), glm::vec3(0.5f)));
    }
    // Cut to kMaxPanes, the number setLights then uploads.
    return panesOfRoom(panes, toGlm(look.area->min), toGlm(look.area->max), kPaneMargin, eye,
                       kMaxPanes);
}

// Turns what the camera sees into one exposure. Only objects with a material become metered
// surfaces; dressing is passed over. The metered luminance is then weighed against the key and the
// area's own exposure.
float ScenePass::exposureFor(TextureCache& tex, const ViewCamera& cam,
                             const std::vector<Light>& lights, const std::vector<WindowPane>& panes,
                             const std::vector<Item>& items, const AreaLook& look,
                             const MeterShade& shade) const {
    std::vector<MeterSurface> surfaces;
    const glm::mat4 vp = viewProjection(cam);
    for (const Item& it : items) {
        if (!it.id.valid() || it.material == kNoMaterial) continue;
        // Only what is in view can meet a ray (and only its pictures need loading).
        if (!sphereInView(vp, it.centre, it.radius)) continue;
        // A drawing counts as its mean colour (a blackboard's picture on a white material is
        // dark, not white); a see-through surface for what it adds over the darkness behind it.
        const Painted p = paintedOf(tex, it.material);
        const auto mean = tex.meanColour(p.picture);
        const auto& m = def_->materials[it.material];
        // Tint, mean picture colour and alpha multiply: a tint of 0.5 is 0.218 in linear light,
        // and with a mean of 0.5 and full alpha it counts as about 0.109.
        surfaces.push_back({it.model, it.lo, it.hi,
                            linear(p.color) * glm::vec3(mean[0], mean[1], mean[2]) * p.color.a,
                            linear(m.emissive) * 1.6f});
    }
    std::vector<MeterLight> meterLights;
    for (const Light& l : lights) meterLights.push_back({l.pos, l.dir, l.color});
    // Metered at the scene's starting light level, so the player's brightness setting still
    // brightens and darkens the picture.
    const glm::vec3 ambient = kAmbientTint * (def_->ambient * kAmbientPerIntensity);
    const float metered = meteredLuminance(cam, surfaces, meterLights, panes, ambient, 0, shade);
    return meteredExposure(metered, kMeterKey, look.exposure, kLeastGain, kMostGain);
}

// Expects program_ to be in use. The counts are sent even when they are 0, because uniforms keep
// their values and the last frame's lights or panes would otherwise still count.
void ScenePass::setLights(const std::vector<Light>& lights, const std::vector<WindowPane>& panes) {
    glUniform1i(u_->paneCount, static_cast<GLint>(panes.size()));
    // An empty vector has no first element to point at, so the arrays are sent only when there is
    // something in them.
    if (!panes.empty()) {
        std::vector<glm::vec4> centre, u, v;
        for (const auto& w : panes) {
            centre.emplace_back(w.centre, 0);
            u.emplace_back(w.u, 0);
            v.emplace_back(w.v, 0);
        }
        const auto n = static_cast<GLsizei>(panes.size());
        glUniform4fv(u_->paneCentre, n, glm::value_ptr(centre[0]));
        glUniform4fv(u_->paneU, n, glm::value_ptr(u[0]));
        glUniform4fv(u_->paneV, n, glm::value_ptr(v[0]));
    }
    glUniform1i(u_->lightCount, static_cast<GLint>(lights.size()));
    // The panes are already set above, so a scene without lights still gets its own pane count.
    if (lights.empty()) return;
    std::vector<glm::vec4> pos, dir, col;
    for (const auto& l : lights) {
        pos.push_back(l.pos);
        dir.push_back(l.dir);
        col.push_back(l.color);
    }
    const auto n = static_cast<GLsizei>(lights.size());
    glUniform4fv(u_->lightPos, n, glm::value_ptr(pos[0]));
    glUniform4fv(u_->lightDir, n, glm::value_ptr(dir[0]));
    glUniform4fv(u_->lightColor, n, glm::value_ptr(col[0]));
}

// Resolves a material into tint, picture and label, for both drawing and metering, so the two
// agree. Without a material it is light grey on white; a texture name that matches no sprite
// leaves the material's colour on white.
ScenePass::Painted ScenePass::paintedOf(TextureCache& tex, std::size_t material) const {
    const content::MaterialDef* mat =
        material == kNoMaterial ? nullptr : &def_->materials[material];
    Painted p{mat ? mat->color : Color{0.7f, 0.7f, 0.7f, 1}, tex.white(),
              mat ? mat->label : std::string{}};
    if (mat && !mat->texture.empty())
        if (const content::SpriteDef* s = spriteNamed(*def_, mat->texture)) {
            if (!s->file.empty()) p.picture = tex.sprite(*s);
            // A sprite without a usable image falls back to white, so its colour and label still
            // show.
            if (!p.picture.valid()) p.picture = tex.white();
            // Tints multiply: a material at 0.8 under a sprite at 0.5 gives 0.4.
            p.color = {p.color.r * s->color.r, p.color.g * s->color.g, p.color.b * s->color.b,
                       p.color.a * s->color.a};
            // The material's own label wins over the sprite's.
            if (p.label.empty()) p.label = s->label;
        }
    return p;
}

// Sets everything that differs between items, using texture units 0 to 2 only. Units 3 and 4 hold
// the shadow maps that draw bound once for all items.
void ScenePass::drawItem(TextureCache& tex, const Item& it) {
    const content::MaterialDef* mat =
        it.material == kNoMaterial ? nullptr : &def_->materials[it.material];
    const Painted painted = paintedOf(tex, it.material);
    const Color color = painted.color;
    const Texture surface = painted.picture;
    const std::string& label = painted.label;
    glUniformMatrix4fv(u_->model, 1, GL_FALSE, glm::value_ptr(it.model));
    // Normals need the inverse transpose to stay upright under uneven scale. Scaled by (2, 1, 1),
    // the slope (1, -1, 0) becomes (2, -1, 0), and its normal (1, 1, 0) becomes (0.5, 1, 0), still
    // at a right angle to it.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix3fv(u_->normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4f(u_->color, color.r, color.g, color.b, color.a);
    const Color e = mat ? mat->emissive : Color{0, 0, 0, 1};
    glUniform3f(u_->emissive, e.r, e.g, e.b);
    const Surface& sf = surfaces_.of(it.material);
    glUniform4f(u_->patternInfo, sf.pattern ? 1.0f : 0.0f, sf.tile, sf.bump, sf.texel);
    glUniform2f(u_->gloss, sf.roughness, sf.specular);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, sf.pattern ? sf.pattern : tex.white().id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, surface.id);
    Texture labelTex = label.empty() ? Texture{} : tex.text(label, 96, 0, TextAlign::Center);
    glActiveTexture(GL_TEXTURE1);
    if (labelTex.valid()) {
        const float aspect =
            static_cast<float>(labelTex.width) / static_cast<float>(labelTex.height);
        // Fits the label into the middle 0.8 of the face without distorting it. An image of 400 x
        // 100 has an aspect of 4 and gets 0.8 x 0.2, starting at (0.1, 0.4); one twice as tall as
        // wide gets 0.4 x 0.8.
        const float w = aspect >= 1 ? 0.8f : 0.8f * aspect, h = aspect >= 1 ? 0.8f / aspect : 0.8f;
        glUniform4f(u_->labelRect, 0.5f - w / 2, 0.5f - h / 2, w, h);
        // Dark ink on light tints, light ink on dark ones. The tint decides, not the picture.
        const float ink = luminance(color) > 0.45f ? 0.05f : 0.95f;
        glUniform4f(u_->labelColor, ink, ink, ink, 1);
        glBindTexture(GL_TEXTURE_2D, labelTex.id);
    } else {
        // The colour is set for every item, as the previous item's ink would otherwise carry over.
        glUniform4f(u_->labelColor, 0, 0, 0, 0);
        glBindTexture(GL_TEXTURE_2D, tex.white().id);
    }
    glActiveTexture(GL_TEXTURE0);
    it.mesh->draw(it.range);
}

// Needs the target framebuffer bound and cleared, and sets its own depth, culling and blending
// state. Without an active camera it returns before touching any of it.
void ScenePass::draw(const Runtime& rt, TextureCache& tex, const AreaLook& look) {
    if (!rt.activeCamera().valid()) return;
    const ViewCamera cam = rt.viewCamera();
    const glm::mat4 vp = viewProjection(cam);

    const auto lights = gatherLights(rt, cam.position, look);
    std::vector<Item> items = gatherItems(rt, cam);
    const auto panes = gatherPanes(items, look, cam.position);
    // The maps must be filled before the surfaces that read them are drawn. The state below is set
    // afterwards, so it does not depend on what the shadow pass leaves behind.
    drawShadows(lights, items, panes, look, cam.position);

    glEnable(GL_DEPTH_TEST);
    // At equal depth the later surface wins, so the order of the opaque list shows where surfaces
    // coincide.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    const glm::vec3 ambient = kAmbientTint * (rt.ambientIntensity() * kAmbientPerIntensity);
    glUniform3f(u_->ambient, ambient.x, ambient.y, ambient.z);
    glUniform3f(u_->eye, cam.position.x, cam.position.y, cam.position.z);
    setLights(lights, panes);
    glUniform1i(u_->texture, 0);
    glUniform1i(u_->label, 1);
    glUniform1i(u_->pattern, 2);
    glUniform1i(u_->shadow0, 3);
    glUniform1i(u_->shadow1, 4);
    const auto& sl = shadows_.lights();
    glUniformMatrix4fv(u_->shadowMat0, 1, GL_FALSE, glm::value_ptr(sl[0].viewProj));
    glUniformMatrix4fv(u_->shadowMat1, 1, GL_FALSE, glm::value_ptr(sl[1].viewProj));
    // These indices refer to the light arrays as setLights sent them, so both must come from the
    // same list.
    glUniform2i(u_->shadowLight, sl[0].light, sl[1].light);
    glUniform1f(u_->shadowTexel, 1.0f / ShadowMaps::kSize);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture(0));
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture(1));
    glActiveTexture(GL_TEXTURE0);
    if (look.area) {
        glUniform3f(u_->roomMin, look.area->min.x, look.area->min.y, look.area->min.z);
        glUniform3f(u_->roomMax, look.area->max.x, look.area->max.y, look.area->max.z);
    }
    // Without an area the room's bounds are not sent and keep older values; this 0 goes with that
    // case.
    glUniform1f(u_->crease, look.area ? 1.0f : 0.0f);
    std::vector<ContactBox> furniture;
    for (const Item& it : items)
        if (it.id.valid())
            if (auto box = furnitureBox(it.model, it.lo, it.hi)) furniture.push_back(*box);
    MeterShade shade;
    if (look.area) shade = {true, toGlm(look.area->min), toGlm(look.area->max), {}};
    // The boxes that contact_.set returns also go to the light meter as furniture. The call comes
    // while program_ is in use.
    for (const ContactBox& b :
         contact_.set([&](const std::string& n) { return rt.live(rt.find(n)); }, look, vp,
                      cam.position, std::move(furniture)))
        shade.furniture.push_back({b.lo, b.hi});
    const glm::vec3 fog = linear({look.fog.x, look.fog.y, look.fog.z, 1});
    glUniform4f(u_->fog, fog.x, fog.y, fog.z, look.fogDistance);
    lastExposure_ = exposureFor(tex, cam, lights, panes, items, look, shade);
    glUniform1f(u_->exposure, lastExposure_);

    std::vector<Item> opaque, clear;
    const auto inView = [&](glm::vec3 centre, float radius) {
        return sphereInView(vp, centre, radius);
    };
    for (Item& it : items) {
        if (!inView(it.centre, it.radius)) continue;
        it.distance = glm::length(it.centre - cam.position);
        const bool seeThrough =
            it.material != kNoMaterial && def_->materials[it.material].color.a < 0.999f;
        if (seeThrough) {
            // A see-through batch is kept whole and sorted by its one centre; its chunks are not
            // culled.
            clear.push_back(it);
        } else if (it.chunks) {
            // Of a room's merged dressing, the runs in view, in their order.
            for (const DrawRange& r : keptRanges(*it.chunks, inView)) {
                opaque.push_back(it);
                opaque.back().range = r;
            }
        } else {
            opaque.push_back(it);
        }
    }
    // See-through surfaces go last, farthest first, over what stands behind them.
    std::sort(clear.begin(), clear.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    glDisable(GL_BLEND);
    for (const Item& it : opaque) drawItem(tex, it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writing is off so that one see-through surface cannot hide another; the test stays on,
    // so walls still cover them.
    glDepthMask(GL_FALSE);
    for (const Item& it : clear) drawItem(tex, it);
    glBindVertexArray(0);

    // The mask also governs glClear: left off, the next clear of the depth buffer would do
    // nothing. The depth test goes off for the flat drawing that follows.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace se
