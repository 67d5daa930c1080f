// The game answers every tap that changes nothing with a line and a sound, and the answer
// itself changes nothing of the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/feedback/wobble.h"
#include "tests/feedback/feedback_scene.h"

namespace se {
namespace {

using test::Fixture;

// Taps buttons of the small feedback scene and checks the lines told, the answer sounds, and that
// the game underneath stays as it was. Each table row runs in a fixture of its own: set-up taps,
// then the item in hand, then one tap whose log lines and sounds are compared. The later tests
// work on whole games instead, comparing dumps with the clock, log and sounds taken out. They also
// draw from the random source of two games at the end, since an answer that used a draw would
// leave the two out of step.
struct AnswerCase {
    const char* what;
    std::vector<std::string> before;  // taps that set the case up
    bool itemInHand;
    const char* tap;
    const char* line;   // the line told, "" for none
    const char* sound;  // "Feedback.<slot>", "" for none
};

// The code lock rows follow one entry: Two, Three, Zero, One, Two. Three as the first press moves
// nothing and One after Two, Three breaks the entry, so both are told as wrong. One as the fourth
// press goes on in silence, and the fifth press, Two, opens the safe.
TEST(Answers, EachTapThatChangesNothingIsAnsweredByItsSituation) {
    // clang-format off
    const AnswerCase cases[] = {
        // what                                          set up           item   tap       line                      sound
        {"a tap that changes a flag",                    {},              false, "OpenB",  "",                       ""},
        {"the same tap once its flag is up",             {"OpenB"},       false, "OpenB",  "Nothing more here.",     "Feedback.spent"},
        {"a tap that schedules a step",                  {},              false, "LaterB", "",                       ""},
        {"a tap that asks the device for a file",        {},              false, "FileB",  "",                       ""},
        {"a sound alone changes nothing",                {},              false, "KnockB", "Nothing more here.",     "Feedback.spent"},
        {"a locked target",                              {},              false, "Door",   "It's locked.",           "Feedback.locked"},
        {"a target with a line of its own",              {},              false, "Drawer", "The drawer is empty.",   "Feedback.spent"},
        {"an item in hand, even at a locked door",       {},              true,  "Door",   "That doesn't fit here.", "Feedback.noFit"},
        {"an item in hand where no item is used",        {},              true,  "MenuB",  "Nothing more here.",     "Feedback.spent"},
        {"the item bar's icon again",                    {},              true,  "ChokeI", "You are holding it.",    "Feedback.inHand"},
        {"a code lock's press that goes on",             {"Two"},         false, "Three",  "",                       ""},
        {"a code lock's press that moves nothing",       {},              false, "Three",  "That's not the code.",   "Feedback.wrongCode"},
        {"a code lock's press that breaks the entry",    {"Two", "Three"}, false, "One",   "That's not the code.",   "Feedback.wrongCode"},
        {"the press that opens the safe",                {"Two", "Three", "Zero", "One"}, false, "Two", "It opened.", "Feedback.rightCode"},
        {"a press before the last one",                  {"Two", "Three", "Zero"}, false, "One", "",                     ""},
    };
    // clang-format on
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f{test::feedbackScene(), test::withLatch()};
        ASSERT_TRUE(f.ok());
        f.frames(1);
        for (const std::string& t : c.before) f.tap(t);
        // Set after the set-up taps, so those are made before the row's item state applies.
        f.behaviour<Item>().doesHaveChokeS = c.itemInHand;
        // Takes away the sounds of the set-up taps, as the log position below skips their lines.
        // Both must come before the tap under test, or the second OpenB row would also count what
        // its first tap caused.
        f.takeSounds();
        const std::size_t from = f.rt().logs().size();
        f.tap(c.tap);
        const std::vector<std::string> told = test::toldSince(f, from);
        // An empty string in the table means that no line at all is expected, not one empty line.
        EXPECT_EQ(told, *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        std::vector<std::string> answers;
        // Other sounds may come from the tapped object itself, as with KnockB, and are not
        // answers.
        for (const std::string& s : f.takeSounds())
            if (s.rfind("Feedback.", 0) == 0) answers.push_back(s);
        EXPECT_EQ(answers,
                  *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

TEST(Answers, AreToldInThePlayersLanguage) {
    Fixture f{test::feedbackScene(), test::withLatch()};
    f.rt().setLanguage("ja");
    const std::size_t from = f.rt().logs().size();
    f.tap("Drawer");
    f.tap("Door");
    // Drawer has a text under its own name and Door takes the general locked line, so both ways of
    // finding a text are checked in Japanese.
    EXPECT_EQ(test::toldSince(f, from),
              (std::vector<std::string>{"引き出しは空だ。", "鍵がかかっている。"}));
}

// What a dump says of the game, without its clock and its records of sounds and lines.
nlohmann::json gameOf(Fixture& f) {
    // An answer adds to the log and the sounds, and time runs on in any case. With these four left
    // in, two dumps could differ though the game is the same.
    nlohmann::json d = f.rt().dump();
    for (const char* k : {"time", "frame", "log", "sounds"}) d.erase(k);
    return d;
}

TEST(Answers, TheRightCodeChangesNothingOfTheOpening) {
    // The same opening with and without the answer: the safe's own steps, flash and camera alike.
    std::string unheard = test::feedbackScene();
    // This must match the scene's text to the letter: if it is not found, replace throws. Only
    // openLocks is emptied, so Safe stays among the codeLocks in both games.
    const std::string locks = R"("openLocks": ["Safe"])";
    unheard.replace(unheard.find(locks), locks.size(), R"("openLocks": [])");
    Fixture answered{test::feedbackScene(), test::withLatch()}, silent{unheard, test::withLatch()};
    for (Fixture* f : {&answered, &silent}) {
        f->frames(1);
        for (const char* press : {"Two", "Three", "Zero", "One", "Two"}) f->tap(press);
        f->wait(2);
    }
    // Without this check, two safes that both stayed shut would pass the comparison below.
    EXPECT_TRUE(answered.obj("KinkoOpBox").shown()) << "the safe did not open";
    // Read from the start of the log, so it also shows that the four presses before the last were
    // told nothing.
    EXPECT_EQ(test::toldSince(answered, 0), std::vector<std::string>{"It opened."});
    EXPECT_EQ(gameOf(answered), gameOf(silent));
    EXPECT_EQ(answered.rt().randomSigned(), silent.rt().randomSigned());
}

TEST(Answers, ChangeNothingOfTheGameAndTheWobbleDrawsNoChance) {
    Fixture answered{test::feedbackScene(), test::withLatch()},
        watched{test::feedbackScene(), test::withLatch()};
    answered.frames(1);
    watched.frames(1);
    const Vec3 rest = answered.obj("Safe").localPosition();
    const nlohmann::json before = gameOf(answered);
    answered.tap("Door");
    answered.tap("Three");  // the wrong code: the safe swings
    // Three frames in, the swing must be under way, yet no call may be pending: a wobble run as a
    // scheduled step would count as a change of the game.
    answered.frames(3);
    EXPECT_NE(answered.obj("Safe").localPosition(), rest);
    EXPECT_TRUE(answered.rt().pendingCalls().empty());
    answered.wait(kWobbleSeconds + 0.1);
    // Makes up for the three frames the other game has already run, so that both have passed the
    // same time before their random sources are compared.
    watched.wait(kWobbleSeconds + 0.1 + 3 * Runtime::kFrame);
    EXPECT_EQ(answered.obj("Safe").localPosition(), rest);
    // The wrong press counts here too: after it, the lock must stand as it did before any tap.
    EXPECT_EQ(gameOf(answered), before);
    EXPECT_TRUE(answered.store().writes.empty());
    // The random source stands where it stands in a game that only watched.
    EXPECT_EQ(answered.rt().randomSigned(), watched.rt().randomSigned());
}

}  // namespace
}  // namespace se
