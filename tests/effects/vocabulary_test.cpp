// The one vocabulary of scene changes: rows bound by a behaviour of the test run in order, and a
// row that cannot be bound is refused at load with the line that wrote it.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "game/common/effect_binder.h"
#include "game/flow/item.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

using namespace verb;

// Binds the rows the test gives it; "Run" runs them, its step "Later" logs a line.
class Rows final : public Behaviour {
  public:
    static constexpr const char* kType = "Rows";
    static inline std::span<const Change> table;
    const char* typeName() const override { return kType; }
    Rows() {
        binder_.perform("count", [this] { ++performed; });
        step("Later", [this] { log().info("later"); });
        effects_ = binder_.bind(table);
        op("Run", [this] { runEffects(*this, effects_); });
    }
    Value<int> performed{this, "performed"};

  private:
    FieldPool pool_{*this};
    EffectBinder binder_{
        {*this, pool_, [this](std::string n, StepId* out) { needStep(std::move(n), out); }}};
    std::vector<Effect> effects_;
};

const std::string kRowsScene = test::sceneText(R"({"name": "R", "behaviours": [{"type": "Rows"}]},
                                              {"name": "A"}, {"name": "B", "shown": false})");

test::Fixture withRows(std::span<const Change> rows) {
    Rows::table = rows;
    test::FixtureOptions o;
    o.extraTypes = [](BehaviourTypes& t) { t.add<Rows>(); };
    return test::Fixture{kRowsScene, std::move(o)};
}

// What building the scene with these rows reports, with no stand-ins for what it lacks.
std::string buildErrors(std::span<const Change> rows) {
    Rows::table = rows;
    BehaviourTypes types;
    types.add<Rows>();
    content::Diagnostics diag;
    auto def = content::loadSceneFromText("scene.jsonc", {{"scene.jsonc", kRowsScene}}, diag);
    if (!def) return "the scene does not load: " + diag.text();
    test::MemoryStore store;
    Services services;
    services.store = &store;
    Runtime rt(*def, types, services);
    if (rt.start(diag)) return "";
    return diag.text();
}

std::vector<std::string> infoLines(test::Fixture& f) {
    std::vector<std::string> out;
    for (const auto& l : f.rt().logs())
        if (!l.warning) out.push_back(l.text);
    return out;
}

TEST(Vocabulary, RowsRunInTheOrderTheyAreWritten) {
    // Hiding and then showing the same object leaves it shown; the reverse leaves it hidden.
    const Change rows[] = {
        hide("A"),      show("A"),        show("B"),           hide("B"), place("A", {1, 2, 3}),
        logLine("now"), perform("count"), after("Later", 0.5),
    };
    auto f = withRows(rows);
    ASSERT_TRUE(f.ok()) << f.diagnostics().text();
    f.call("Rows.Run");
    EXPECT_TRUE(f.shown("A"));
    EXPECT_FALSE(f.shown("B"));
    EXPECT_FLOAT_EQ(f.obj("A").position().y, 2);
    EXPECT_EQ(f.behaviour<Rows>().performed.get(), 1);
    EXPECT_EQ(infoLines(f), std::vector<std::string>{"now"});
    f.wait(0.5);
    EXPECT_EQ(infoLines(f), (std::vector<std::string>{"now", "later"}));
}

TEST(Vocabulary, ARowThatCannotBeBoundIsRefusedAtLoadWithItsLine) {
    struct Case {
        const char* what;
        Change row;
        const char* message;
    };
    const int line = __LINE__ + 3;  // the line of the first case's row
    // clang-format off
    const Case cases[] = {
        {"an object change naming no object", hide(""),                     "names no object"},
        {"a clip naming no clip",             play("A", nullptr),           "names no clip"},
        {"code the owner never gave",         perform("sing"),              "no code \"sing\""},
        {"the game manager's flag elsewhere", raise(&Item::doesHaveChoke), "outside the game manager"},
    };
    // clang-format on
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        const std::string text = buildErrors(std::span<const Change>(&c.row, 1));
        EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        const std::string where = "vocabulary_test.cpp:" + std::to_string(line + n);
        EXPECT_NE(text.find(where), std::string::npos) << c.what << ": " << text;
    }
}

TEST(Vocabulary, AStepOrObjectThatDoesNotExistFailsAtLoad) {
    struct Case {
        Change row;
        const char* message;
    };
    for (const Case& c : {Case{after("Never", 1), "step \"Never\" is scheduled by Rows"},
                          Case{show("Nowhere"), "object \"Nowhere\" not found"}}) {
        const std::string text = buildErrors(std::span<const Change>(&c.row, 1));
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

// Another behaviour's row that calls the game manager reaches an operation that must exist when
// the scene is bound; the error names the row.
TEST(Vocabulary, ACallOfAGameManagerOperationThatDoesNotExistFailsAtLoadWithItsRow) {
    const int line = __LINE__ + 1;
    const Change row = call("Nowhere");
    const std::string text = buildErrors(std::span<const Change>(&row, 1));
    EXPECT_NE(text.find("operation \"Nowhere\" of Item is called, but the scene has no Item"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("vocabulary_test.cpp:" + std::to_string(line)), std::string::npos) << text;
}

}  // namespace
}  // namespace se
