// The ending: the first timed run, the conversation taps, the second run and the last screen.

#include <gtest/gtest.h>

#include "game/flow/item.h"
#include "tests/flow/wait_until.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// These tests play the ending on a simulated clock: useTheSoul starts it and notes the time in
// t0_, then the tests wait for objects to appear or tap the conversation button, and compare
// lines, sounds and pending calls. linesShown reports in the order of kLines, so the expected
// lists must keep that order. timedSounds moves a mark, seen_, through the runtime's sound list,
// so what it returns depends on the calls before it. Three taps on BCBack separate the first run
// from the second.
const char* kLines[] = {"EOne",    "ETwo",   "EThree", "EFour",  "EFive",   "ESix",
                        "ESeven",  "EEight", "ENine",  "ETen",   "EEleven", "ETwelve",
                        "EThirty", "EFouty", "EFifty", "ESixty", "ESeventy"};

// Each entry begins with a comma, so the result can only follow another object in the list:
// hidden({"End"}) gives , {"name": "End", "shown": false}.
std::string hidden(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) out += std::string(R"(, {"name": ")") + n + R"(", "shown": false})";
    return out;
}

// What the ending brings up starts hidden here, BCBack included, so the tests can take the moment
// of its appearing as a measure of time.
const std::string kScene = test::sceneText(
    R"({"name": "GameManager", "behaviours": [{"type": "Item"}]},
       {"name": "BCBack", "shown": false, "ui": {"kind": "button", "rect": [0, 1500, 1080, 400]},
        "onTap": "Item.PushButtonBCKaiwa"})" +
    hidden({"EOne",     "ETwo",    "EThree",   "EFour",   "EFive",     "ESix",      "ESeven",
            "EEight",   "ENine",   "ETen",     "EEleven", "ETwelve",   "EThirty",   "EFouty",
            "EFifty",   "ESixty",  "ESeventy", "End",     "BlackEKai", "BlackETwo", "BlackEThree",
            "CatFront", "BCTwo",   "BCThree",  "CloseT",  "KyoukiS",   "EText",     "ECamera",
            "canvE",    "Omedeto", "EndS",     "Revie",   "PAri",      "SumoE",     "FrogE",
            "DogE",     "EBack"}));

class EndingRun : public ::testing::Test {
  protected:
    // The fixture is a member, so it is already built when this body runs. The frame is over
    // before any test sets a flag or calls an operation.
    EndingRun() { f.frames(1); }
    test::Fixture f{kScene};
    Item& item() { return f.behaviour<Item>(); }

    // The soul put into the wrestler: the only way into the ending.
    void useTheSoul() {
        // The flag is set directly to stand for having the item, and must be set before the call
        // that uses it. The clock is read after the call, so times relative to t0_ count from the
        // start of the ending.
        item().doesHaveSoulS = true;
        f.call("Item.PushButtonSoulOn");
        t0_ = f.rt().time();
    }
    std::vector<std::string> linesShown() {
        std::vector<std::string> out;
        for (const char* l : kLines)
            if (f.shown(l)) out.push_back(l);
        return out;
    }
    // Sounds since the last call, with their time from `since`.
    std::vector<std::pair<std::string, double>> timedSounds(double since) {
        // seen_ is kept between calls, so a call whose result is dropped skips all sounds so far.
        // A sound at 12.5 with since at 11.5 comes out as 1.0.
        std::vector<std::pair<std::string, double>> out;
        const auto& s = f.rt().sounds();
        for (; seen_ < s.size(); ++seen_) out.emplace_back(s[seen_].slot, s[seen_].time - since);
        return out;
    }
    double t0_ = 0;
    std::size_t seen_ = 0;
};

void expectTimed(const std::vector<std::pair<std::string, double>>& got,
                 const std::vector<std::pair<std::string, double>>& want) {
    // A failed ASSERT leaves this function only, not the calling test. It keeps the loop below
    // from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t n = 0; n < got.size(); ++n) {
        EXPECT_EQ(got[n].first, want[n].first) << "sound " << n;
        EXPECT_NEAR(got[n].second, want[n].second, test::kHalfFrame) << "sound " << n;
    }
}

TEST_F(EndingRun, TheFirstRunPlaysItsSoundPatternAndOffersTheConversationAt34Seconds) {
    // Drops whatever the opening frame played, so the list below starts with the ending's own
    // sounds.
    timedSounds(0);
    useTheSoul();
    // This wait is what moves the clock through the run, so it has to come before the sounds are
    // compared.
    EXPECT_NEAR(test::secondsUntil(f, [&] { return f.shown("BCBack"); }), 34, test::kHalfFrame);
    expectTimed(timedSounds(t0_), {{"se24", 1.0},
                                   {"se24", 3.5},
                                   {"se24", 6.0},
                                   {"se25", 8.5},
                                   {"se26", 11.0},
                                   {"se24", 13.5},
                                   {"se24", 16.0},
                                   {"se17", 18.5},
                                   {"se24", 21.0},
                                   {"se17", 23.5},
                                   {"se24", 31.5}});
    EXPECT_TRUE(f.shown("BlackEKai") && f.shown("End"));
    EXPECT_TRUE(f.rt().pendingCalls().empty()) << "the chain waits for the player";
}

TEST_F(EndingRun, ExactlyTwoLinesStandFromTheSecondLineToETwe) {
    useTheSoul();
    f.wait(1.0);
    EXPECT_EQ(linesShown(), std::vector<std::string>{"EOne"});
    // This makes 3.5 seconds in all, the moment the second line joins EOne. The count of two holds
    // only from here on.
    f.wait(2.5);
    // Looking at every frame catches a change of lines that leaves one or three standing even
    // briefly, which a look at the end of each wait would miss.
    while (!f.shown("BCBack")) {
        ASSERT_EQ(linesShown().size(), 2u) << "at " << f.rt().time() - t0_ << " s";
        f.frames(1);
    }
    for (int tap = 0; tap < 3; ++tap) f.tap("BCBack");
    EXPECT_EQ(linesShown(), (std::vector<std::string>{"EEleven", "ETwelve"}));
    ASSERT_GT(test::secondsUntil(f, [&] { return f.shown("EThirty"); }), 0);
    EXPECT_EQ(linesShown(), (std::vector<std::string>{"ETwelve", "EThirty"}));
}

TEST_F(EndingRun, OnlyTheThirdTapStartsTheSecondRunAndLaterTapsAreSilent) {
    useTheSoul();
    ASSERT_GT(test::secondsUntil(f, [&] { return f.shown("BCBack"); }), 0);
    // Clears the sounds of the first run, so the list checked after the taps holds theirs alone.
    f.takeSounds();
    f.tap("BCBack");
    EXPECT_TRUE(f.shown("CatFront") && f.shown("BCTwo"));
    EXPECT_FALSE(f.shown("BearFront") || f.shown("BCOne"));
    f.tap("BCBack");
    EXPECT_TRUE(f.shown("BearFront") && f.shown("BCThree"));
    EXPECT_FALSE(f.shown("CatFront") || f.shown("BCTwo"));
    // The first two taps only swap the pictures and schedule nothing; the single pending call
    // appears with the third.
    EXPECT_TRUE(f.rt().pendingCalls().empty());
    f.tap("BCBack");
    EXPECT_FALSE(f.shown("BCBack") || f.shown("ETen"));
    EXPECT_TRUE(f.shown("ETwelve"));
    EXPECT_EQ(f.rt().pendingCalls().size(), 1u);
    EXPECT_EQ(item().e.get(), 3);
    EXPECT_EQ(f.takeSounds(), (std::vector<std::string>{"Item.se21", "Item.se21", "Item.se21"}));

    // The button is gone; a tap that still arrived would change nothing.
    f.call("Item.PushButtonBCKaiwa");
    EXPECT_EQ(item().e.get(), 3);
    EXPECT_TRUE(f.takeSounds().empty());
    // Still one: a second scheduled call would start a second chain of steps beside the first.
    EXPECT_EQ(f.rt().pendingCalls().size(), 1u);
}

TEST_F(EndingRun, TheSecondRunReachesTheLastScreen51AndAHalfSecondsAfterTheThirdTap) {
    useTheSoul();
    ASSERT_GT(test::secondsUntil(f, [&] { return f.shown("BCBack"); }), 0);
    for (int tap = 0; tap < 3; ++tap) f.tap("BCBack");
    // Skips the sounds of the first run and of the three taps. The clock is read next, and the
    // times expected below count from that reading.
    timedSounds(0);
    const double third = f.rt().time();
    EXPECT_NEAR(test::secondsUntil(f, [&] { return f.shown("Revie"); }), 51.5, test::kHalfFrame);
    expectTimed(timedSounds(third),
                {{"se24", 2.5}, {"se24", 11.5}, {"se22", 14.0}, {"se27", 40.5}});
    for (const char* shown : {"PAri", "SumoE", "FrogE", "DogE", "EBack", "ECamera", "canvE", "EndS",
                              "EText", "CloseT", "BlackEThree"})
        EXPECT_TRUE(f.shown(shown)) << shown;
    // End was shown when the first run finished, so this also checks that the second run takes it
    // away again.
    for (const char* gone : {"Omedeto", "MCamera", "CanU", "End", "SoundS", "KyoukiS", "BlackETwo"})
        EXPECT_FALSE(f.shown(gone)) << gone;
    EXPECT_TRUE(f.rt().pendingCalls().empty()) << "the ending is over";
    EXPECT_TRUE(f.store().writes.empty()) << "the ending saves nothing";
}

}  // namespace
}  // namespace se
