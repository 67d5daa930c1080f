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

}  // namespace
}  // namespace se
