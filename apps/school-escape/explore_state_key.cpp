#include "apps/school-escape/explore_state_key.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace se {

namespace {

// Positions, angles and colours to a ten-thousandth: the same pose reached along two paths
// differs only in rounding.
std::int64_t quantize(float v) {
    // Half away from zero, as llround does, without its cost on every number of every state.
    const double scaled = static_cast<double>(v) * 1e4;
    return static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
}

// Every fact of a state goes through one of these, so the hash and the text never disagree.
class Sink {
  public:
    virtual ~Sink() = default;
    virtual void begin(std::string_view kind, std::string_view name) = 0;
    virtual void number(std::string_view field, std::int64_t v) = 0;
    virtual void text(std::string_view field, std::string_view v) = 0;
    void real(std::string_view field, float v) { number(field, quantize(v)); }
    void vec(std::string_view field, Vec3 v) {
        real(field, v.x);
        real(field, v.y);
        real(field, v.z);
    }
    // A rotation relative to the parent (whose own is part of the state too): q and -q turn
    // alike, so the sign is fixed first.
    void rotation(std::string_view field, glm::quat q) {
        if (q.w < 0 || (q.w == 0 && (q.x < 0 || (q.x == 0 && (q.y < 0 || (q.y == 0 && q.z < 0))))))
            q = -q;
        real(field, q.w);
        real(field, q.x);
        real(field, q.y);
        real(field, q.z);
    }
};

// Two independent 64-bit hashes of the same stream of words: a collision of both among the
// states of one exploration is not a concern.
class HashSink final : public Sink {
  public:
    void begin(std::string_view kind, std::string_view name) override {
        bytes(kind);
        bytes(name);
    }
    void number(std::string_view, std::int64_t v) override { word(static_cast<std::uint64_t>(v)); }
    void text(std::string_view, std::string_view v) override { bytes(v); }
    StateKey key() const { return {mix(a_), mix(b_ + 1)}; }

  private:
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A state is tens of thousands of words: each costs two multiplications here, and the
    // full mix comes once, at the end.
    void word(std::uint64_t w) {
        a_ = (a_ ^ w) * 0x9e3779b97f4a7c15ULL;
        a_ ^= a_ >> 29;
        b_ = (b_ + w) * 0xc2b2ae3d27d4eb4fULL;
        b_ = (b_ << 31) | (b_ >> 33);
    }
    void bytes(std::string_view s) {
        std::size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            word(w);
        }
        std::uint64_t last = s.size();  // the length ends each text, so "ab"+"c" is not "a"+"bc"
        for (std::size_t k = 0; i < s.size(); ++i, ++k)
            last ^= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])) << (8 * (k + 1));
        word(last);
    }
    std::uint64_t a_ = 0xcbf29ce484222325ULL, b_ = 0x243f6a8885a308d3ULL;
};

class TextSink final : public Sink {
  public:
    void begin(std::string_view kind, std::string_view name) override {
        if (!out.empty()) out += '\n';
        out.append(kind).append(" ").append(name);
    }
    void number(std::string_view field, std::int64_t v) override {
        out.append(" ").append(field).append("=").append(std::to_string(v));
    }
    void text(std::string_view field, std::string_view v) override {
        out.append(" ").append(field).append("=\"").append(v).append("\"");
    }
    std::string out;
};

// The objects a running animator moves (itself and whatever its looping clip's tracks name): their
// pose, and their shown flag where a track sets it, follow the clock alone.
void markAnimated(const Runtime& rt, const std::vector<ObjectId>& objects, LeftOutFacts& out) {
    for (ObjectId id : objects) {
        if (!rt.animatorEnabled(id)) continue;
        const content::ObjectDef& d = *rt.defOf(id);
        out.mark(id, LeftOutFacts::kPose);
        for (const auto& clip : rt.def().clips) {
            if (clip.name != d.animator) continue;
            for (const auto& track : clip.tracks) {
                const char what = track.property == content::TrackProperty::Shown
                                      ? LeftOutFacts::kShown
                                      : LeftOutFacts::kPose;
                if (track.target.empty()) {
                    out.mark(id, what);
                    continue;
                }
                // A track names its target; every object of that name is moved.
                for (ObjectId t : rt.findAll(track.target)) out.mark(t, what);
            }
        }
    }
}

void describeAds(const SimulatedAds& ads, Sink& sink) {
    for (const BannerState& b : ads.banners()) {
        sink.begin("banner", b.adUnitId);
        sink.number("loaded", b.loaded);
        sink.number("shown", b.shown);
    }
    if (auto full = ads.fullScreen()) {
        sink.begin("full-screen ad", full->id);
        sink.number("kind", static_cast<int>(full->kind));
        sink.real("left", static_cast<float>(full->timeLeft));
    }
}

void describe(const Runtime& rt, const ProgressStore& store, const SimulatedAds* ads,
              const LeftOutFacts* leftOut, Sink& sink) {
    const std::vector<ObjectId> objects = rt.objects();
    LeftOutFacts moving = leftOut ? *leftOut : LeftOutFacts{};
    markAnimated(rt, objects, moving);
    const ObjectId cam = rt.activeCamera();
    sink.begin("camera", cam.valid() ? rt.nameOf(cam) : "");
    if (cam.valid()) {
        sink.vec("position", rt.worldPosition(cam));
        sink.vec("euler", rt.worldEuler(cam));
    }
    // The random source: the camera's shake draws from it, and where a shake is still running
    // at the next step, the draws decide where the camera stands then.
    sink.begin("random", "");
    sink.number("draws", static_cast<std::int64_t>(rt.randomDraws()));
    sink.begin("light", "");
    sink.real("ambient", rt.ambientIntensity());
    for (const auto& p : rt.def().mixer) {
        sink.begin("mixer", p.name);
        sink.real("value", rt.mixerFloat(p.name));
    }

    for (ObjectId id : objects) {
        const content::ObjectDef& d = *rt.defOf(id);
        sink.begin("object", rt.nameOf(id));
        if (!moving.has(id, LeftOutFacts::kShown)) sink.number("shown", rt.shown(id));
        if (d.collider) sink.number("collider", rt.colliderEnabled(id));
        sink.number("material", rt.material(id).index);
        if (!moving.has(id, LeftOutFacts::kText)) sink.text("text", rt.text(id));
        sink.number("animator", rt.animatorEnabled(id));
        if (d.ui.kind != content::UiKind::None) {
            const Color c = rt.imageColor(id);
            sink.real("r", c.r);
            sink.real("g", c.g);
            sink.real("b", c.b);
            sink.real("a", c.a);
            sink.number("sprite", rt.sprite(id).index);
            if (d.ui.kind == content::UiKind::Slider) sink.real("slider", rt.sliderValue(id));
        }
        if (!moving.has(id, LeftOutFacts::kPose)) {
            sink.vec("position", rt.localPosition(id));
            sink.rotation("rotation", rt.localRotation(id));
            sink.vec("scale", rt.localScale(id));
        }
    }

    for (const auto& [name, b] : rt.behaviours()) {
        sink.begin("behaviour", name);
        for (const auto& v : b->registry().values) {
            if (std::find(moving.values.begin(), moving.values.end(), v.target) !=
                moving.values.end())
                continue;
            switch (v.kind) {
                case ValueKind::Int:
                    sink.number(v.name, *static_cast<const int*>(v.target));
                    break;
                case ValueKind::Bool:
                    sink.number(v.name, *static_cast<const bool*>(v.target));
                    break;
                case ValueKind::Float:
                    sink.real(v.name, *static_cast<const float*>(v.target));
                    break;
                case ValueKind::AtomicBool:
                    sink.number(v.name, static_cast<const std::atomic<bool>*>(v.target)->load());
                    break;
                case ValueKind::String:
                    break;  // settings and identifiers, which no tap changes
            }
        }
    }

    sink.begin("pending", "");
    for (const PendingStep& step : rt.pendingSteps()) {
        sink.text("type", step.type);
        sink.text("step", step.step);
        sink.real("in", static_cast<float>(step.remaining));
    }
    for (const auto& key : store.keys()) {
        sink.begin("key", key);
        sink.number("value", store.read(key));
    }
    if (ads) describeAds(*ads, sink);
}

}  // namespace

void LeftOutFacts::mark(ObjectId id, char what) {
    if (!id.valid()) return;
    if (id.index >= marks.size()) marks.resize(id.index + 1, 0);
    marks[id.index] |= what;
}

StateKey stateKey(const Runtime& rt, const ProgressStore& store, const SimulatedAds* ads,
                  const LeftOutFacts* leftOut) {
    HashSink sink;
    describe(rt, store, ads, leftOut, sink);
    return sink.key();
}

std::string stateText(const Runtime& rt, const ProgressStore& store, const SimulatedAds* ads,
                      const LeftOutFacts* leftOut) {
    TextSink sink;
    describe(rt, store, ads, leftOut, sink);
    return sink.out;
}

}  // namespace se
