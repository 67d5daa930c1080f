#pragma once
// The runtime: one object that owns the live scene, its behaviours, the virtual clock, the
// delayed calls and a seeded random source. The window app advances it by real frame time; tests
// and scripts advance it by fixed frames. The same inputs and seed give the same result.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/content/diagnostics.h"
#include "engine/content/scene_def.h"
#include "engine/runtime/delayed_calls.h"
#include "engine/runtime/records.h"
#include "engine/runtime/scene_names.h"
#include "engine/scene/transform.h"
#include "platform/behaviour.h"
#include "platform/behaviour_types.h"
#include "platform/world.h"

namespace se {

// What the runtime needs from outside; the app and the tests fill it in.
struct Services {
    ProgressStore* store = nullptr;
    AdNetwork* ads = nullptr;  // null: no ads
    VideoAdService* videoAds = nullptr;
    std::map<std::string, std::string> settings;
    std::string language = "en";
    bool largeText = false;  // the player's choice of larger text on screen
    std::uint64_t seed = 1;
    // How many of the newest sounds and of the newest log lines a run keeps for scripts, dumps and
    // tests: far more than any expectation looks back over, and a bound for a long session.
    std::size_t keptRecords = std::size_t{1} << 16;
};

struct SoundRecord {
    double time;
    std::string object, behaviour, slot, sound;
};

struct LogRecord {
    double time;
    bool warning;
    std::string text;
};

// A delayed call waiting to run: its behaviour's type, its step and how long until it falls due.
struct PendingStep {
    std::string_view type, step;
    double remaining;  // seconds; 0 once it is due (it runs in the coming frame)
};

struct TapOutcome {
    bool hit = false;
    ObjectId target;  // what the tap landed on (button, blocker or hit box)
    // Its content, which stays readable when the tap loads the scene again.
    const content::ObjectDef* targetDef = nullptr;
    std::vector<std::string> ran;   // the operations it ran, "Behaviour.Operation"
    std::vector<std::string> told;  // the lines the game told the player in answer
};

// Listeners for the front-ends (sound output, log echo); all optional.
struct RuntimeListener {
    virtual ~RuntimeListener() = default;
    virtual void onSound(const SoundRecord&) {}
    virtual void onLog(const LogRecord&) {}
    virtual void onSceneLoaded() {}
    // At the start of every frame, before anything of the scene runs (services on the same clock).
    virtual void onFrame(double /*dt*/) {}
    // How long from now onFrame will leave the scene alone (the simulated ads: until their next
    // event falls due; infinity for a listener that only watches). The runtime skips no frame
    // beyond it, and none at all for a listener that does not say.
    virtual double quietSeconds() const { return 0; }
    // The player's input as it arrives, before it runs: a tap at a reference point, a slider
    // moved to a value, the app sent to the background or back, the language switched (a session
    // can be recorded).
    virtual void onTap(glm::vec2 /*at*/) {}
    virtual void onSlider(ObjectId /*id*/, float /*value*/) {}
    virtual void onPaused(bool /*paused*/) {}
    virtual void onLanguage(const std::string& /*language*/) {}
    // A line the game tells the player (World::tell), in their language.
    virtual void onTold(const std::string& /*line*/) {}
    virtual void onLargeText(bool /*large*/) {}
    // The player asked to export or import their progress (World::requestProgressFile).
    virtual void onProgressFile(ProgressFileAction /*action*/) {}
};

class Runtime final : public World {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // A runtime of one scene.
    Runtime(const content::SceneDef& def, const BehaviourTypes& types, Services services);
    // A runtime of several scenes, built first in the first one; `loadScene` goes to any of them
    // by name. The scenes outlive the runtime.
    Runtime(std::vector<const content::SceneDef*> scenes, const BehaviourTypes& types,
            Services services);
    ~Runtime() override;

    // Builds the scene in its authored state. Every content problem is reported in `diag`;
    // returns false when there was any.
    bool start(content::Diagnostics& diag);

    // One frame of `dt` seconds: start-ups, main-thread posts, due delayed calls, updates,
    // routines, animation, trigger contacts, then a pending scene load.
    void frame(double dt);
    // Fixed 1/60 s frames covering `seconds` (rounded to the nearest frame count).
    void advance(double seconds);
    // Jumps the clock straight to the next pending call and runs that frame; false when none.
    bool runToNextCall();
    // Plays up to `most` frames of kFrame at once while they would only move clocks and clips:
    // no posted work, start-up, pending load or routine, no behaviour whose update would act,
    // no trigger that could fire, no clip that shows or hides, no delayed call falling due and
    // no listener event on its way. The clock, the frame count, the listeners and the clips move
    // exactly as that many frames would move them (a clip is sampled where it ends and at the
    // last frame, with the time it would have reached; only the revision moves on less).
    // Returns how many frames it played: 0 when the next frame would run something.
    int skipQuietFrames(int most);

    // Runs the start-ups that are due (as the first frame after a load would), so what they show
    // can be found and tapped at once.
    void prepare() {
        ensureStarted();
        finishStep();
    }

    // Taps. The reference screen is 1080 x 1920 pixels, origin top-left.
    TapOutcome tapAt(float x, float y);
    // Where a tap on the named button or hit box would land, or why it cannot be tapped.
    std::optional<glm::vec2> tapPointOf(ObjectId id, std::string* whyNot) const;
    // The topmost target under a point, as a finger would find it (invalid when nothing).
    ObjectId hitTest(float x, float y) const;
    bool setSlider(ObjectId id, float value, std::string* whyNot);
    // Runs "Behaviour.Operation" or "Object/Behaviour.Operation" directly (test set-up only).
    bool call(const std::string& op, std::string* whyNot);
    void setPaused(bool paused);

    // Views for scripts, dumps and front-ends.
    // The scene as last built.
    const content::SceneDef& def() const { return *def_; }
    // The newest sounds and log lines of the run, indexed from its start (records.h).
    const Records<SoundRecord>& sounds() const { return sounds_; }
    const Records<LogRecord>& logs() const { return logs_; }
    std::uint64_t frameCount() const { return frames_; }
    // Bumped on every change a player could see (objects shown, moved, re-coloured, texts, the
    // light, a scene load), so a front-end draws only when it moved on.
    std::uint64_t revision() const { return revision_; }
    ViewCamera viewCamera() const;
    ObjectId activeCamera() const;
    const content::ObjectDef* defOf(ObjectId id) const;
    glm::mat4 worldMatrix(ObjectId id) const;
    std::vector<ObjectId> objects() const;  // every live-or-hidden object, scene order
    // The rotation relative to the parent, as the scene keeps it (worldEuler is derived from it).
    glm::quat localRotation(ObjectId id) const;
    std::vector<ObjectId> uiInDrawOrder() const;
    std::string resolveText(const std::string& keyOrLiteral) const;
    const std::string& language() const override { return services_.language; }
    void setLanguage(std::string lang) override {
        for (auto* l : listeners_) l->onLanguage(lang);
        changeIf(services_.language, lang);
    }
    bool largeText() const override { return services_.largeText; }
    void setLargeText(bool large) override {
        for (auto* l : listeners_) l->onLargeText(large);
        changeIf(services_.largeText, large);
    }
    std::vector<std::pair<std::string, Behaviour*>> behaviours() const;  // "Object/Type"
    Behaviour* findBehaviour(const std::string& name, std::string* whyNot) const;
    std::vector<std::string> pendingCalls() const;  // "Type.Step", in run order
    std::vector<PendingStep> pendingSteps() const;  // in run order
    bool hasPendingCalls() const { return !calls_.empty(); }
    float sliderValue(ObjectId id) const;
    std::string materialName(MaterialId id) const;
    std::string spriteName(SpriteId id) const;
    MaterialId materialNamed(const std::string& name) const;
    void addListener(RuntimeListener* l) { listeners_.push_back(l); }
    void removeListener(RuntimeListener* l) { std::erase(listeners_, l); }
    nlohmann::json dump() const;
    bool reloadPending() const { return reloadPending_; }

    // World.
    ObjectId find(std::string_view name) const override;
    std::vector<ObjectId> findAll(std::string_view name) const override;
    bool alive(ObjectId id) const override;
    const std::string& nameOf(ObjectId id) const override;
    void setShown(ObjectId id, bool shown) override;
    bool shown(ObjectId id) const override;
    bool live(ObjectId id) const override;
    Vec3 worldPosition(ObjectId id) const override;
    void setWorldPosition(ObjectId id, Vec3 position) override;
    Vec3 worldEuler(ObjectId id) const override;
    void setWorldEuler(ObjectId id, Vec3 euler) override;
    Vec3 localPosition(ObjectId id) const override;
    void setLocalPosition(ObjectId id, Vec3 position) override;
    Vec3 localScale(ObjectId id) const override;
    void setLocalScale(ObjectId id, Vec3 scale) override;
    bool colliderEnabled(ObjectId id) const override;
    void setColliderEnabled(ObjectId id, bool enabled) override;
    MaterialId material(ObjectId id) const override;
    void setMaterial(ObjectId id, MaterialId material) override;
    void playClip(ObjectId id, ClipId clip) override;
    bool animatorEnabled(ObjectId id) const override;
    void setAnimatorEnabled(ObjectId id, bool enabled) override;
    std::string text(ObjectId id) const override;
    void setText(ObjectId id, std::string_view keyOrLiteral) override;
    bool hasText(std::string_view key) const override;
    Color imageColor(ObjectId id) const override;
    void setImageColor(ObjectId id, Color color) override;
    SpriteId sprite(ObjectId id) const override;
    void setSprite(ObjectId id, SpriteId sprite) override;
    void keepAcrossLoads(ObjectId id) override;
    void destroyObject(ObjectId id) override;
    Behaviour* behaviourOn(ObjectId id, std::string_view type) const override;
    float ambientIntensity() const override { return ambient_; }
    void setAmbientIntensity(float intensity) override { changeIf(ambient_, intensity); }
    float mixerFloat(std::string_view parameter) const override;
    bool setMixerFloat(std::string_view parameter, float value) override;
    void loadScene(std::string_view name) override;
    double time() const override { return time_; }
    float deltaTime() const override { return static_cast<float>(lastDt_); }
    float randomSigned() override;
    // Draws made from the seeded random source since the runtime was made: with the seed, its
    // whole state (a walk that compares states counts it).
    std::uint64_t randomDraws() const { return randomDraws_; }
    DebugLog& log() override { return log_; }
    ProgressStore& store() override { return *services_.store; }
    AdNetwork& adNetwork() override { return *ads_; }
    VideoAdService& videoAds() override { return *videoAds_; }
    std::optional<std::string> setting(std::string_view key) const override;
    void postToMainThread(std::function<void()> fn) override;
    void tell(std::string_view textKey) override;
    void requestProgressFile(ProgressFileAction action) override;
    void schedule(Behaviour& owner, StepId step, double delaySeconds) override;
    void playSound(Behaviour& owner, std::string_view slot, SoundId sound) override;
    void startRoutine(Behaviour& owner, std::function<bool()> step) override;

  private:
    struct Node;
    struct Slot;
    struct Playback;
    class Log final : public DebugLog {
      public:
        explicit Log(Runtime& rt) : rt_(rt) {}
        void info(std::string_view line) override { rt_.addLog(false, line); }
        void warning(std::string_view line) override { rt_.addLog(true, line); }

      private:
        Runtime& rt_;
    };

    template <class T>
    void changeIf(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++revision_;
    }
    Node* node(ObjectId id);
    const Node* node(ObjectId id) const;
    ObjectId idOf(int index) const;
    void warnBadHandle(const char* what) const;
    void addLog(bool warning, std::string_view line);
    friend class Binder;
    bool build(content::Diagnostics* diag);
    std::vector<int> createNodes();  // the node of each object of the scene, in its order
    void createBehaviours(const std::vector<int>& built, content::Diagnostics* diag);
    void bindBehaviour(Slot& slot, content::Diagnostics* diag);
    void bindOperations(const std::vector<int>& built, content::Diagnostics* diag);
    bool resolveOp(const content::OpName& op, bool floatOp, Behaviour** target,
                   std::uint32_t* index, content::Diagnostics* diag) const;
    void teardown();
    void enterScene(const content::SceneDef& scene);
    void destroyNodes(const std::vector<int>& doomed);
    void destroyNow(ObjectId id);
    int allocNode();
    void indexScene();
    void ensureStarted();
    void runDueCalls();
    void stepRoutines();
    void sampleAnimation(double dt);
    void clockAnimation(double dt);
    // Whether the coming frames would run nothing; `lookOnly` gets the slots whose update moves
    // only their own object's look, which the quiet frames run themselves.
    bool framesWouldIdle(std::vector<Slot*>& lookOnly);
    bool runningClipShows(const content::ClipDef& clip) const;
    void sampleClip(int nodeIndex, const content::ClipDef& clip, float t);
    void checkTriggers();
    void finishStep();
    void dispatchTap(int nodeIndex, TapOutcome& out);
    // Moves whenever anything of the game changes (runtime_taps.cpp): what the behaviours that
    // hear taps are told.
    std::uint64_t changeMark() const;
    glm::mat4 worldMatrixOf(int index) const;
    glm::quat worldRotationOf(int index) const;
    bool liveIndex(int index) const;

    std::vector<const content::SceneDef*> scenes_;
    const content::SceneDef* def_;
    const content::SceneDef* next_ = nullptr;  // the scene a pending load builds
    const BehaviourTypes& types_;
    Services services_;
    std::unique_ptr<AdNetwork> ownedAds_;
    std::unique_ptr<VideoAdService> ownedVideoAds_;
    AdNetwork* ads_ = nullptr;
    VideoAdService* videoAds_ = nullptr;
    Log log_{*this};

    std::vector<Node> nodes_;
    std::vector<int> freeNodes_;
    std::unordered_map<std::string, std::vector<int>> byName_;
    std::unique_ptr<SceneNames> names_;  // of the scene as last built
    std::vector<std::unique_ptr<Slot>> slots_;
    // Every behaviour by its type name, for operations the content names without their object.
    std::unordered_map<std::string_view, std::vector<Slot*>> byType_;
    DelayedCalls calls_;
    std::vector<Playback> playbacks_;
    std::vector<int> colliders_, triggers_, tagged_, ui_;
    // The objects with a camera: every tap asks which one is live, and a walk over all objects
    // and their definitions would cost it most of its time.
    std::vector<int> cameras_;
    // The objects with an animator, in scene-node order: every frame samples those that run, and
    // a walk over all objects for them was most of a quiet frame's cost.
    std::vector<int> animated_;
    std::vector<int> inOrder_;  // every object in scene order, for objects()
    std::set<std::pair<int, int>> contacts_;
    std::vector<std::vector<int>> clipTargets_;  // per clip, per track: node index or -1 (self)
    std::map<std::string, float> mixer_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    std::mt19937_64 rng_;
    std::uint64_t randomDraws_ = 0;
    double time_ = 0, lastDt_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t revision_ = 0;
    // Bumped by what the revision does not follow: steps scheduled, routines started, the mixer
    // moved, scene loads, the device asked for the progress file. A sound or a clip alone is not a
    // change of the game: a press that plays its click and its animation but moves no counter has
    // done nothing.
    std::uint64_t acts_ = 0;
    float ambient_ = 1;
    bool reloadPending_ = false;
    std::vector<ObjectId> doomed_;  // objects to destroy at the end of the current step
    int orderCounter_ = 0;
    bool inFrame_ = false;
    bool inStep_ = false;
    TapOutcome* tapping_ = nullptr;  // the tap under way, which collects the lines told
    Records<SoundRecord> sounds_{services_.keptRecords};
    Records<LogRecord> logs_{services_.keptRecords};
    std::vector<RuntimeListener*> listeners_;
};

}  // namespace se
