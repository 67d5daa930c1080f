// A tap on a target runs its operations; the behaviours that hear taps are told of it before and
// after, with whether the game changed (the game's answer to a tap that changes nothing lives
// there, not in the operations).

#include <functional>

#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_internal.h"

namespace se {

namespace {

void mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

}  // namespace

std::uint64_t Runtime::changeMark() const {
    std::uint64_t h = 0;
    mix(h, revision_);
    mix(h, acts_);
    // Flags, counters and gates that show nothing of themselves are the game too.
    for (const auto& s : slots_) {
        for (const ValueEntry& v : s->b->registry().values) {
            switch (v.kind) {
                case ValueKind::Int:
                    mix(h, static_cast<std::uint64_t>(*static_cast<int*>(v.target)));
                    break;
                case ValueKind::Bool:
                    mix(h, *static_cast<bool*>(v.target) ? 1 : 2);
                    break;
                case ValueKind::Float:
                    mix(h, std::hash<float>{}(*static_cast<float*>(v.target)));
                    break;
                case ValueKind::String:
                    mix(h, std::hash<std::string>{}(*static_cast<std::string*>(v.target)));
                    break;
                case ValueKind::AtomicBool:
                    mix(h, static_cast<std::atomic<bool>*>(v.target)->load() ? 3 : 4);
                    break;
            }
        }
    }
    return h;
}

void Runtime::dispatchTap(int index, TapOutcome& out) {
    out.hit = true;
    out.target = idOf(index);
    out.targetDef = nodes_[static_cast<std::size_t>(index)].def;
    // Copy the bindings: an operation may load the scene again.
    const auto bound = nodes_[static_cast<std::size_t>(index)].onTap;
    std::vector<Behaviour*> hearers;
    if (!bound.empty())
        for (const auto& s : slots_)
            if (s->b->hearsTaps()) hearers.push_back(s->b.get());
    std::vector<Behaviour*> ran;
    for (const auto& b : bound) ran.push_back(b.target);
    HeardTap heard{SceneObject(this, out.target), ran, false, false};
    for (Behaviour* h : hearers) h->onTap(heard);
    const std::uint64_t before = hearers.empty() ? 0 : changeMark();
    for (const auto& b : bound) {
        out.ran.push_back(b.text);
        b.target->registry().ops[b.index].fn();
        if (reloadPending_) break;
    }
    if (hearers.empty()) return;
    heard.done = true;
    heard.changed = reloadPending_ || changeMark() != before;
    for (Behaviour* h : hearers) h->onTap(heard);
}

}  // namespace se
