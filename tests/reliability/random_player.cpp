#include "tests/reliability/random_player.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/content/loader.h"
#include "engine/script/session.h"
#include "engine/settings/settings.h"
#include "game/behaviours.h"
#include "tests/reliability/player_invariants.h"

namespace se::test {

namespace fs = std::filesystem;

namespace {

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

bool isUi(const Runtime& rt, ObjectId id) {
    const auto* d = rt.defOf(id);
    return d->ui.kind != content::UiKind::None && d->ui.kind != content::UiKind::Canvas;
}

// The objects a finger could ever aim at: buttons, sliders, images and panels, and hit boxes.
std::vector<ObjectId> aimable(const Runtime& rt) {
    std::vector<ObjectId> out;
    for (ObjectId id : rt.objects())
        if (isUi(rt, id) || rt.defOf(id)->collider) out.push_back(id);
    return out;
}

// One run: a new save, played until its taps are spent or an invariant breaks. Every step is
// written down as a line of the script language, so that the run can be replayed.
class Run {
  public:
    Run(const content::SceneDef& def, const BehaviourTypes& types, const Settings& settings,
        std::uint64_t seed, PlayerFigures& figures)
        : rng_(seed), seed_(seed), figures_(figures) {
        std::string pattern = (fs::temp_directory_path() / "se-random-play-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        SessionConfig config;
        config.saveDir = dir_ / "save";
        config.seed = seed;
        config.settings = settings.values;
        config.simulatedAds = settings.simulatedAds;
        session_ = std::make_unique<Session>(def, types, config);
        content::Diagnostics diag;
        std::string notice;
        if (!session_->start(diag, &notice)) throw std::runtime_error(diag.text());
    }
    ~Run() {
        session_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays `taps` taps; returns what broke, or an empty string.
    std::string play(std::uint64_t taps) {
        for (std::uint64_t n = 0; n < taps; ++n) {
            if (chance(1.0 / 1500)) {
                restart();
            } else if (auto broke = tap(); !broke.empty()) {
                return broke;
            }
            playFrames();
            if (auto broke = check(); !broke.empty()) return broke;
        }
        return {};
    }

    void writeReplay(const fs::path& file, const std::string& failure) const {
        std::ofstream out(file);
        out << "# Random play, run seed " << seed_ << ": replay with\n"
            << "#   school-escape --content CONTENT --seed " << seed_ << " script "
            << file.filename().string() << "\n";
        for (const auto& line : script_) out << line << "\n";
        out << "# broke here: " << failure << "\n";
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    void restart() {
        session_->restart();
        bound_.clear();
        script_.push_back("restart");
        figures_.restarts++;
        preferContinue_ = chance(0.5);
        resetRan_ = false;
    }

    // Finds a tappable target: mostly among the tappable ones that run an operation, now and
    // then among the inert ones (walls, panels, overlays), which a finger also meets; a continue
    // after a restart is preferred half the time. Within a group the pick is uniform: the first
    // tappable one of a random order. Returns what broke, or an empty string.
    std::string tap() {
        Runtime& rt = session_->rt();
        // The aimable objects change only when the scene is built again (a restart, a reload).
        if (bound_.empty() || !rt.alive(bound_.front())) sortTargets(rt);
        std::optional<glm::vec2> point;
        ObjectId aimed;
        if (preferContinue_) {
            preferContinue_ = false;
            ObjectId conti = rt.find("Conti");
            if (conti.valid() && (point = rt.tapPointOf(conti, nullptr))) aimed = conti;
        }
        // When nothing that runs an operation can be tapped (a cut-scene's overlay covers the
        // screen), the player mostly waits for it instead of tapping the overlay.
        if (!point && chance(0.9)) point = pick(rt, bound_, &aimed);
        if (!point && chance(0.2)) point = pick(rt, inert_, &aimed);
        if (!point) return {};  // nothing can be tapped this moment: time goes on
        if (auto broke = checkHit(rt, aimed, rt.hitTest(point->x, point->y)); !broke.empty())
            return broke;

        const std::string name = rt.nameOf(aimed);
        const auto* def = rt.defOf(aimed);
        if (def->ui.kind == content::UiKind::Slider) {
            const float v = std::uniform_real_distribution<float>(def->ui.min, def->ui.max)(rng_);
            script_.push_back("slider " + name + " " + number(v));
            figures_.sliderMoves++;
            figures_.taps++;
            std::string why;
            if (!rt.setSlider(aimed, v, &why))
                return "the slider \"" + name + "\" cannot be moved: " + why;
            return {};
        }
        // By name where the name is the object's own, as the replay's `tap` finds it.
        script_.push_back(rt.find(name) == aimed
                              ? "tap " + name
                              : "tap-at " + number(point->x) + " " + number(point->y));
        figures_.taps++;
        if (name == "Conti") figures_.continues++;
        TapOutcome outcome = session_->rt().tapAt(point->x, point->y);
        for (const auto& op : outcome.ran) {
            if (op == "Item.PushButtonSaku") {
                resetRan_ = true;
                figures_.resets++;
            }
        }
        if (!outcome.hit || !(outcome.target == aimed))
            return "the tap on \"" + name + "\" landed elsewhere";
        return {};
    }

    void sortTargets(const Runtime& rt) {
        bound_.clear();
        inert_.clear();
        for (ObjectId id : aimable(rt)) {
            const auto* d = rt.defOf(id);
            (d->onTap.empty() && !d->ui.onChange ? inert_ : bound_).push_back(id);
        }
    }

    std::optional<glm::vec2> pick(const Runtime& rt, std::vector<ObjectId>& group,
                                  ObjectId* aimed) {
        for (std::size_t n = 0; n < group.size(); ++n) {
            std::swap(group[n],
                      group[std::uniform_int_distribution<std::size_t>(n, group.size() - 1)(rng_)]);
            // Most objects are hidden at any moment; those are passed over before the full test.
            const ObjectId id = group[n];
            if (!rt.live(id) || (!isUi(rt, id) && !rt.colliderEnabled(id))) continue;
            if (auto point = rt.tapPointOf(id, nullptr)) {
                *aimed = id;
                return point;
            }
        }
        return std::nullopt;
    }

    // Mostly a few frames, sometimes a second or so, now and then long enough for a cut-scene.
    void playFrames() {
        const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
        const int frames = roll < 0.7    ? std::uniform_int_distribution<int>(1, 5)(rng_)
                           : roll < 0.95 ? std::uniform_int_distribution<int>(6, 60)(rng_)
                                         : std::uniform_int_distribution<int>(61, 300)(rng_);
        for (int n = 0; n < frames; ++n) session_->rt().frame(Runtime::kFrame);
        script_.push_back("frames " + std::to_string(frames));
        figures_.frames += static_cast<std::uint64_t>(frames);
    }

    std::string check() {
        const Runtime& rt = session_->rt();
        for (logsSeen_ = std::max(logsSeen_, rt.logs().first()); logsSeen_ < rt.logs().size();
             ++logsSeen_)
            figures_.warnings += rt.logs()[logsSeen_].warning;
        figures_.mostKeys =
            std::max<std::uint64_t>(figures_.mostKeys, session_->store().keys().size());
        std::string broke = invariants_.check(rt, session_->store(), resetRan_);
        resetRan_ = false;
        return broke;
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    PlayerFigures& figures_;
    fs::path dir_;
    std::unique_ptr<Session> session_;
    PlayInvariants invariants_;
    std::vector<std::string> script_;
    std::vector<ObjectId> bound_, inert_;
    bool preferContinue_ = false, resetRan_ = false;
    std::size_t logsSeen_ = 0;
};

}  // namespace

std::string summary(const PlayerOptions& options, const PlayerFigures& f) {
    std::ostringstream out;
    out << "random play (seed " << options.seed << "): " << f.taps << " taps (" << f.sliderMoves
        << " on sliders), " << f.frames << " frames, " << f.runs << " runs, " << f.restarts
        << " restarts, " << f.continues << " continues, " << f.resets << " data resets, at most "
        << f.mostKeys << " keys stored, " << f.warnings << " warnings logged";
    return out.str();
}

PlayerResult playRandomly(const PlayerOptions& options, std::ostream& progress) {
    PlayerResult result;
    content::Diagnostics diag;
    auto def = content::loadScene(options.content, diag);
    if (!def) {
        result.ok = false;
        result.failure = "the content does not load:\n" + diag.text();
        return result;
    }
    std::string error;
    auto settings = readSettingsFile(options.settings, &error);
    if (!settings) {
        result.ok = false;
        result.failure = error;
        return result;
    }
    BehaviourTypes types;
    registerGameBehaviours(types);

    std::mt19937_64 runs(options.seed);
    PlayerFigures& f = result.figures;
    while (f.taps < options.taps) {
        const std::uint64_t seed = runs();
        const std::uint64_t taps = std::min(
            options.taps - f.taps, std::uniform_int_distribution<std::uint64_t>(200, 3000)(runs));
        Run run(*def, types, *settings, seed, f);
        f.runs++;
        const std::uint64_t before = f.taps;
        std::string broke = run.play(taps);
        if (broke.empty() && f.taps == before) broke = "nothing could be tapped in a whole run";
        if (!broke.empty()) {
            const fs::path dir =
                options.replayDir.empty() ? fs::temp_directory_path() : options.replayDir;
            result.ok = false;
            result.replay = dir / ("random-play-" + std::to_string(seed) + ".txt");
            run.writeReplay(result.replay, broke);
            result.failure = "run seed " + std::to_string(seed) + " (player seed " +
                             std::to_string(options.seed) + "), after " + std::to_string(f.taps) +
                             " taps: " + broke + "; replay: " + result.replay.string();
            return result;
        }
        if (f.runs % 50 == 0)
            progress << "random play: " << f.taps << " taps in " << f.runs << " runs\n";
    }
    return result;
}

}  // namespace se::test
