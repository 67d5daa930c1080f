// Building the live scene from its definition, binding every behaviour, and tearing it down.

#include <algorithm>

#include "engine/runtime/binder.h"
#include "engine/runtime/handler_tables.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

namespace {

// Turns a scene definition into live nodes and behaviour slots, and takes them down again. build
// goes through fixed stages: createNodes fills records in nodes_, createBehaviours hangs slots on
// them, indexScene rebuilds the lookup lists, then fields and operations are bound by name before
// awake runs. Nodes are referred to by index, since freed records are reused, and a generation
// number tells successive tenants apart. On a scene change teardown removes the non-survivors,
// enterScene moves the survivors' handles to the new tables, and build adds the new objects beside
// them.
template <class List>
int indexByName(const List& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Takes the most recently freed record before growing nodes_. Growing can move the array, so a
// Node reference taken before this call may dangle after it. A reused record still holds old
// contents, which createNodes resets.
int Runtime::allocNode() {
    if (!freeNodes_.empty()) {
        int i = freeNodes_.back();
        freeNodes_.pop_back();
        return i;
    }
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
}

// Rebuilds the lookup lists from nodes_, slots_ and def_. It must run after nodes or slots are
// added or removed, because the lists hold indices and raw Slot pointers that would otherwise go
// stale.
void Runtime::indexScene() {
    byName_.clear();
    colliders_.clear();
    triggers_.clear();
    tagged_.clear();
    ui_.clear();
    cameras_.clear();
    animated_.clear();
    inOrder_.clear();
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (!n.alive) continue;
        byName_[n.name].push_back(i);
        const auto& d = *n.def;
        // Solid colliders can take taps in hitTest; triggers are kept apart for checkTriggers and
        // do not block a tap.
        if (n.hasCollider) (n.trigger ? triggers_ : colliders_).push_back(i);
        // Tagged objects are the ones a trigger can notice, and that needs a box, so a tag without
        // a collider is left out.
        if (!d.tag.empty() && n.hasCollider) tagged_.push_back(i);
        if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas)
            ui_.push_back(i);
        if (d.camera) cameras_.push_back(i);
        if (n.animatorClip.valid()) animated_.push_back(i);
        inOrder_.push_back(i);
    }
    byType_.clear();
    for (const auto& s : slots_) byType_[s->b->typeName()].push_back(s.get());
    // Each name lists its objects oldest first (slots are reused, so index order is not age).
    for (auto& [name, list] : byName_)
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            return nodes_[static_cast<std::size_t>(a)].order <
                   nodes_[static_cast<std::size_t>(b)].order;
        });
    std::sort(inOrder_.begin(), inOrder_.end(), [&](int a, int b) {
        return nodes_[static_cast<std::size_t>(a)].order <
               nodes_[static_cast<std::size_t>(b)].order;
    });
    // Draw order, back to front: the element's own order value decides, then age. hitTest walks
    // this list backwards.
    std::stable_sort(ui_.begin(), ui_.end(), [&](int a, int b) {
        const auto& da = nodes_[static_cast<std::size_t>(a)].def->ui;
        const auto& db = nodes_[static_cast<std::size_t>(b)].def->ui;
        if (da.order != db.order) return da.order < db.order;
        return nodes_[static_cast<std::size_t>(a)].order <
               nodes_[static_cast<std::size_t>(b)].order;
    });
    // Resolves track targets ahead of time, so sampling needs no name lookup. -1 stands for the
    // object that plays the clip, -2 for a name no live object has, and other values are node
    // indices. With two objects called Door the younger is taken, which relies on byName_ having
    // been sorted by age above.
    clipTargets_.assign(def_->clips.size(), {});
    for (std::size_t c = 0; c < def_->clips.size(); ++c)
        for (const auto& t : def_->clips[c].tracks) {
            int target = -1;
            if (!t.target.empty()) {
                auto it = byName_.find(t.target);
                target = it == byName_.end() ? -2 : it->second.back();
            }
            clipTargets_[c].push_back(target);
        }
}

// Adds the objects of def_ to whatever is already live and handles just the slots from
// firstNewSlot on, so survivors are not bound or awakened twice. When diag is given, anything in
// it after binding makes this return false before awake has run; with null, binding problems do
// not stop the build.
bool Runtime::build(content::Diagnostics* diag) {
    ++revision_;
    const std::size_t firstNewSlot = slots_.size();
    const std::vector<int> built = createNodes();
    createBehaviours(built, diag);
    // resolveOp looks behaviours up through byType_, so the lists have to include the new objects
    // before operations are bound.
    indexScene();
    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s) bindBehaviour(*slots_[s], diag);
    bindOperations(built, diag);
    if (diag && !diag->empty()) return false;
    // Awake, in creation order, once every field is bound.
    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s) slots_[s]->b->awake();
    return true;
}

// Creates a node per object definition and returns the node index for each definition index. A
// parent must come earlier in the definition than its children: if object 0 lands in node 7, a
// child with parent 0 gets parent 7, while a parent not built yet would read as -1 and leave the
// child a root.
std::vector<int> Runtime::createNodes() {
    std::vector<int> built(def_->objects.size(), -1);
    nodes_.reserve(nodes_.size() + def_->objects.size());
    for (std::size_t i = 0; i < def_->objects.size(); ++i) {
        const auto& d = def_->objects[i];
        const int index = allocNode();
        Node& n = nodes_[static_cast<std::size_t>(index)];
        const std::uint32_t gen = n.generation;
        // The reset wipes what the previous tenant left. The generation is carried across it,
        // because destroyNodes advanced it to mark this use of the record as a new one.
        n = Node{};
        n.generation = gen;
        n.alive = true;
        // The node points into the definition, and a survivor keeps this pointer after enterScene,
        // so a SceneDef must outlive the nodes made from it.
        n.def = &d;
        n.name = d.name;
        n.parent = d.parent >= 0 ? built[static_cast<std::size_t>(d.parent)] : -1;
        if (n.parent >= 0) nodes_[static_cast<std::size_t>(n.parent)].children.push_back(index);
        n.active = d.shown;
        n.lpos = toGlm(d.position);
        n.lrot = eulerToQuat(d.euler);
        n.euler = d.euler;
        n.lscale = toGlm(d.scale);
        if (!d.material.empty())
            n.material = MaterialId{static_cast<std::uint32_t>(names_->materials.find(d.material))};
        if (d.collider) {
            n.hasCollider = true;
            n.colliderOn = d.collider->enabled;
            n.trigger = d.collider->trigger;
        }
        n.color = d.ui.color;
        if (!d.ui.sprite.empty())
            n.sprite = SpriteId{static_cast<std::uint32_t>(names_->sprites.find(d.ui.sprite))};
        n.text = d.ui.text;
        n.slider = d.ui.value;
        if (!d.animator.empty()) {
            n.animatorClip = ClipId{static_cast<std::uint32_t>(names_->clips.find(d.animator))};
            n.animatorOn = d.animatorEnabled;
        }
        // The count runs on across builds, so survivors sort before objects built later even where
        // a reused record has a lower index.
        n.order = orderCounter_++;
        built[i] = index;
    }
    return built;
}

// Slots are appended in definition order, which is also the order in which awake, start and update
// go through them. An unknown type is reported and skipped, so one build can report several and
// the object keeps its other behaviours.
void Runtime::createBehaviours(const std::vector<int>& built, content::Diagnostics* diag) {
    // Node records do not move from here on: slots point into them through indices only.
    const std::size_t firstNewSlot = slots_.size();
    for (std::size_t i = 0; i < def_->objects.size(); ++i) {
        const auto& d = def_->objects[i];
        for (const auto& bd : d.behaviours) {
            auto b = types_.create(bd.type);
            if (!b) {
                if (diag)
                    diag->error(
                        bd.where.file, bd.where.line,
                        "unknown behaviour \"" + bd.type + "\" on object \"" + d.name + "\"");
                continue;
            }
            attachHandlerIndex(*b);
            auto slot = std::make_unique<Slot>();
            slot->b = std::move(b);
            slot->def = &bd;
            slot->node = built[i];
            slot->b->attach(this, idOf(built[i]));
            slots_.push_back(std::move(slot));
        }
    }
    // Nodes keep raw Slot pointers. These stay valid while slots_ grows because a Slot has its own
    // allocation, and destroyNodes clears the list of a node whose slots it erases.
    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s)
        nodes_[static_cast<std::size_t>(slots_[s]->node)].behaviours.push_back(slots_[s].get());
}

void Runtime::bindBehaviour(Slot& slot, content::Diagnostics* diag) {
    Binder(*this, *slot.b, nodes_[static_cast<std::size_t>(slot.node)].name, *slot.def, diag)
        .bind();
}

// Turns the names of tap and slider operations into a behaviour and an index into its registry, so
// input needs no lookup by name. An operation that does not resolve is left off the node; the
// others keep definition order.
void Runtime::bindOperations(const std::vector<int>& built, content::Diagnostics* diag) {
    for (std::size_t i = 0; i < def_->objects.size(); ++i) {
        const auto& d = def_->objects[i];
        Node& n = nodes_[static_cast<std::size_t>(built[i])];
        for (const auto& op : d.onTap) {
            Node::Bound b;
            if (resolveOp(op, false, &b.target, &b.index, diag)) {
                b.text = op.behaviour + "." + op.operation;
                n.onTap.push_back(b);
            }
        }
        if (d.ui.onChange) {
            Node::Bound b;
            if (resolveOp(*d.ui.onChange, true, &b.target, &b.index, diag)) {
                b.text = d.ui.onChange->behaviour + "." + d.ui.onChange->operation;
                n.onChange = b;
                // Set on success alone, as setSlider calls through onChange.target whenever the
                // flag is set.
                n.hasOnChange = true;
            }
        }
    }
}

// Finds the behaviour and operation index meant by a name in the definition. floatOp selects the
// table of operations that take a slider value instead of the plain ones. target and index are
// written on success alone; a failure is reported with the definition's file and line if diag is
// given.
bool Runtime::resolveOp(const content::OpName& op, bool floatOp, Behaviour** target,
                        std::uint32_t* index, content::Diagnostics* diag) const {
    auto error = [&](const std::string& msg) {
        if (diag) diag->error(op.where.file, op.where.line, msg);
        return false;
    };
    Behaviour* found = nullptr;
    if (!op.object.empty()) {
        ObjectId id = find(op.object);
        if (!id.valid())
            return error("object \"" + op.object + "\" not found, named by operation \"" +
                         op.text() + "\"");
        found = behaviourOn(id, op.behaviour);
        if (!found)
            return error("object \"" + op.object + "\" carries no " + op.behaviour +
                         ", named by \"" + op.text() + "\"");
    } else {
        // The behaviour of the scene being built wins over a survivor of an earlier load.
        std::vector<Behaviour*> fresh, old;
        if (auto it = byType_.find(op.behaviour); it != byType_.end())
            for (const Slot* s : it->second)
                (nodes_[static_cast<std::size_t>(s->node)].survive ? old : fresh)
                    .push_back(s->b.get());
        // Survivors count when there is no fresh match. One surviving Music and one new Music give
        // the new one; two new ones are ambiguous and end in the error that asks for an object
        // name.
        auto& pool = fresh.empty() ? old : fresh;
        if (pool.empty())
            return error("no object carries a behaviour " + op.behaviour + ", named by \"" +
                         op.text() + "\"");
        if (pool.size() > 1)
            return error("behaviour " + op.behaviour +
                         " sits on several objects; name one as \"Object/" + op.behaviour + "." +
                         op.operation + "\"");
        found = pool[0];
    }
    int i = floatOp ? found->registry().floatOpIndex(op.operation)
                    : found->registry().opIndex(op.operation);
    if (i < 0)
        return error(std::string("unknown ") + (floatOp ? "slider operation" : "operation") +
                     " \"" + op.operation + "\" of " + op.behaviour + ", named by \"" + op.text() +
                     "\"");
    *target = found;
    *index = static_cast<std::uint32_t>(i);
    return true;
}

// Removes the given nodes with their slots, delayed calls, playbacks and contacts, then frees the
// records for reuse. Children are not followed, so the caller has to list them as well.
void Runtime::destroyNodes(const std::vector<int>& doomed) {
    std::vector<char> dead(nodes_.size(), 0);
    for (int i : doomed) dead[static_cast<std::size_t>(i)] = 1;
    // onDestroy runs while the doomed nodes and slots are still in place, and before the calls are
    // erased, so a call that a dying behaviour schedules here is dropped too.
    for (auto& s : slots_)
        if (dead[static_cast<std::size_t>(s->node)] != 0 && s->b) s->b->onDestroy();
    calls_.eraseIf([&](const DelayedCall& p) {
        for (const auto& s : slots_)
            if (s->b.get() == p.owner) return dead[static_cast<std::size_t>(s->node)] != 0;
        return true;
    });
    std::erase_if(slots_, [&](const std::unique_ptr<Slot>& s) {
        return dead[static_cast<std::size_t>(s->node)] != 0;
    });
    std::erase_if(playbacks_,
                  [&](const Playback& p) { return dead[static_cast<std::size_t>(p.node)] != 0; });
    // Contacts are pairs of node indices. A leftover pair could match a new object in a reused
    // record, and checkTriggers would then take its enter event as already sent.
    std::erase_if(contacts_, [&](const std::pair<int, int>& c) {
        return dead[static_cast<std::size_t>(c.first)] != 0 ||
               dead[static_cast<std::size_t>(c.second)] != 0;
    });
    for (int i : doomed) {
        Node& n = nodes_[static_cast<std::size_t>(i)];
        n.alive = false;
        ++n.generation;
        n.children.clear();
        n.behaviours.clear();
        n.onTap.clear();
        freeNodes_.push_back(i);
    }
    indexScene();
}

// Switches to the tables of another scene. finishStep calls it after teardown, so the live nodes
// it meets there are the survivors.
void Runtime::enterScene(const content::SceneDef& scene) {
    // Survivors keep their objects and behaviours; the handles they hold into the scene tables
    // (material, sprite, the animator's clip) are looked up again by name in the new scene.
    auto carry = [](const auto& from, const auto& to, auto id) {
        using Id = decltype(id);
        // An id outside the old table and a name the new scene lacks both become a default id. If
        // "red" is material 3 in the old scene and 0 in the new one, id 3 becomes 0.
        if (id.index >= from.size()) return Id{};
        const int i = indexByName(to, from[id.index].name);
        return i < 0 ? Id{} : Id{static_cast<std::uint32_t>(i)};
    };
    for (Node& n : nodes_) {
        if (!n.alive) continue;
        n.material = carry(def_->materials, scene.materials, n.material);
        n.sprite = carry(def_->sprites, scene.sprites, n.sprite);
        n.animatorClip = carry(def_->clips, scene.clips, n.animatorClip);
    }
    // Playbacks hold clip indices of the old scene, so they cannot go on. finishStep fills the
    // mixer again from the new definition.
    playbacks_.clear();
    mixer_.clear();
    // def_ changes after the loop because carry reads the old names through it. names_ has to
    // change with it, as createNodes looks up the new scene's names there.
    def_ = &scene;
    names_ = std::make_unique<SceneNames>(scene);
}

// Survivors keep their nodes and slots, but their delayed calls are cleared along with the rest.
void Runtime::teardown() {
    std::vector<int> doomed;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
        if (nodes_[static_cast<std::size_t>(i)].alive &&
            !nodes_[static_cast<std::size_t>(i)].survive)
            doomed.push_back(i);
    calls_.clear();
    destroyNodes(doomed);
}

}  // namespace se
