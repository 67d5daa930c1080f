/*
 * Objects live in a vector of nodes and are named from outside by index and generation. The
 * accessors resolve a handle through node(): with a stale one a setter logs a warning and changes
 * nothing, while a getter returns a neutral value. Setters of what a player sees move revision_
 * when the value differs; scheduling, routines, mixer moves and scene loads move acts_ instead.
 * Scene loads, destruction and posted functions are only noted when asked for and carried out
 * later, so callers can go on using their objects until then.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/null_ads.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

Runtime::Runtime(const content::SceneDef& def, const BehaviourTypes& types, Services services)
    : Runtime(std::vector<const content::SceneDef*>{&def}, types, std::move(services)) {}

// Members initialise in the order the class declares them, so def_ reads scenes_ after the list
// has moved in, and rng_ reads the seed from the stored services_. An empty list throws from
// at(0).
Runtime::Runtime(std::vector<const content::SceneDef*> scenes, const BehaviourTypes& types,
                 Services services)
    : scenes_(std::move(scenes)),
      def_(scenes_.at(0)),
      types_(types),
      services_(std::move(services)),
      rng_(services_.seed) {
    next_ = def_;
    names_ = std::make_unique<SceneNames>(*def_);
    if (services_.ads) {
        ads_ = services_.ads;
    } else {
        ownedAds_ = std::make_unique<NullAdNetwork>();
        ads_ = ownedAds_.get();
    }
    if (services_.videoAds) {
        videoAds_ = services_.videoAds;
    } else {
        ownedVideoAds_ = std::make_unique<NullVideoAds>();
        videoAds_ = ownedVideoAds_.get();
    }
    // These names decide what setMixerFloat accepts: it refuses a parameter that has no entry in
    // the map.
    for (const auto& p : def_->mixer) mixer_[p.name] = p.value;
}

Runtime::~Runtime() {
    // The app is closing: every behaviour, survivors included, hears onDestroy.
    for (auto& s : slots_)
        if (s && s->b) s->b->onDestroy();
    // Cleared only after the whole loop, so a behaviour's onDestroy can still reach behaviours
    // that were told before it.
    slots_.clear();
}

bool Runtime::start(content::Diagnostics& diag) {
    ambient_ = def_->ambient;
    return build(&diag);
}

// ---------------------------------------------------------------------------------------------
// Handles

Runtime::Node* Runtime::node(ObjectId id) {
    if (id.index >= nodes_.size()) return nullptr;
    Node& n = nodes_[id.index];
    // A node's place can be reused under a new generation: a handle to index 5, generation 2 finds
    // nothing once that place holds generation 3. The returned pointer is good only until nodes_
    // grows, so keep the ObjectId rather than the pointer.
    return n.alive && n.generation == id.generation ? &n : nullptr;
}

const Runtime::Node* Runtime::node(ObjectId id) const {
    if (id.index >= nodes_.size()) return nullptr;
    const Node& n = nodes_[id.index];
    return n.alive && n.generation == id.generation ? &n : nullptr;
}

ObjectId Runtime::idOf(int index) const {
    return ObjectId{static_cast<std::uint32_t>(index),
                    nodes_[static_cast<std::size_t>(index)].generation};
}

void Runtime::warnBadHandle(const char* what) const {
    // A stale or unbound handle is a broken invariant, never a crash on a phone.
    const_cast<Runtime*>(this)->addLog(
        true, std::string("runtime: ") + what + " on an object that is gone");
}

void Runtime::addLog(bool warning, std::string_view line) {
    logs_.push({time_, warning, std::string(line)});
    for (auto* l : listeners_) l->onLog(logs_.back());
}

bool Runtime::liveIndex(int index) const {
    // One hidden ancestor is enough to make an object not live, even if its own flag is on. The
    // walk ends after the root, whose parent is negative.
    for (int i = index; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent)
        if (!nodes_[static_cast<std::size_t>(i)].active) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// World: objects

ObjectId Runtime::find(std::string_view name) const {
    // The newest object of a name: the one of the scene as last built, which is also the one its
    // behaviours' fields were bound to.
    auto it = byName_.find(std::string(name));
    // A name may stay in the map with no objects left under it, so an empty list counts as not
    // found too.
    if (it == byName_.end() || it->second.empty()) return {};
    return idOf(it->second.back());
}

std::vector<ObjectId> Runtime::findAll(std::string_view name) const {
    std::vector<ObjectId> out;
    auto it = byName_.find(std::string(name));
    if (it != byName_.end())
        for (int i : it->second) out.push_back(idOf(i));
    return out;
}

bool Runtime::alive(ObjectId id) const {
    return node(id) != nullptr;
}

const std::string& Runtime::nameOf(ObjectId id) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string gone = "(gone)";
    const Node* n = node(id);
    return n ? n->name : gone;
}

void Runtime::setShown(ObjectId id, bool s) {
    if (Node* n = node(id))
        changeIf(n->active, s);
    else
        warnBadHandle("show/hide");
}

bool Runtime::shown(ObjectId id) const {
    const Node* n = node(id);
    // This is the object's own flag only; live() also asks its ancestors.
    return n && n->active;
}

bool Runtime::live(ObjectId id) const {
    return node(id) && liveIndex(static_cast<int>(id.index));
}

glm::mat4 Runtime::worldMatrixOf(int index) const {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    // Read from right to left: scale, then rotate, then translate, then the parent's matrix. A
    // child at local x 1 under an unrotated parent at x 5 with scale 2 lands at 5 + 2 * 1 = 7.
    glm::mat4 local = glm::translate(glm::mat4(1), n.lpos) * glm::mat4_cast(n.lrot) *
                      glm::scale(glm::mat4(1), n.lscale);
    return n.parent >= 0 ? worldMatrixOf(n.parent) * local : local;
}

glm::quat Runtime::worldRotationOf(int index) const {
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    // Composed from the quaternions alone, so the scales of the ancestors do not enter into it.
    return n.parent >= 0 ? worldRotationOf(n.parent) * n.lrot : n.lrot;
}

glm::mat4 Runtime::worldMatrix(ObjectId id) const {
    return node(id) ? worldMatrixOf(static_cast<int>(id.index)) : glm::mat4(1);
}

Vec3 Runtime::worldPosition(ObjectId id) const {
    if (!node(id)) return {};
    // Column 3 of the matrix holds the translation.
    return fromGlm(glm::vec3(worldMatrixOf(static_cast<int>(id.index))[3]));
}

void Runtime::setWorldPosition(ObjectId id, Vec3 p) {
    Node* n = node(id);
    if (!n) return warnBadHandle("set position");
    glm::vec3 world = toGlm(p);
    // Nodes store local positions, so the world point is taken back through the parent's matrix.
    // Under an unrotated parent at x 5 with scale 2, world x 7 becomes (7 - 5) / 2 = 1.
    changeIf(n->lpos, n->parent >= 0
                          ? glm::vec3(glm::inverse(worldMatrixOf(n->parent)) * glm::vec4(world, 1))
                          : world);
}

Vec3 Runtime::worldEuler(ObjectId id) const {
    if (!node(id)) return {};
    return quatToEuler(worldRotationOf(static_cast<int>(id.index)));
}

void Runtime::setWorldEuler(ObjectId id, Vec3 e) {
    Node* n = node(id);
    if (!n) return warnBadHandle("set rotation");
    glm::quat world = eulerToQuat(e);
    // World rotation is parent * local, so the local one is the parent's inverse * world, in that
    // order; quaternions do not commute.
    changeIf(n->lrot, n->parent >= 0 ? glm::inverse(worldRotationOf(n->parent)) * world : world);
    // Many angle triples give the same rotation, so a root keeps the very angles it was given. A
    // child's local angles are not the caller's and have to be derived from its new local
    // rotation.
    n->euler = n->parent >= 0 ? quatToEuler(n->lrot) : e;
}

glm::quat Runtime::localRotation(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->lrot : glm::quat{1, 0, 0, 0};
}

Vec3 Runtime::localPosition(ObjectId id) const {
    const Node* n = node(id);
    return n ? fromGlm(n->lpos) : Vec3{};
}

void Runtime::setLocalPosition(ObjectId id, Vec3 p) {
    if (Node* n = node(id))
        changeIf(n->lpos, toGlm(p));
    else
        warnBadHandle("set local position");
}

Vec3 Runtime::localScale(ObjectId id) const {
    const Node* n = node(id);
    return n ? fromGlm(n->lscale) : Vec3{1, 1, 1};
}

void Runtime::setLocalScale(ObjectId id, Vec3 s) {
    if (Node* n = node(id))
        changeIf(n->lscale, toGlm(s));
    else
        warnBadHandle("set scale");
}

bool Runtime::colliderEnabled(ObjectId id) const {
    const Node* n = node(id);
    return n && n->hasCollider && n->colliderOn;
}

void Runtime::setColliderEnabled(ObjectId id, bool on) {
    Node* n = node(id);
    if (!n) return warnBadHandle("switch hit box");
    if (!n->hasCollider) {
        addLog(true, "runtime: \"" + n->name + "\" has no hit box to switch");
        return;
    }
    // Assigned without changeIf, so revision_ stays where it is: switching a hit box changes
    // nothing that is drawn.
    n->colliderOn = on;
}

MaterialId Runtime::material(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->material : MaterialId{};
}

void Runtime::setMaterial(ObjectId id, MaterialId m) {
    Node* n = node(id);
    if (!n) return warnBadHandle("set material");
    // Ids index the tables of the scene as last built. Checking here keeps an id beyond the table
    // out of the node.
    if (m.index >= def_->materials.size()) {
        addLog(true, "runtime: no such material for \"" + n->name + "\"");
        return;
    }
    changeIf(n->material, m);
}

void Runtime::playClip(ObjectId id, ClipId clip) {
    Node* n = node(id);
    if (!n) return warnBadHandle("play clip");
    if (clip.index >= def_->clips.size()) {
        addLog(true, "runtime: no such clip for \"" + n->name + "\"");
        return;
    }
    const int index = static_cast<int>(id.index);
    // Playing a clip stops whatever the object's animation component was playing.
    std::erase_if(playbacks_, [&](const Playback& p) { return p.node == index; });
    playbacks_.push_back({index, clip, 0});
    // Sampled at time 0 right away, so the object takes the clip's first pose within this call and
    // not at the next animation step.
    sampleClip(index, def_->clips[clip.index], 0);
}

bool Runtime::animatorEnabled(ObjectId id) const {
    const Node* n = node(id);
    return n && n->animatorOn;
}

void Runtime::setAnimatorEnabled(ObjectId id, bool on) {
    Node* n = node(id);
    if (!n) return warnBadHandle("switch animator");
    // The flag is kept even where the content gave no looping clip; the lint reports those.
    n->animatorOn = on;
}

std::string Runtime::text(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->text : std::string{};
}

void Runtime::setText(ObjectId id, std::string_view t) {
    if (Node* n = node(id))
        changeIf(n->text, std::string(t));
    else
        warnBadHandle("set text");
}

bool Runtime::hasText(std::string_view key) const {
    return def_->texts.find(std::string(key)) != def_->texts.end();
}

void Runtime::requestProgressFile(ProgressFileAction action) {
    // The device answers the tap (a line, a file picker): it is not a tap that did nothing.
    ++acts_;
    addLog(false, action == ProgressFileAction::Export ? "progress file: export asked"
                                                       : "progress file: import asked");
    for (auto* l : listeners_) l->onProgressFile(action);
}

void Runtime::tell(std::string_view key) {
    const std::string line = resolveText(std::string(key));
    addLog(false, "told: " + line);
    // tapping_ is set only while a tap is being handled; a line told at another time reaches just
    // the log and the listeners.
    if (tapping_) tapping_->told.push_back(line);
    for (auto* l : listeners_) l->onTold(line);
}

Color Runtime::imageColor(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->color : Color{};
}

void Runtime::setImageColor(ObjectId id, Color c) {
    Node* n = node(id);
    if (!n) return warnBadHandle("set colour");
    // A fade that only raises an alpha already past 1 changes nothing on screen.
    auto shownAs = [](Color k) {
        return Color{std::clamp(k.r, 0.0f, 1.0f), std::clamp(k.g, 0.0f, 1.0f),
                     std::clamp(k.b, 0.0f, 1.0f), std::clamp(k.a, 0.0f, 1.0f)};
    };
    // Both colours are compared as the screen would show them: going from alpha 1.2 to 1.5 is 1
    // against 1, so nothing needs drawing again.
    if (!(shownAs(n->color) == shownAs(c))) ++revision_;
    // The raw value is stored even when the revision stays, so a fade that reads its colour back
    // and adds to it goes on from where it was.
    n->color = c;
}

SpriteId Runtime::sprite(ObjectId id) const {
    const Node* n = node(id);
    return n ? n->sprite : SpriteId{};
}

void Runtime::setSprite(ObjectId id, SpriteId s) {
    if (Node* n = node(id))
        changeIf(n->sprite, s);
    else
        warnBadHandle("set sprite");
}

void Runtime::keepAcrossLoads(ObjectId id) {
    Node* n = node(id);
    if (!n) return warnBadHandle("keep across loads");
    // The whole subtree survives with its object.
    std::vector<int> stack{static_cast<int>(id.index)};
    // An explicit stack visits the object and everything below it without recursion.
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        nodes_[static_cast<std::size_t>(i)].survive = true;
        for (int c : nodes_[static_cast<std::size_t>(i)].children) stack.push_back(c);
    }
}

Behaviour* Runtime::behaviourOn(ObjectId id, std::string_view type) const {
    const Node* n = node(id);
    if (!n) return nullptr;
    for (Slot* s : n->behaviours)
        if (s->b && type == s->b->typeName()) return s->b.get();
    return nullptr;
}

float Runtime::mixerFloat(std::string_view p) const {
    auto it = mixer_.find(std::string(p));
    return it == mixer_.end() ? 0.0f : it->second;
}

bool Runtime::setMixerFloat(std::string_view p, float v) {
    auto it = mixer_.find(std::string(p));
    if (it == mixer_.end()) {
        addLog(true, "runtime: the mixer has no parameter \"" + std::string(p) + "\"");
        return false;
    }
    // Writing the value already there does not count as an act.
    if (it->second != v) ++acts_;
    it->second = v;
    return true;
}

void Runtime::loadScene(std::string_view name) {
    auto scene = std::find_if(scenes_.begin(), scenes_.end(),
                              [&](const content::SceneDef* d) { return d->name == name; });
    if (scene == scenes_.end()) {
        addLog(true, "runtime: no scene \"" + std::string(name) + "\" to load");
        return;
    }
    ++acts_;
    // def_ is left alone, so the current scene's tables stay in use until the load is carried out.
    // A second request before then overwrites next_, and the last one wins. An unknown name has
    // returned above and leaves an earlier request standing.
    next_ = *scene;
    // Pending calls die with the scene; dropping them now means no step of a cut-scene that was
    // running can still fire before the load completes.
    calls_.clear();
    reloadPending_ = true;
}

float Runtime::randomSigned() {
    // Our own conversion keeps the sequence the same on every standard library.
    ++randomDraws_;
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 1 /
    // 2^53, so u lies in [0, 1). A draw of 2^63 becomes 2^52, u = 0.5 and the result 0. Rounding
    // to float can bring the largest draws up to exactly 1.
    const double u = static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(u * 2.0 - 1.0);
}

std::optional<std::string> Runtime::setting(std::string_view key) const {
    auto it = services_.settings.find(std::string(key));
    if (it == services_.settings.end()) return std::nullopt;
    return it->second;
}

void Runtime::postToMainThread(std::function<void()> fn) {
    // Callers may be on other threads, so this touches nothing but posted_, and only under the
    // lock.
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Runtime::schedule(Behaviour& owner, StepId step, double delay) {
    // A StepId is an index into the owner's registered steps. A bad one is refused here, while the
    // log can still name the behaviour that scheduled it.
    if (step.index >= owner.registry().steps.size()) {
        addLog(true, std::string("runtime: ") + owner.typeName() +
                         " scheduled a step it never registered");
        return;
    }
    ++acts_;
    // A negative delay counts as none: at time 2.0 a delay of -1 is due at 2.0. The frame number
    // still holds the call back, so one scheduled in frame 10 runs in frame 11 at the earliest.
    // The owner is kept by address, so its calls must be erased before it is freed.
    calls_.schedule(time_ + std::max(0.0, delay), frames_, &owner, step);
}

void Runtime::playSound(Behaviour& owner, std::string_view slot, SoundId sound) {
    // The record copies its names, so it stays readable after the object or its scene is gone. A
    // sound id outside the table is still recorded, as "(none)", and still reaches the listeners.
    SoundRecord r{
        time_, std::string(owner.self().name()), owner.typeName(), std::string(slot),
        sound.index < def_->sounds.size() ? def_->sounds[sound.index].name : std::string("(none)")};
    sounds_.push(std::move(r));
    for (auto* l : listeners_) l->onSound(sounds_.back());
}

void Runtime::startRoutine(Behaviour& owner, std::function<bool()> stepFn) {
    ++acts_;
    // The first step runs within the call, in the caller's frame.
    if (!stepFn()) return;
    // stepFn returns true while it has more to do, so only an unfinished routine gets this far. It
    // is stored in its owner's slot together with the frame its first step ran in.
    for (auto& s : slots_)
        if (s->b.get() == &owner) {
            s->routines.push_back({std::move(stepFn), frames_});
            return;
        }
}

void Runtime::destroyObject(ObjectId id) {
    if (!node(id)) return warnBadHandle("destroy");
    // Destruction waits for the end of the current tap, call or frame, so no loop over
    // behaviours or nodes loses its footing under it.
    doomed_.push_back(id);
    ++revision_;
}

void Runtime::destroyNow(ObjectId id) {
    Node* n = node(id);
    // An object can be queued twice in one step, or queued after an ancestor whose destruction
    // takes it along. The later entry then finds nothing, which is normal here and gets no
    // warning.
    if (!n) return;
    std::vector<int> doomed;
    std::vector<int> stack{static_cast<int>(id.index)};
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        doomed.push_back(i);
        for (int c : nodes_[static_cast<std::size_t>(i)].children) stack.push_back(c);
    }
    const int parent = n->parent;
    // Only the top of the subtree has to be unlinked from a surviving parent; the links below it
    // go with their nodes. This must come before the nodes are destroyed, or the parent would keep
    // the index of a dead child.
    if (parent >= 0)
        std::erase(nodes_[static_cast<std::size_t>(parent)].children, static_cast<int>(id.index));
    destroyNodes(doomed);
}

}  // namespace se
