// The explorer on the cellar: it finds each planted dead end by its shortest path, as a script
// that replays to exactly that state, and nothing in the cellar without them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "apps/school-escape/explore_report.h"
#include "apps/school-escape/explorer.h"
#include "engine/content/loader.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "game/behaviours.h"
#include "tests/explore/cellar.h"
#include "tests/explore/cellar_scene.h"

namespace se {
namespace {

namespace fs = std::filesystem;

struct CellarWalk {
    CellarWalk(bool drainTakesKey, bool continueForgetsKey, bool readingSettings = true,
               test::Crate crate = test::Crate::None) {
        registerGameBehaviours(types);
        types.add<test::Cellar>();
        content::Diagnostics diag;
        auto loaded = content::loadSceneFromText(
            "cellar.jsonc",
            {{"cellar.jsonc",
              test::cellarScene(drainTakesKey, continueForgetsKey, readingSettings, crate)}},
            diag);
        if (!loaded) ADD_FAILURE() << diag.text();
        def = std::move(*loaded);
        options.player.def = &def;
        options.player.types = &types;
        options.player.restFrames = 10;
        options.player.navigates = [](const content::OpName& op) {
            return op.behaviour == test::Cellar::kType &&
                   (op.operation == "LookAtShelf" || op.operation == "LeaveShelf");
        };
        options.endingTarget = "End";
    }
    ExploreGraph walk() {
        graph = explore(options);
        findings = analyse(graph, def);
        return graph;
    }
    // The tap and restart lines of the shortest path to `state`, without its frames.
    std::vector<std::string> moves(int state) const {
        ExplorePlayer namer(options.player);
        std::vector<std::string> out;
        for (const auto& line : pathScript(graph, findings, namer, state))
            if (line.rfind("frames", 0) != 0) out.push_back(line);
        return out;
    }
    std::string name(int target) const {
        return def.objects[static_cast<std::size_t>(target)].name;
    }

    BehaviourTypes types;
    content::SceneDef def;
    ExploreOptions options;
    ExploreGraph graph;
    ExploreFindings findings;
};

// A save folder of its own for a replay, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "se-explore-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

using Moves = std::vector<std::string>;

TEST(Explorer, FindsEachPlantedDeadEndByItsShortestPathAndItsScriptReplaysToIt) {
    struct Case {
        const char* what;
        bool drainTakesKey, continueForgetsKey;
        Moves firstDeadEnd;
    };
    const Case cases[] = {
        // Letting the hand-over run, or quitting in it and continuing, are as near.
        {"the key dropped into the drain",
         true,
         false,
         {"tap NewGame", "tap ShelfHit", "tap KeyBox", "restart", "tap Conti", "tap Drain"}},
        {"quitting while the key is being handed over",
         false,
         true,
         {"tap NewGame", "tap ShelfHit", "tap KeyBox", "restart", "tap Conti"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellarWalk w(c.drainTakesKey, c.continueForgetsKey);
        w.walk();
        ASSERT_TRUE(w.graph.complete);
        EXPECT_TRUE(w.findings.endingReached);
        ASSERT_FALSE(w.findings.deadEntries.empty());
        const int dead = w.findings.deadEntries.front();
        EXPECT_EQ(w.moves(dead), c.firstDeadEnd);

        // The script, run by the game's own script runner on a real save, ends in that state.
        ExplorePlayer namer(w.options.player);
        std::string script;
        for (const auto& line : pathScript(w.graph, w.findings, namer, dead)) script += line + "\n";
        TempDir dir;
        SessionConfig config;
        config.saveDir = dir.path;
        Session session(w.def, w.types, config);
        content::Diagnostics diag;
        ASSERT_TRUE(session.start(diag, nullptr)) << diag.text();
        std::ostringstream out, err;
        ASSERT_EQ(runScript(script, "dead.txt", {session, out, err, false}), kScriptPassed)
            << err.str();
        session.rt().prepare();
        EXPECT_GE(w.graph.states[static_cast<std::size_t>(dead)].viewOf(
                      stateKey(session.rt(), session.store())),
                  0)
            << stateText(session.rt(), session.store());
    }
}

TEST(Explorer, ReportsTheStateWhoseQuitAndContinueLeadsToADeadEnd) {
    CellarWalk w(false, true);
    w.walk();
    ASSERT_FALSE(w.findings.deadAfterContinue.empty());
    const int before = w.findings.deadAfterContinue.front();
    EXPECT_EQ(w.moves(before), (Moves{"tap NewGame", "tap ShelfHit", "tap KeyBox"}));
    EXPECT_TRUE(w.graph.states[static_cast<std::size_t>(before)].pending)
        << "the key is still being handed over";
}

TEST(Explorer, FindsNoDeadStateWhereThereIsNone) {
    CellarWalk w(false, false);
    w.walk();
    EXPECT_TRUE(w.graph.complete);
    EXPECT_TRUE(w.findings.endingReached);
    EXPECT_TRUE(w.findings.dead.empty()) << w.moves(w.findings.dead.front()).size();
    EXPECT_TRUE(w.findings.deadAfterContinue.empty());
    EXPECT_EQ(w.graph.diverged, 0u);
}

TEST(Explorer, AWalkCutShortByALimitLeavesStatesUndecidedNeverDead) {
    struct Case {
        const char* what;
        std::size_t maxStates;
        int maxDepth;
        const char* script;
    };
    // The drained key lies two taps past the new game (letting the hand-over run is no choice,
    // and a continue starts counting afresh).
    const Case cases[] = {
        {"a state limit", 3, 0, ""},
        {"a depth limit", 1000, 1, ""},
        // Two walks of three states each: a player with nowhere left to go quits and continues
        // into a full walk, and that move must stay untried.
        {"a milestone walk's share of the limit", 6, 0, "tap NewGame\n# milestone 1 Started\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellarWalk w(true, false);
        w.options.maxStates = c.maxStates;
        w.options.maxDepth = c.maxDepth;
        w.options.script = c.script;
        w.walk();
        EXPECT_TRUE(w.findings.dead.empty());
        EXPECT_GT(w.findings.undecided, 0u);
    }
}

TEST(Explorer, ReportsSilentTapsUntilTheyAnswerAndTargetsNoStateCanTap) {
    CellarWalk w(false, false);
    w.walk();
    std::vector<std::string> silent, dead;
    for (const auto& row : w.findings.silent) silent.push_back(w.name(row.target));
    for (int t : w.findings.deadContent) dead.push_back(w.name(t));
    // The shut door makes no sound; the drain's click and the exit's line are no answers either:
    // only the game's answer layer answers a tap that changes nothing.
    EXPECT_EQ(silent, (Moves{"Drain", "Door", "Exit"}));
    EXPECT_EQ(dead, (Moves{"Attic"}));

    CellarWalk answering(false, false);
    answering.options.answered = [](const MoveRecord&) { return true; };
    answering.walk();
    EXPECT_TRUE(answering.findings.silent.empty());
}

TEST(Explorer, LeavesTheReadingSettingsOutOfTheWalkAndStillFindsTheDeadEnds) {
    // A language chosen on the cellar's wall would make every state of the room twice; the
    // other tests find the planted dead ends with the choice on the wall.
    CellarWalk with(true, true), without(true, true, false);
    with.walk();
    without.walk();
    std::vector<std::string> left;
    for (int t : with.graph.settings) left.push_back(with.name(t));
    EXPECT_EQ(left, (Moves{"LanguageEn", "LanguageJa"}));
    EXPECT_EQ(with.graph.states.size(), without.graph.states.size());
    EXPECT_EQ(with.findings.dead.size(), without.findings.dead.size());
    EXPECT_FALSE(with.findings.dead.empty());
}

// The crate stays where the last slide left it, so without the rule every moment is there twice.
LeftOutRules crateCarriesTheCoin() {
    LeftOutRules r;
    r.props.push_back({"Crate", {"Coin"}});
    return r;
}

TEST(Explorer, LeavesOutThePoseOfAPropOnlyOnceNothingInItCanBeTapped) {
    struct Case {
        const char* what;
        test::Crate crate;
        bool coinTaken;
        bool slideChangesState;
    };
    const Case cases[] = {
        {"the coin still lies in the crate: its tap reads the pose", test::Crate::Coin, false,
         true},
        {"the coin is gone: nothing reads the pose", test::Crate::Coin, true, false},
        {"a lamp the rule does not name still reads it", test::Crate::CoinAndLamp, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellarWalk w(false, false, false, c.crate);
        w.options.player.leftOut = crateCarriesTheCoin();
        ExplorePlayer p(w.options.player);
        p.reset();
        const auto play = [&](const char* line) {
            ExploreAction a;
            a.kind = ExploreAction::Kind::Line;
            a.line = line;
            ASSERT_TRUE(p.apply(a).ok) << line;
        };
        play("tap NewGame");
        if (c.coinTaken) play("tap Coin");
        const StateKey before = p.key();
        play("tap CrateLid");
        EXPECT_EQ(!(p.key() == before), c.slideChangesState) << p.text();
    }
}

TEST(Explorer, AWalkWithAnEmptiedPropLeftOutFindsTheSameDeadEndsInFewerStates) {
    for (const bool continueForgetsKey : {false, true}) {
        SCOPED_TRACE(continueForgetsKey ? "quit in the hand-over" : "the drain");
        CellarWalk kept(!continueForgetsKey, continueForgetsKey, false, test::Crate::Coin),
            left(!continueForgetsKey, continueForgetsKey, false, test::Crate::Coin);
        left.options.player.leftOut = crateCarriesTheCoin();
        kept.walk();
        left.walk();
        ASSERT_TRUE(kept.graph.complete);
        ASSERT_TRUE(left.graph.complete);
        EXPECT_LT(left.graph.states.size(), kept.graph.states.size());
        ASSERT_FALSE(kept.findings.deadEntries.empty());
        ASSERT_FALSE(left.findings.deadEntries.empty());
        EXPECT_EQ(left.moves(left.findings.deadEntries.front()),
                  kept.moves(kept.findings.deadEntries.front()));
        EXPECT_EQ(left.graph.diverged, 0u);
    }
}

TEST(Explorer, TakesTheViewsOfOneMomentForOneStateAndLosesNoDeadState) {
    // Walked with the shelf as a view of the room, and again with every view a state of its own:
    // each dead state of the second walk is a view of a dead state of the first.
    for (const bool continueForgetsKey : {false, true}) {
        SCOPED_TRACE(continueForgetsKey ? "quit in the hand-over" : "the drain");
        CellarWalk views(!continueForgetsKey, continueForgetsKey),
            each(!continueForgetsKey, continueForgetsKey);
        each.options.player.navigates = nullptr;
        views.walk();
        each.walk();
        ASSERT_TRUE(views.graph.complete);
        ASSERT_TRUE(each.graph.complete);
        EXPECT_LT(views.graph.states.size(), each.graph.states.size());
        EXPECT_GT(views.graph.views, views.graph.states.size());
        std::vector<bool> dead(views.graph.states.size());
        for (int d : views.findings.dead) dead[static_cast<std::size_t>(d)] = true;
        ASSERT_FALSE(each.findings.dead.empty());
        for (int d : each.findings.dead) {
            const StateKey& key = each.graph.states[static_cast<std::size_t>(d)].key;
            int found = -1;
            for (std::size_t s = 0; s < views.graph.states.size() && found < 0; ++s)
                if (views.graph.states[s].viewOf(key) >= 0) found = static_cast<int>(s);
            ASSERT_GE(found, 0) << "a dead state no walk with views reached";
            EXPECT_TRUE(dead[static_cast<std::size_t>(found)]);
        }
    }
}

TEST(Explorer, SeveralPlayersFindTheSameStates) {
    // Two players may find views of one moment from two sides and keep them as two states, each
    // of views that lead among themselves: the views, and which of them are dead, are the same.
    CellarWalk one(true, true), four(true, true);
    four.options.threads = 4;
    one.walk();
    four.walk();
    EXPECT_TRUE(four.graph.complete);
    const auto deadViews = [](const CellarWalk& w) {
        std::set<std::pair<std::uint64_t, std::uint64_t>> out;
        for (int d : w.findings.dead)
            for (const auto& v : w.graph.states[static_cast<std::size_t>(d)].views)
                out.insert({v.key.a, v.key.b});
        return out;
    };
    EXPECT_EQ(four.graph.views, one.graph.views);
    EXPECT_EQ(deadViews(four), deadViews(one));
    EXPECT_FALSE(deadViews(one).empty());
}

}  // namespace
}  // namespace se
