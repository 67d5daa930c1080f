// The piano: si, mi, so, la on the working keys opens it; the inert keys only play.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/puzzles/puzzle_support.h"

namespace se {
namespace {

const test::ClipMarks kPianoClips{{"DoA", "ReA", "MiA", "FaA", "SoA", "RaA", "SiA"}};

// The key of each note name, and the sound slot of its note.
const std::map<std::string, std::pair<std::string, std::string>> kNotes = {
    {"do", {"Do", "se"}},  {"re", {"Re", "se1"}}, {"mi", {"Mi", "se2"}}, {"fa", {"Fa", "se3"}},
    {"so", {"So", "se4"}}, {"la", {"Ra", "se5"}}, {"si", {"Si", "se6"}},
};

std::string pianoScene() {
    return test::sceneText(R"({"name": "Piano", "behaviours": [{"type": "DoremiQ"}]},
        {"name": "White", "shown": false}, {"name": "BPar", "shown": false}, {"name": "Buhin", "shown": false})",
                           kPianoClips.json());
}

// Plays the notes (a trailing F plays the inert key) and returns how many times the piano opened.
int playNotes(test::Fixture& f, const std::string& notes) {
    std::istringstream in(notes);
    for (std::string note; in >> note;) {
        const bool inert = note.back() == 'F';
        const auto& [key, slot] = kNotes.at(inert ? note.substr(0, note.size() - 1) : note);
        const std::string pressed = key + (inert ? "F" : "");
        f.call("DoremiQ.PushButton" + pressed);
        // Every press, right or wrong, plays its note and its animation on the key pressed.
        EXPECT_EQ(f.takeSounds(), std::vector<std::string>{"DoremiQ." + slot}) << note;
        EXPECT_EQ(kPianoClips.take(f, pressed), key + "A") << note;
    }
    return static_cast<int>(test::infoLines(f).size());
}

TEST(Piano, SiMiSoLaOpensItAndAnyOtherRunDoesNot) {
    const std::pair<const char*, int> cases[] = {
        {"si mi so la", 1},
        {"si mi si mi so la", 1},  // the second si starts afresh
        {"mi so la", 0},
        {"si so mi la", 0},
        {"si mi so do la", 0},  // do clears the progress
        {"si mi re so la", 0},
        {"si mi so la la", 2},  // still shown, the working keys open it again
        {"siF miF soF laF", 0},
        {"si miF so la", 0},  // the inert keys follow nothing, and clear nothing either
        {"si mi siF so la", 1},
    };
    for (const auto& [notes, opens] : cases) {
        SCOPED_TRACE(notes);
        test::Fixture f{pianoScene()};
        EXPECT_EQ(playNotes(f, notes), opens);
        EXPECT_EQ(f.shown("White"), opens > 0);
    }
}

TEST(Piano, OpeningShowsThePartInsideThePiano) {
    test::Fixture f{pianoScene()};
    playNotes(f, "si mi so");
    f.frames(1);
    const double pressed = f.rt().time();
    f.call("DoremiQ.PushButtonRa");
    EXPECT_FALSE(f.shown("Down"));
    EXPECT_EQ(kPianoClips.take(f, "Ra"), "RaA");
    f.rt().runToNextCall();  // CChan
    f.rt().runToNextCall();  // ParOn
    EXPECT_TRUE(f.shown("BPar"));
    EXPECT_FALSE(f.shown("Buhin"));
    test::runAllCalls(f);
    EXPECT_EQ(test::soundsSince(f, pressed),
              (std::vector<test::TimedSound>{{"DoremiQ.se5", 0}, {"DoremiQ.se7", 1.0}}));
    test::expectPose(f, {{21.39f, 13.89f, -14.7f}, {57.7f, 71.33f, 0}});
    EXPECT_TRUE(f.shown("Buhin"));
    EXPECT_FALSE(f.shown("BPar"));
    EXPECT_FALSE(f.shown("White"));
    EXPECT_NEAR(f.rt().time() - pressed, 4.0, 1e-6) << "the effect goes at 4 s";
}

}  // namespace
}  // namespace se
