// Taps that arrive while a sequence runs never run its effect twice or half: one row per race.

#include <gtest/gtest.h>

#include <functional>

#include "tests/feedback/feedback_scene.h"
#include "tests/inventory/item_scene.h"

namespace se {
namespace {

using test::ItemScene;

// The steps pending, without their times.
std::vector<std::string> pendingSteps(ItemScene& s) {
    std::vector<std::string> out;
    for (const std::string& p : s.f.rt().pendingCalls()) out.push_back(p.substr(0, p.find('@')));
    return out;
}

struct Race {
    const char* what;
    std::function<void(ItemScene&)> state;    // where the player stands
    const char* tap;                          // the operation the target runs
    std::vector<double> at;                   // seconds after the first tap, each a tap
    std::vector<std::string> pending;         // after the last tap
    std::function<bool(ItemScene&)> settled;  // once every step has run
};

TEST(TapRaces, ATapDuringAChainsSequenceNeverRunsItTwice) {
    auto none = [](ItemScene&) {};
    auto glueInHand = [](ItemScene& s) {
        s.get("Hagasi");
        s.select("Hagasi");
    };
    auto ragInHand = [](ItemScene& s) {
        s.get("Zou");
        s.select("Zou");
    };
    const Race races[] = {
        {"the glasses stuck, tapped again while the sign shows",
         none,
         "PushButtonHagasiMega",
         {0, 0.5, 0.9},
         {"Item.SetyaF"},
         [](ItemScene& s) { return !s.shown("Settyaku"); }},
        {"the glasses stuck, tapped again once the sign went",
         none,
         "PushButtonHagasiMega",
         {0, 1.05},
         {"Item.SetyaF"},
         [](ItemScene& s) { return !s.shown("Settyaku"); }},
        {"the glue dissolving, tapped again in the blackout",
         glueInHand,
         "PushButtonHagasiMega",
         {0, 0.5},
         {"Item.MOf"},
         [](ItemScene& s) { return s.flag("doesHaveHagasiOn") && !s.shown("BlackOn"); }},
        {"the rag set down, tapped again before it is wet",
         ragInHand,
         "PushButtonZouOn",
         {0, 0.5},
         {"Item.WZGet"},
         [](ItemScene& s) { return s.flag("doesHaveWZou") && s.shown("WZouI"); }},
    };
    for (const Race& r : races) {
        SCOPED_TRACE(r.what);
        ItemScene s;
        r.state(s);
        s.f.wait(30);
        double now = 0;
        for (double t : r.at) {
            s.f.wait(t - now);
            now = t;
            s.call(r.tap);
        }
        EXPECT_EQ(pendingSteps(s), r.pending);
        s.f.wait(30);
        EXPECT_TRUE(pendingSteps(s).empty());
        EXPECT_TRUE(r.settled(s));
    }
}

TEST(TapRaces, ATapOnAFadeThatCoversTheScreenRunsNothingAndIsNotAnswered) {
    test::Fixture f{test::feedbackScene(), test::withLatch()};
    f.frames(1);
    const std::size_t from = f.rt().logs().size();
    // The fade's overlay swallows the tap that would open the latch.
    f.obj("Veil").show();
    EXPECT_TRUE(f.rt().tapAt(45 + 4 * 95, 45).ran.empty());
    EXPECT_FALSE(f.behaviour<test::Latch>().open);
    EXPECT_TRUE(test::toldSince(f, from).empty());
}

}  // namespace
}  // namespace se
