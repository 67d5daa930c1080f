// Building the live scene from its definition, binding every behaviour, and tearing it down.

#include <algorithm>
#include <limits>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

namespace {

template <class List>
int indexByName(const List& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

const char* kindName(FieldKind k) {
    switch (k) {
        case FieldKind::Object:
            return "object";
        case FieldKind::ObjectList:
            return "object list";
        case FieldKind::Material:
            return "material";
        case FieldKind::MaterialList:
            return "material list";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::SpriteList:
            return "sprite list";
        case FieldKind::Sound:
            return "sound";
        case FieldKind::Behaviour:
            return "behaviour";
    }
    return "?";
}

bool isList(FieldKind k) {
    return k == FieldKind::ObjectList || k == FieldKind::MaterialList || k == FieldKind::SpriteList;
}

}  // namespace

int Runtime::allocNode() {
    if (!freeNodes_.empty()) {
        int i = freeNodes_.back();
        freeNodes_.pop_back();
        return i;
    }
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
}

void Runtime::indexScene() {
    byName_.clear();
    colliders_.clear();
    triggers_.clear();
    tagged_.clear();
    ui_.clear();
    cameras_.clear();
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        if (!n.alive) continue;
        byName_[n.name].push_back(i);
        const auto& d = def_.objects[static_cast<std::size_t>(n.def)];
        if (n.hasCollider) (n.trigger ? triggers_ : colliders_).push_back(i);
        if (!d.tag.empty() && n.hasCollider) tagged_.push_back(i);
        if (d.ui.kind != content::UiKind::None && d.ui.kind != content::UiKind::Canvas)
            ui_.push_back(i);
        if (d.camera) cameras_.push_back(i);
    }
    // Each name lists its objects oldest first (slots are reused, so index order is not age).
    for (auto& [name, list] : byName_)
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            return nodes_[static_cast<std::size_t>(a)].order <
                   nodes_[static_cast<std::size_t>(b)].order;
        });
    std::stable_sort(ui_.begin(), ui_.end(), [&](int a, int b) {
        const auto& da =
            def_.objects[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(a)].def)].ui;
        const auto& db =
            def_.objects[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(b)].def)].ui;
        if (da.order != db.order) return da.order < db.order;
        return nodes_[static_cast<std::size_t>(a)].order <
               nodes_[static_cast<std::size_t>(b)].order;
    });
    clipTargets_.assign(def_.clips.size(), {});
    for (std::size_t c = 0; c < def_.clips.size(); ++c)
        for (const auto& t : def_.clips[c].tracks) {
            int target = -1;
            if (!t.target.empty()) {
                auto it = byName_.find(t.target);
                target = it == byName_.end() ? -2 : it->second.back();
            }
            clipTargets_[c].push_back(target);
        }
}

bool Runtime::build(content::Diagnostics* diag) {
    const std::size_t firstNewSlot = slots_.size();
    std::vector<int> built(def_.objects.size(), -1);
    for (std::size_t i = 0; i < def_.objects.size(); ++i) {
        const auto& d = def_.objects[i];
        const int index = allocNode();
        Node& n = nodes_[static_cast<std::size_t>(index)];
        const std::uint32_t gen = n.generation;
        n = Node{};
        n.generation = gen;
        n.alive = true;
        n.def = static_cast<int>(i);
        n.name = d.name;
        n.parent = d.parent >= 0 ? built[static_cast<std::size_t>(d.parent)] : -1;
        if (n.parent >= 0) nodes_[static_cast<std::size_t>(n.parent)].children.push_back(index);
        n.active = d.shown;
        n.lpos = toGlm(d.position);
        n.lrot = eulerToQuat(d.euler);
        n.euler = d.euler;
        n.lscale = toGlm(d.scale);
        n.material = MaterialId{static_cast<std::uint32_t>(
            d.material.empty()
                ? UINT32_MAX
                : static_cast<std::uint32_t>(indexByName(def_.materials, d.material)))};
        if (d.collider) {
            n.hasCollider = true;
            n.colliderOn = d.collider->enabled;
            n.trigger = d.collider->trigger;
        }
        n.color = d.ui.color;
        if (!d.ui.sprite.empty())
            n.sprite = SpriteId{static_cast<std::uint32_t>(indexByName(def_.sprites, d.ui.sprite))};
        n.text = d.ui.text;
        n.slider = d.ui.value;
        if (!d.animator.empty()) {
            n.animatorClip =
                ClipId{static_cast<std::uint32_t>(indexByName(def_.clips, d.animator))};
            n.animatorOn = d.animatorEnabled;
        }
        n.order = orderCounter_++;
        built[i] = index;
    }
    // Node records do not move from here on: slots may point into them through indices only.
    for (std::size_t i = 0; i < def_.objects.size(); ++i) {
        const auto& d = def_.objects[i];
        for (const auto& bd : d.behaviours) {
            auto b = types_.create(bd.type);
            if (!b) {
                if (diag)
                    diag->error(
                        bd.where.file, bd.where.line,
                        "unknown behaviour \"" + bd.type + "\" on object \"" + d.name + "\"");
                continue;
            }
            auto slot = std::make_unique<Slot>();
            slot->b = std::move(b);
            slot->node = built[i];
            slot->b->attach(this, idOf(built[i]));
            slots_.push_back(std::move(slot));
        }
    }
    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s)
        nodes_[static_cast<std::size_t>(slots_[s]->node)].behaviours.push_back(slots_[s].get());
    indexScene();

    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s) {
        Slot& slot = *slots_[s];
        const auto& d =
            def_.objects[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(slot.node)].def)];
        for (const auto& bd : d.behaviours)
            if (bd.type == slot.b->typeName()) {
                bindBehaviour(slot, bd, diag);
                break;
            }
    }
    for (std::size_t i = 0; i < def_.objects.size(); ++i) {
        const auto& d = def_.objects[i];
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
                n.hasOnChange = true;
            }
        }
    }
    if (diag && !diag->empty()) return false;
    // Awake, in creation order, once every field is bound.
    for (std::size_t s = firstNewSlot; s < slots_.size(); ++s) slots_[s]->b->awake();
    return true;
}

void Runtime::bindBehaviour(Slot& slot, const content::BehaviourDef& bd,
                            content::Diagnostics* diag) {
    Behaviour& b = *slot.b;
    Registry& reg = b.registry();
    const std::string owner = std::string(b.typeName()) + " on \"" +
                              nodes_[static_cast<std::size_t>(slot.node)].name + "\"";
    auto error = [&](const std::string& msg) {
        if (diag) diag->error(bd.where.file, bd.where.line, msg);
    };
    for (const auto& [name, names] : bd.fields) {
        // The name is captured by an init-capture: clang 14 (the fuzz build) cannot capture a
        // structured binding itself.
        bool known = std::any_of(reg.fields.begin(), reg.fields.end(),
                                 [&field = name](const FieldEntry& f) { return f.name == field; });
        if (!known) error("unknown field \"" + name + "\" bound for " + owner);
    }
    for (auto& f : reg.fields) {
        auto it = bd.fields.find(f.name);
        std::vector<std::string> names;
        if (it != bd.fields.end()) {
            names = it->second;
            const bool givenList = bd.fieldIsList.at(f.name);
            if (givenList != isList(f.kind)) {
                error("field \"" + f.name + "\" of " + owner + " is " +
                      (isList(f.kind) ? "a list" : "not a list") + " (" + kindName(f.kind) + ")");
                continue;
            }
        } else if (isList(f.kind)) {
            error("list field \"" + f.name + "\" of " + owner + " left unbound");
            continue;
        } else {
            names = {f.name};  // same-name default
        }
        auto objectNamed = [&](const std::string& n) -> ObjectId {
            auto o = byName_.find(n);
            return o == byName_.end() ? ObjectId{} : idOf(o->second.back());
        };
        switch (f.kind) {
            case FieldKind::Object: {
                ObjectId id = objectNamed(names[0]);
                if (!id.valid())
                    error("object \"" + names[0] + "\" not found, bound by field \"" + f.name +
                          "\" of " + owner);
                *static_cast<SceneObject*>(f.target) = SceneObject(this, id);
                break;
            }
            case FieldKind::ObjectList: {
                auto* list = static_cast<std::vector<SceneObject>*>(f.target);
                list->clear();
                for (const auto& n : names) {
                    ObjectId id = objectNamed(n);
                    if (!id.valid())
                        error("object \"" + n + "\" not found, listed in field \"" + f.name +
                              "\" of " + owner);
                    list->push_back(SceneObject(this, id));
                }
                break;
            }
            case FieldKind::Material:
            case FieldKind::MaterialList: {
                std::vector<Material> mats;
                for (const auto& n : names) {
                    int m = indexByName(def_.materials, n);
                    if (m < 0)
                        error("material \"" + n + "\" not found, bound by field \"" + f.name +
                              "\" of " + owner);
                    mats.push_back(Material{MaterialId{static_cast<std::uint32_t>(m)}});
                }
                if (f.kind == FieldKind::Material)
                    *static_cast<Material*>(f.target) = mats[0];
                else
                    *static_cast<std::vector<Material>*>(f.target) = mats;
                break;
            }
            case FieldKind::Sprite:
            case FieldKind::SpriteList: {
                std::vector<Sprite> sprites;
                for (const auto& n : names) {
                    int m = indexByName(def_.sprites, n);
                    if (m < 0)
                        error("sprite \"" + n + "\" not found, bound by field \"" + f.name +
                              "\" of " + owner);
                    sprites.push_back(Sprite{SpriteId{static_cast<std::uint32_t>(m)}});
                }
                if (f.kind == FieldKind::Sprite)
                    *static_cast<Sprite*>(f.target) = sprites[0];
                else
                    *static_cast<std::vector<Sprite>*>(f.target) = sprites;
                break;
            }
            case FieldKind::Sound: {
                int m = indexByName(def_.sounds, names[0]);
                if (m < 0)
                    error("sound \"" + names[0] + "\" not found, bound by slot \"" + f.name +
                          "\" of " + owner);
                *static_cast<SoundId*>(f.target) = SoundId{static_cast<std::uint32_t>(m)};
                break;
            }
            case FieldKind::Behaviour: {
                ObjectId id = objectNamed(names[0]);
                Behaviour* other = id.valid() ? behaviourOn(id, f.behaviourType) : nullptr;
                if (!id.valid())
                    error("object \"" + names[0] + "\" not found, bound by field \"" + f.name +
                          "\" of " + owner);
                else if (!other)
                    error("object \"" + names[0] + "\" carries no " + f.behaviourType +
                          ", bound by field \"" + f.name + "\" of " + owner);
                *static_cast<Behaviour**>(f.target) = other;
                break;
            }
        }
    }
    auto valueNamed = [&](const std::string& n) { return reg.findValue(n); };
    for (const auto& [name, v] : bd.numbers) {
        const ValueEntry* e = valueNamed(name);
        if (!e || (e->kind != ValueKind::Int && e->kind != ValueKind::Float)) {
            error("unknown number \"" + name + "\" set for " + owner);
            continue;
        }
        if (e->kind == ValueKind::Int) {
            // A number out of an int's range cannot be converted.
            if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) {
                error("number \"" + name + "\" set for " + owner + " is out of range");
                continue;
            }
            *static_cast<int*>(e->target) = static_cast<int>(v);
        } else {
            *static_cast<float*>(e->target) = static_cast<float>(v);
        }
    }
    for (const auto& [name, v] : bd.bools) {
        const ValueEntry* e = valueNamed(name);
        if (!e || e->kind != ValueKind::Bool) {
            error("unknown flag \"" + name + "\" set for " + owner);
            continue;
        }
        *static_cast<bool*>(e->target) = v;
    }
    for (const auto& [name, v] : bd.strings) {
        const ValueEntry* e = valueNamed(name);
        if (!e || e->kind != ValueKind::String) {
            error("unknown text value \"" + name + "\" set for " + owner);
            continue;
        }
        *static_cast<std::string*>(e->target) = v;
    }
    for (const auto& p : reg.problems) error(owner + ": " + p);
    for (auto& c : reg.clips) {
        int m = indexByName(def_.clips, c.name);
        if (m < 0) error("clip \"" + c.name + "\" not found, played by " + owner);
        c.out->id = ClipId{static_cast<std::uint32_t>(m)};
    }
    for (auto& s : reg.stepNeeds) {
        int m = reg.stepIndex(s.name);
        if (m < 0)
            error("step \"" + s.name + "\" is scheduled by " + owner +
                  " but no step of that name is registered");
        *s.out = StepId{static_cast<std::uint32_t>(m)};
    }
    for (auto& o : reg.opNeeds) {
        int m = reg.opIndex(o.name);
        if (m < 0)
            error("operation \"" + o.name + "\" is run by " + owner +
                  " but no operation of that name is registered");
        *o.out = m < 0 ? OpRef{} : OpRef{&b, static_cast<std::uint32_t>(m)};
    }
}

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
        for (const auto& s : slots_)
            if (s->b && op.behaviour == s->b->typeName())
                (nodes_[static_cast<std::size_t>(s->node)].survive ? old : fresh)
                    .push_back(s->b.get());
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

void Runtime::destroyNodes(const std::vector<int>& doomed) {
    std::vector<char> dead(nodes_.size(), 0);
    for (int i : doomed) dead[static_cast<std::size_t>(i)] = 1;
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
