// The mixer against the runtime: one-shots on the effects bus, the music of the mood on screen
// with its cross-fade, the duck under dialogue, an advertisement's silence, the mute, and a game
// that goes on silent without an audio device.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_output.h"
#include "tests/audio/fake_device.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

// Buffers are uploaded in the order of the scene's sounds.
enum Buffer { kCalm, kTense, kOpening, kClick, kOdd };

// The order of "sounds" must match the Buffer enum, since the tests tell voices apart by buffer
// number. Ghost's mood stands before Opening's, which is what lets it win when both are on screen.
// "odd" names a recipe that does not exist, to bring out the one message the mixer is allowed.
const std::string kScene = test::sceneText(
    R"({"name": "Ghost", "shown": false}, {"name": "Opening", "shown": false},
       {"name": "Line", "shown": false})",
    R"("mixer": {"BGMVol": {"min": -80, "max": 0, "value": 0},
                 "SEVol": {"min": -40, "max": 0, "value": 0},
                 "Mute": {"min": 0, "max": 1, "value": 0}},
       "music": "calm",
       "moods": [{"while": ["Ghost"], "music": "tense"}, {"while": "Opening", "music": "opening"}],
       "dialogue": ["Line"],
       "sounds": {"calm": {"frequency": 440, "seconds": 0.5}, "tense": {"frequency": 466, "seconds": 0.5},
                  "opening": {"frequency": 523, "seconds": 0.5},
                  "click": {"frequency": 880, "seconds": 0.1, "wave": "square"},
                  "odd": {"recipe": "no-such-recipe", "seconds": 0.1}},)");

// The order of the fields matters: audio is built from the definition held by f, and its callbacks
// write to said and read ad, so all three must exist before it. The callbacks capture this, so a
// Rig has to stay where it was made.
struct Rig {
    test::Fixture f{kScene};
    test::FakeDevice* device = nullptr;
    std::vector<std::string> said;
    bool ad = false;
    AudioOutput audio{f.rt().def(), [this](const std::string& l) { said.push_back(l); },
                      [this] { return ad; }};

    Rig() {
        // The plain pointer is taken before the move, because d is null afterwards. The mixer then
        // owns the device and the rig only looks at it.
        auto d = std::make_unique<test::FakeDevice>();
        device = d.get();
        EXPECT_TRUE(audio.open(std::move(d)));
        f.rt().addListener(&audio);
        audio.startMusic();
    }
    // Frames of the game, the mixer following each.
    void play(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.1 seconds is 6 frames and 1.0 / 60 is
        // one, even if the product lands just under the whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            f.frames(1);
            audio.update(f.rt());
        }
    }
    float musicGain(Buffer b) const {
        // A track that has been stopped gives -1, which no real gain can be, so a test can tell it
        // from a track still playing at gain 0.
        for (const auto& v : device->sounding(true))
            if (v.buffer == b) return v.gain;
        return -1;
    }
};

TEST(AudioOutput, EachRecordedSoundIsAOneShotAtTheEffectsLevel) {
    Rig r;
    // The last field is the sound's name. The unknown one must start no voice and leave played()
    // at 1.
    r.audio.onSound({0, "o", "b", "se", "click"});
    r.audio.onSound({0, "o", "b", "se", "no-such-sound"});
    ASSERT_EQ(r.device->sounding(false).size(), 1u);
    EXPECT_EQ(r.device->sounding(false)[0].buffer, kClick);
    EXPECT_FLOAT_EQ(r.device->sounding(false)[0].gain, 1);
    EXPECT_EQ(r.audio.played(), 1);
    // A sound still ringing follows the slider.
    r.f.rt().setMixerFloat("SEVol", -20);
    // The fake device never ends a voice by itself, so the 0.1-second click still counts as
    // sounding after a second. At -20 dB its gain is 10^(-20/20) = 0.1. At -40 the same sum would
    // give 0.01, but that is the slider's minimum and must be exactly 0.
    r.play(1);
    EXPECT_NEAR(r.device->sounding(false)[0].gain, 0.1, 1e-3);
    r.f.rt().setMixerFloat("SEVol", -40);
    r.play(1);
    EXPECT_EQ(r.device->sounding(false)[0].gain, 0) << "the slider at the bottom is silence";
}

TEST(AudioOutput, ABadSoundIsSaidOnceAndAToneStandsIn) {
    Rig r;
    // No sound has been played yet, so the complaint comes while the mixer is being set up. The
    // count of one also shows that the sounds without a recipe cause no message.
    ASSERT_EQ(r.said.size(), 1u);
    EXPECT_NE(r.said[0].find("no-such-recipe"), std::string::npos) << r.said[0];
    EXPECT_GT(r.device->bufferSizes.at(kOdd), 0u);
}

TEST(AudioOutput, TheBusesFollowTheSceneAndWhatIsOnScreen) {
    // The last two fields are the expected gains, 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB
    // gives 0.5. A dialogue line lowers the music alone, so effects in that row show only their
    // own slider. The advertisement row has a line on screen too, and silence must win over the
    // duck.
    struct Case {
        const char* what;
        float bgm, se, mute;
        bool line, ad;
        float music, effects;
    };
    const float duck = 0.316228f;  // -10 dB
    for (const Case& c : {
             Case{"the scene's values", 0, 0, 0, false, false, 1, 1},
             Case{"music slider down 20 dB", -20, 0, 0, false, false, 0.1f, 1},
             Case{"music slider at the bottom", -80, 0, 0, false, false, 0, 1},
             Case{"a dialogue line on screen", 0, -6.0206f, 0, true, false, duck, 0.5f},
             Case{"muted", 0, 0, 1, false, false, 0, 0},
             Case{"an advertisement on the full screen", 0, 0, 0, true, true, 0, 0},
         }) {
        // A new rig for each case keeps one case's ramps out of the next. Three seconds let the
        // gains settle before they are compared to within 1e-4.
        Rig r;
        r.f.rt().setMixerFloat("BGMVol", c.bgm);
        r.f.rt().setMixerFloat("SEVol", c.se);
        r.f.rt().setMixerFloat("Mute", c.mute);
        r.f.obj("Line").setShown(c.line);
        r.ad = c.ad;
        r.play(3);
        EXPECT_NEAR(r.audio.gains().music, c.music, 1e-4) << c.what;
        EXPECT_NEAR(r.audio.gains().effects, c.effects, 1e-4) << c.what;
        EXPECT_NEAR(r.musicGain(kCalm), c.music, 1e-4) << c.what;
    }
}

TEST(AudioOutput, TheBusesMoveWithoutAJump) {
    Rig r;
    r.play(3);
    r.f.rt().setMixerFloat("Mute", 1);
    // One frame after the mute the music must still be above half. After another 30 frames it must
    // be exactly 0, so the ramp has to land on its target and not merely come near it.
    r.play(1.0 / 60);
    EXPECT_GT(r.audio.gains().music, 0.5f) << "a ramp, not a click";
    r.play(0.5);
    EXPECT_EQ(r.audio.gains().music, 0);
}

TEST(AudioOutput, TheMusicOfTheMoodOnScreenCrossFadesIn) {
    Rig r;
    r.play(3);
    EXPECT_EQ(r.audio.musicWanted(), "calm");
    EXPECT_FLOAT_EQ(r.musicGain(kCalm), 1);

    r.f.obj("Ghost").show();
    // Halfway through, both tracks stand near 0.5, so the fade is linear and the two gains add up
    // to about 1. The tolerance of 0.02 leaves room for the frame on which the fade begins.
    r.play(kCrossfadeSeconds / 2);
    EXPECT_EQ(r.audio.musicWanted(), "tense");
    EXPECT_NEAR(r.musicGain(kCalm), 0.5, 0.02);
    EXPECT_NEAR(r.musicGain(kTense), 0.5, 0.02);
    r.play(kCrossfadeSeconds);
    EXPECT_EQ(r.musicGain(kCalm), -1) << "a track faded out is stopped";
    EXPECT_FLOAT_EQ(r.musicGain(kTense), 1);

    // The first mood that holds wins; with none, the scene's own music comes back.
    r.f.obj("Opening").show();
    r.play(0.1);
    EXPECT_EQ(r.audio.musicWanted(), "tense");
    r.f.obj("Ghost").hide();
    r.play(0.1);
    EXPECT_EQ(r.audio.musicWanted(), "opening");
    r.f.obj("Opening").hide();
    // Changing moods this quickly can leave several tracks fading at once. The extra half second
    // gives them time to stop, so that exactly one looping voice is left.
    r.play(kCrossfadeSeconds + 0.5);
    EXPECT_EQ(r.device->sounding(true).size(), 1u);
    EXPECT_FLOAT_EQ(r.musicGain(kCalm), 1);
    for (const auto& v : r.device->voices) EXPECT_TRUE(!v.loop || v.buffer != kClick);
}

TEST(AudioOutput, MoodsFollowTheSceneAcrossALoad) {
    Rig r;
    // The mixer runs on the first scene before the load, so an object it had looked up then and
    // kept would be out of date when Ghost is shown below.
    r.play(1);
    r.f.rt().loadScene("School");
    r.play(0.1);
    r.f.obj("Ghost").show();
    r.play(0.1);
    EXPECT_EQ(r.audio.musicWanted(), "tense") << "the mood's objects are found again after a load";
}

TEST(AudioOutput, PauseHoldsEverything) {
    Rig r;
    r.audio.setPaused(true);
    EXPECT_TRUE(r.device->paused);
    r.audio.setPaused(false);
    EXPECT_FALSE(r.device->paused);
}

TEST(AudioOutput, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // OpenAL Soft takes its list of drivers from this variable, so a name it does not know makes
    // open() fail even on a machine with sound. It is unset again after the attempt, to leave
    // later tests in the same process alone.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    test::Fixture f{kScene};
    std::vector<std::string> said;
    AudioOutput audio(f.rt().def(), [&](const std::string& l) { said.push_back(l); });
    EXPECT_FALSE(audio.open());
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_TRUE(audio.silent());
    // Each of these calls would normally reach a device, and none may add a message. The scene
    // still holds the unknown recipe of "odd", yet the only line said is the one about silence, so
    // that complaint does not come when no device opens.
    audio.startMusic();
    audio.onSound({0, "o", "b", "se", "click"});
    audio.update(f.rt());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the game runs silent"), std::string::npos) << said[0];
    EXPECT_EQ(audio.played(), 0);
}

}  // namespace
}  // namespace se
