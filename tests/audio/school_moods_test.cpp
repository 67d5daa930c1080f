// The School's moods: which music plays where, as the content decides it, on the real scene.

#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/content/loader.h"
#include "game/behaviours.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

TEST(SchoolMoods, EachPlaceAndSequencePlaysItsOwnMusic) {
    content::Diagnostics diag;
    auto def = content::loadScene(SE_SCHOOL_CONTENT, diag);
    ASSERT_TRUE(def) << diag.text();
    BehaviourTypes types;
    registerGameBehaviours(types);
    test::MemoryStore store;
    Services services;
    services.store = &store;
    Runtime rt(*def, types, services);
    ASSERT_TRUE(rt.start(diag)) << diag.text();
    // Any message from the mixer fails the test. No device is opened here, because musicWanted()
    // is decided without one.
    AudioOutput audio(*def, [](const std::string& l) { ADD_FAILURE() << l; });
    audio.startMusic();
    // The frame runs before the mixer's update, so each answer reflects the change made just
    // before the call.
    auto wanted = [&] {
        rt.frame(Runtime::kFrame);
        audio.update(rt);
        return audio.musicWanted();
    };
    auto set = [&](const char* name, bool shown) { rt.setShown(rt.find(name), shown); };

    // The steps build on one another in a single runtime: the title has to be hidden before the
    // hall is heard, and each move starts from where the last one ended. Reordering them changes
    // what is on screen.
    EXPECT_EQ(wanted(), "music.opening") << "the title";
    set("StartG", false);
    EXPECT_EQ(wanted(), "music.halls") << "the hall at night";
    struct Case {
        const char* viewpoint;
        const char* music;
    };
    for (const Case& c :
         {Case{"PushButtonOngakuFront", "music.halls"},  // its door, from the hall
          Case{"PushButtonOngakuIn", "music.tension"},   // its ghost still there
          Case{"PushButtonBijyutuIn", "music.tension"}, Case{"PushButtonRedGhost", "music.tension"},
          Case{"PushButtonSyokuRoom", "music.rooms"}, Case{"PushButtonRightHukuwa", "music.rooms"},
          Case{"PushButtonSenmen", "music.rooms"}, Case{"PushButtonStepTwo", "music.halls"}}) {
        std::string why;
        ASSERT_TRUE(rt.call(std::string("move.") + c.viewpoint, &why)) << why;
        EXPECT_EQ(wanted(), c.music) << c.viewpoint;
    }
    set("BlueG", false);
    // The same viewpoint gave music.tension in the table above. Only BlueG has been hidden since,
    // so the ghost and not the room decides the tension.
    std::string why;
    ASSERT_TRUE(rt.call("move.PushButtonOngakuIn", &why)) << why;
    EXPECT_EQ(wanted(), "music.rooms") << "the music room once its ghost is gone";
    set("CanvOp", true);
    // The player is still in the music room here, so CanvOp's mood must win over the room's.
    EXPECT_EQ(wanted(), "music.opening");
}

}  // namespace
}  // namespace se
