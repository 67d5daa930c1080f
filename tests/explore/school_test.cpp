// What the explorer leaves out of the School's walk: the menu is taken as whole routes (opened,
// one entry, closed), each from one view of a state only, since from any view a route leads to a
// view of the state it leads to from any other and leaves no panel open; and the lamps of the
// locks' inert twins, but never those of a working lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "apps/school-escape/explore_player.h"
#include "apps/school-escape/explore_ways.h"
#include "engine/content/loader.h"
#include "engine/settings/settings.h"
#include "game/behaviours.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

class ExploreSchool : public ::testing::Test {
  protected:
    ExploreSchool() {
        registerGameBehaviours(types);
        def = test::loadContentOrFail(SE_CONTENT_ROOT);
        config.def = &def;
        config.types = &types;
        config.navigates = schoolWays(def);
        config.leftOut = schoolLeftOut();
        std::string why;
        auto settings = readSettingsFile(SE_SETTINGS, &why);
        EXPECT_TRUE(settings) << why;
        if (settings) {
            config.settings = settings->values;
            config.simulatedAds = settings->simulatedAds;
        }
    }

    // A player at the front wall of the hall after the opening, as the walkthrough leaves it.
    std::unique_ptr<ExplorePlayer> inHall() {
        auto p = std::make_unique<ExplorePlayer>(config);
        p->reset();
        std::ifstream in(SE_WALKTHROUGH);
        std::string line;
        while (std::getline(in, line)) {
            line.erase(0, line.find_first_not_of(" \t"));
            if (line.rfind("# hall", 0) == 0) break;
            if (!playsAlong(line)) continue;
            ExploreAction a;
            a.kind = ExploreAction::Kind::Line;
            a.line = line;
            EXPECT_TRUE(p->apply(a).ok) << line;
        }
        return p;
    }

    static std::optional<ExploreAction> tapOn(const ExplorePlayer& p, const std::string& name,
                                              bool way) {
        for (const auto& a : way ? p.ways() : p.moves(false, true))
            if (a.kind == ExploreAction::Kind::Tap && p.targetName(a.target) == name) return a;
        return std::nullopt;
    }

    static std::vector<ExploreAction> routes(const ExplorePlayer& p) {
        std::vector<ExploreAction> out;
        for (const auto& a : p.moves(false, true))
            if (a.kind == ExploreAction::Kind::Menu) out.push_back(a);
        return out;
    }

    BehaviourTypes types;
    content::SceneDef def;
    PlayerConfig config;
};

TEST_F(ExploreSchool, ARouteLeadsToOneStateFromEveryViewAndClosesTheMenu) {
    auto probe = inHall();
    const std::size_t count = routes(*probe).size();
    ASSERT_EQ(count, 5u) << "opened and closed, the hint, its video, the big banner, the title";
    for (std::size_t r = 0; r < count; ++r) {
        // The same route from the front wall, and from the right wall and turned back.
        auto front = inHall(), right = inHall();
        auto turn = tapOn(*right, "Right", true);
        ASSERT_TRUE(turn);
        right->apply(*turn);
        ASSERT_NE(right->key(), front->key());
        ExploreAction there = routes(*front)[r], here = routes(*right)[r];
        SCOPED_TRACE(front->scriptLines(there).front());
        ASSERT_TRUE(front->apply(there).ok);
        ASSERT_TRUE(right->apply(here).ok);
        EXPECT_EQ(right->scriptLines(here), front->scriptLines(there));
        if (auto back = tapOn(*right, "Left", true)) right->apply(*back);
        EXPECT_EQ(right->key(), front->key()) << right->text();
        for (const char* panel : {"MenuG", "Hint", "HintA", "LightM", "SoundM", "GameBM"}) {
            const ObjectId id = front->rt().find(panel);
            ASSERT_TRUE(id.valid()) << panel;
            EXPECT_FALSE(front->rt().live(id)) << panel;
        }
    }
}

TEST_F(ExploreSchool, LeavesOutThePoseOfTheUpperDrawerOnceTheClayInItIsTaken) {
    ExplorePlayer p(config);
    p.reset();
    Runtime& rt = p.rt();
    const ObjectId drawer = rt.find("UTAni"), clay = rt.find("NendL");
    ASSERT_TRUE(drawer.valid() && clay.valid());
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "the clay taken" : "the clay in the drawer");
        rt.setShown(clay, !taken);
        rt.setLocalPosition(drawer, {0, 0, 0});
        const StateKey shut = p.key();
        rt.setLocalPosition(drawer, {0, 0, 0.9f});
        EXPECT_EQ(p.key() == shut, taken);
    }
}

TEST_F(ExploreSchool, TheLastHintShownMakesNoStateOfItsOwn) {
    // The hint's panel is written anew each time before it opens: after three hints (the
    // interstitial counter round once, its ad played) the hall is the state it was.
    auto p = inHall();
    const StateKey start = p->key();
    ExploreAction hint = routes(*p)[1];
    for (int n = 0; n < 3; ++n) {
        ExploreAction again = hint;
        again.taps.clear();
        ASSERT_TRUE(p->apply(again).ok);
    }
    const ObjectId text = p->rt().find("text");
    ASSERT_TRUE(text.valid());
    EXPECT_NE(p->rt().text(text), "") << "a hint was written";
    EXPECT_EQ(p->key(), start) << p->text();
}

TEST_F(ExploreSchool, TheInterstitialCounterMakesNoStateOfItsOwnWithOneTapASequence) {
    // Opening and closing the menu counts a request; the third shows an ad, which plays in the
    // rest after the route. With more taps per sequence the counter is kept.
    for (const int taps : {1, 2}) {
        SCOPED_TRACE(taps);
        config.leftOut = schoolLeftOut(taps);
        auto p = inHall();
        const StateKey start = p->key();
        for (int n = 1; n <= 3; ++n) {
            ExploreAction once = routes(*p)[0];
            ASSERT_TRUE(p->apply(once).ok);
            EXPECT_EQ(p->key() == start, taps == 1 || n == 3) << n;
        }
    }
}

TEST_F(ExploreSchool, LeavesTheHintsLineOutAlsoInTheSceneLoadedAgain) {
    // Back to the title loads the scene anew: every object is made again, the hint's line too.
    for (const bool title : {false, true}) {
        SCOPED_TRACE(title ? "after back to the title" : "in the scene as built");
        auto p = inHall();
        const StateKey hall = p->key();  // as the walk takes one after every move
        if (title) {
            ExploreAction back = routes(*p)[4];
            ASSERT_TRUE(p->apply(back).ok);
            const auto lines = p->scriptLines(back);
            ASSERT_NE(std::find(lines.begin(), lines.end(), "tap MenuTitleBack"), lines.end());
        }
        const StateKey before = p->key();
        EXPECT_EQ(before == hall, !title);
        p->rt().setText(p->rt().find("text"), "hint.3");
        EXPECT_EQ(p->key(), before);
    }
}

TEST_F(ExploreSchool, ItsButtonsAreTappedOnlyAlongItsRoutes) {
    auto p = inHall();
    for (const char* name : {"MenuButton", "MenuClose", "MenuHint", "MenuTitleBack"})
        EXPECT_FALSE(tapOn(*p, name, false)) << name;
}

TEST_F(ExploreSchool, LeavesOutTheLampsOfTheInertTwinsOnly) {
    ExplorePlayer p(config);
    std::set<std::string> left;
    for (int t : p.settingTargets()) left.insert(p.targetName(t));
    // Each twin and its working lock: the twin's lamps are left out, the working lock's walked.
    const std::pair<const char*, const char*> locks[] = {
        {"PadLampF1", "PadLamp1"}, {"KanLampF1", "KanLamp1"}, {"KenKeyF1", "KenKey1"}};
    for (const auto& [twin, working] : locks) {
        EXPECT_TRUE(left.count(twin)) << twin;
        EXPECT_FALSE(left.count(working)) << working;
    }
}

}  // namespace
}  // namespace se
