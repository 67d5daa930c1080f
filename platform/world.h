#pragma once
// Everything a behaviour may ask of the engine. The game sees the engine only through this class
// and the handles built on it (SceneObject and the field types of behaviour.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/log.h"
#include "platform/progress_store.h"
#include "platform/types.h"

namespace se {

class Behaviour;

// The player's progress moved to another device or browser: written out to a file, or replaced
// by one read in.
enum class ProgressFileAction { Export, Import };

class World {
  public:
    virtual ~World() = default;

    // Objects of the scene.
    virtual ObjectId find(std::string_view name) const = 0;
    virtual std::vector<ObjectId> findAll(std::string_view name) const = 0;
    virtual bool alive(ObjectId id) const = 0;
    virtual const std::string& nameOf(ObjectId id) const = 0;
    virtual void setShown(ObjectId id, bool shown) = 0;
    virtual bool shown(ObjectId id) const = 0;
    virtual bool live(ObjectId id) const = 0;
    virtual Vec3 worldPosition(ObjectId id) const = 0;
    virtual void setWorldPosition(ObjectId id, Vec3 position) = 0;
    virtual Vec3 worldEuler(ObjectId id) const = 0;
    virtual void setWorldEuler(ObjectId id, Vec3 euler) = 0;
    virtual Vec3 localPosition(ObjectId id) const = 0;
    virtual void setLocalPosition(ObjectId id, Vec3 position) = 0;
    virtual Vec3 localScale(ObjectId id) const = 0;
    virtual void setLocalScale(ObjectId id, Vec3 scale) = 0;
    virtual bool colliderEnabled(ObjectId id) const = 0;
    virtual void setColliderEnabled(ObjectId id, bool enabled) = 0;
    virtual MaterialId material(ObjectId id) const = 0;
    virtual void setMaterial(ObjectId id, MaterialId material) = 0;
    virtual void playClip(ObjectId id, ClipId clip) = 0;
    virtual bool animatorEnabled(ObjectId id) const = 0;
    virtual void setAnimatorEnabled(ObjectId id, bool enabled) = 0;
    // UI text takes a text key of the content (shown in the player's language) or, when no text
    // of that key exists, the literal string.
    virtual std::string text(ObjectId id) const = 0;
    virtual void setText(ObjectId id, std::string_view keyOrLiteral) = 0;
    // Whether the content has a text of that key.
    virtual bool hasText(std::string_view key) const = 0;
    virtual Color imageColor(ObjectId id) const = 0;
    virtual void setImageColor(ObjectId id, Color color) = 0;
    virtual SpriteId sprite(ObjectId id) const = 0;
    virtual void setSprite(ObjectId id, SpriteId sprite) = 0;
    virtual void keepAcrossLoads(ObjectId id) = 0;
    // Only for an object that finds its twin already alive after a scene load. The object goes at
    // the end of the current tap, call or frame.
    virtual void destroyObject(ObjectId id) = 0;
    // The behaviour of the given type on the object, or nullptr.
    virtual Behaviour* behaviourOn(ObjectId id, std::string_view type) const = 0;

    // Scene-wide state.
    virtual float ambientIntensity() const = 0;
    virtual void setAmbientIntensity(float intensity) = 0;
    virtual float mixerFloat(std::string_view parameter) const = 0;
    virtual bool setMixerFloat(std::string_view parameter, float value) = 0;
    // Loads a scene by name at the end of the current step; every pending call is dropped at once.
    virtual void loadScene(std::string_view name) = 0;

    // The player's reading choices, switched live from the settings panel: the language every
    // text and label is shown in ("en", "ja") and normal or large text. The app keeps both.
    virtual const std::string& language() const = 0;
    virtual void setLanguage(std::string language) = 0;
    virtual bool largeText() const = 0;
    virtual void setLargeText(bool large) = 0;

    // Time and chance.
    virtual double time() const = 0;
    virtual float deltaTime() const = 0;
    virtual float randomSigned() = 0;  // uniform in [-1, 1]

    // Services.
    virtual DebugLog& log() = 0;
    virtual ProgressStore& store() = 0;
    virtual AdNetwork& adNetwork() = 0;
    virtual VideoAdService& videoAds() = 0;
    // A setting of the build (ad unit identifiers, game identifier); empty when not set.
    virtual std::optional<std::string> setting(std::string_view key) const = 0;
    // Safe from any thread: runs the function on the main thread at the start of the next frame.
    virtual void postToMainThread(std::function<void()> fn) = 0;

    // A line for the player, a text key of the content in their language, shown a moment over
    // the game and kept among the log lines. Nothing of the game's state changes.
    virtual void tell(std::string_view textKey) = 0;
    // The player asked, from the settings panel, to move their progress as a file. The device
    // does the file (the desktop: a fixed file in the save folder; a browser: a download, a file
    // the player picks) and tells the player how it went; where it offers none, nothing happens.
    virtual void requestProgressFile(ProgressFileAction action) = 0;

    // Services bound to one behaviour.
    virtual void schedule(Behaviour& owner, StepId step, double delaySeconds) = 0;
    virtual void playSound(Behaviour& owner, std::string_view slot, SoundId sound) = 0;
    // Runs `step` once now and then once per frame until it returns false.
    virtual void startRoutine(Behaviour& owner, std::function<bool()> step) = 0;
};

}  // namespace se
