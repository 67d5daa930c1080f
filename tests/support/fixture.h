#pragma once
// A small scene for one test: content text in, a running headless runtime out. Objects, sounds,
// materials and clips that the behaviours bind but the test does not care about can be filled
// in as plain stand-ins, so a test writes only what it looks at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "platform/behaviour_types.h"

namespace se::test {

class MemoryStore : public ProgressStore {
  public:
    bool write(std::string_view key, bool value) override {
        values[std::string(key)] = value;
        writes.push_back(std::string(key));
        return true;
    }
    bool exists(std::string_view key) const override { return values.count(std::string(key)) != 0; }
    bool read(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it != values.end() && it->second;
    }
    void erase(std::string_view key) override {
        values.erase(std::string(key));
        erased.push_back(std::string(key));
    }
    std::vector<std::string> keys() const override {
        std::vector<std::string> k;
        for (const auto& [name, v] : values) k.push_back(name);
        return k;
    }
    std::map<std::string, bool> values;
    std::vector<std::string> writes, erased;
};

struct FixtureOptions {
    // Adds a hidden stand-in for every object, material, sound, sprite and clip that a behaviour
    // binds and the content leaves out.
    bool standIns = true;
    Services services;
    // Behaviour types of the test itself, beside the game's.
    std::function<void(BehaviourTypes&)> extraTypes;
};

class Fixture {
  public:
    // `scene` is the text of one content file (the root), holding "scene" and what the test needs.
    explicit Fixture(const std::string& scene, FixtureOptions options = {});
    Fixture(const std::map<std::string, std::string>& files, const std::string& root,
            FixtureOptions options = {});

    Runtime& rt() { return *runtime_; }
    MemoryStore& store() { return store_; }
    const content::Diagnostics& diagnostics() const { return diag_; }
    bool ok() const { return ok_; }

    SceneObject obj(const std::string& name);
    bool shown(const std::string& name) { return obj(name).shown(); }
    bool live(const std::string& name) { return obj(name).live(); }
    // Taps the named button or hit box through the hit test; fails the test if it cannot be tapped.
    void tap(const std::string& name);
    // Runs "Behaviour.Operation" directly.
    void call(const std::string& op);
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->frame(Runtime::kFrame);
    }
    void wait(double seconds) { runtime_->advance(seconds); }
    template <class T>
    T& behaviour(const std::string& name = T::kType) {
        std::string why;
        Behaviour* b = runtime_->findBehaviour(name, &why);
        if (!b) throw std::runtime_error(why);
        return *static_cast<T*>(b);
    }
    // Sounds played since the last call, as "Behaviour.slot".
    std::vector<std::string> takeSounds();
    std::vector<std::string> logLines() const;
    Vec3 cameraPosition();
    Vec3 cameraEuler();

  private:
    void init(const std::map<std::string, std::string>& files, const std::string& root,
              FixtureOptions options);

    MemoryStore store_;
    BehaviourTypes types_;
    content::Diagnostics diag_;
    std::unique_ptr<content::SceneDef> def_;
    std::unique_ptr<Runtime> runtime_;
    std::size_t soundsSeen_ = 0;
    bool ok_ = false;
};

// Adds stand-ins to `def` for whatever the behaviours of `def` bind and `def` lacks.
void addStandIns(content::SceneDef& def, const BehaviourTypes& types);

// A minimal root file: a scene with a camera "cam" at the origin looking down +z, plus `objects`
// (the inside of a JSON array) and `extra` (further top-level members, each followed by a comma).
std::string sceneText(const std::string& objects, const std::string& extra = "");

// A whole file as text (empty when it cannot be read), for comparing dumps and recordings.
std::string readWholeFile(const std::filesystem::path& path);

// The game's content loaded from `root` as the game loads it; a problem in it fails the calling
// test with the loader's diagnostics, and an empty scene comes back.
content::SceneDef loadContentOrFail(const std::filesystem::path& root);

}  // namespace se::test
