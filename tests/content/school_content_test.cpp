// The shipped School content, loaded and built with the game's own behaviours (no stand-ins): the
// first check any content change must pass. Every diagnostic is printed so an author sees them all.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "apps/school-escape/lint.h"
#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "game/behaviours.h"
#include "game/navigation/walls.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

class SchoolContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        types_ = std::make_unique<BehaviourTypes>();
        registerGameBehaviours(*types_);
        content::Diagnostics diag;
        auto def = content::loadScene(SE_CONTENT_ROOT, diag);
        loadProblems_ = diag.text();
        if (def) def_ = std::make_unique<content::SceneDef>(std::move(*def));
    }
    static void TearDownTestSuite() {
        def_.reset();
        types_.reset();
    }

    // A fresh runtime on the content; fails the test (printing every problem) when it does not
    // build.
    std::unique_ptr<Runtime> build() {
        if (!def_) return nullptr;
        Services services;
        services.store = &store_;
        auto rt = std::make_unique<Runtime>(*def_, *types_, services);
        content::Diagnostics diag;
        if (!rt->start(diag)) {
            ADD_FAILURE() << "the School does not build:\n" << diag.text();
            return nullptr;
        }
        return rt;
    }

    static std::unique_ptr<BehaviourTypes> types_;
    static std::unique_ptr<content::SceneDef> def_;
    static std::string loadProblems_;
    test::MemoryStore store_;
};

std::unique_ptr<BehaviourTypes> SchoolContent::types_;
std::unique_ptr<content::SceneDef> SchoolContent::def_;
std::string SchoolContent::loadProblems_;

TEST_F(SchoolContent, LoadsAndBindsEveryBehaviour) {
    ASSERT_TRUE(def_) << "the School does not load:\n" << loadProblems_;
    EXPECT_EQ(def_->name, "School");
    build();
}

TEST_F(SchoolContent, PassesTheLint) {
    ASSERT_TRUE(def_) << loadProblems_;
    std::ostringstream out;
    const int status = runLint(*def_, *types_, out);
    std::cout << out.str();
    EXPECT_EQ(status, 0) << out.str();
}

// The scene opens on the title with the hall in the front wall's state: of the eleven objects the
// wall turns switch, only the front wall's hit boxes are shown.
TEST_F(SchoolContent, StartsInTheFrontWallsState) {
    auto rt = build();
    ASSERT_TRUE(rt);
    rt->frame(Runtime::kFrame);
    for (const char* name : kWallObjectNames)
        EXPECT_EQ(rt->shown(rt->find(name)), kWalls[0].shown.contains(name)) << name;
}

// A lamp lock sets no material at start-up, so every lamp must be authored in its first state.
TEST_F(SchoolContent, EveryLampShowsItsFirstState) {
    auto rt = build();
    ASSERT_TRUE(rt);
    int locks = 0;
    for (const auto& [where, b] : rt->behaviours()) {
        const std::vector<SceneObject>* lamps = nullptr;
        const std::vector<Material>* materials = nullptr;
        for (const FieldEntry& f : b->registry().fields) {
            if (f.name == "buttonLamp" && f.kind == FieldKind::ObjectList)
                lamps = static_cast<const std::vector<SceneObject>*>(f.target);
            if (f.name == "_material" && f.kind == FieldKind::MaterialList)
                materials = static_cast<const std::vector<Material>*>(f.target);
        }
        if (!lamps || !materials || materials->empty()) continue;
        ++locks;
        for (const SceneObject& lamp : *lamps)
            EXPECT_EQ(rt->materialName(rt->material(lamp.id())),
                      rt->materialName(materials->front().id))
                << lamp.name() << " of " << where;
    }
    EXPECT_GT(locks, 0) << "no lamp lock found in the scene";
}

// Every sound slot of a behaviour plays a sound of its own, and no two sounds of the scene are made
// the same way (recipe, seed, pitch, length); only an inert twin shares its working lock's press
// sound, by name.
TEST_F(SchoolContent, EverySoundSlotSoundsDifferent) {
    auto rt = build();
    ASSERT_TRUE(rt);
    for (const auto& [where, b] : rt->behaviours()) {
        std::map<std::uint32_t, std::string> bySound;
        for (const FieldEntry& f : b->registry().fields) {
            if (f.kind != FieldKind::Sound) continue;
            const SoundId id = *static_cast<const SoundId*>(f.target);
            auto [it, fresh] = bySound.emplace(id.index, f.name);
            EXPECT_TRUE(fresh) << where << ": slots " << it->second << " and " << f.name
                               << " play the same sound";
        }
    }
    std::map<std::string, std::string> byTone;
    for (const auto& sound : def_->sounds) {
        if (!sound.file.empty()) continue;
        const std::string tone = sound.recipe + "/" + std::to_string(sound.seed) + "/" +
                                 std::to_string(sound.frequency) + "/" +
                                 std::to_string(sound.seconds) + "/" + sound.wave;
        auto [it, fresh] = byTone.emplace(tone, sound.name);
        EXPECT_TRUE(fresh) << "sounds " << it->second << " and " << sound.name
                           << " are the same tone";
    }
}

}  // namespace
}  // namespace se
