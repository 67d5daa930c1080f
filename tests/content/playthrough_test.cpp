// The School played by taps alone, through the same hit test a finger uses: every milestone of the
// ground floor and the stairs is reached by tapping what the scene shows, with the solutions its
// clues give. A hit box that is covered, too far, wrongly bound or missing stops the walk at the
// step that needs it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "engine/runtime/runtime.h"
#include "game/behaviours.h"
#include "tests/content/player.h"
#include "tests/content/screen_words.h"
#include "tests/support/fixture.h"

namespace se {
namespace {

using test::Player;

class Playthrough : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameBehaviours(types_);
        content::Diagnostics diag;
        auto def = content::loadScene(SE_CONTENT_ROOT, diag);
        ASSERT_TRUE(def) << diag.text();
        def_ = std::make_unique<content::SceneDef>(std::move(*def));
        Services services;
        services.store = &store_;
        rt_ = std::make_unique<Runtime>(*def_, types_, services);
        ASSERT_TRUE(rt_->start(diag)) << diag.text();
        player_ = std::make_unique<Player>(*rt_);
    }

    // Continues a saved game whose store holds `keys` (and "doesHaveStart"), from the title.
    void continueWith(std::initializer_list<const char*> keys) {
        store_.write("doesHaveStart", true);
        for (const char* k : keys) store_.write(k, true);
        player_->wait(0.1);  // start-up offers the continue button
        player_->tap("Item.PushButtonConti");
        player_->wait(5);
        ASSERT_TRUE(rt_->live(rt_->find("CanU"))) << "play has not begun after the continue";
    }

    // At the log beside the bin, once the wrestler is carved: the soul goes into it and the
    // ending begins.
    void giveTheSoulToTheWrestler() {
        player_->select("Soul");
        player_->tap("Item.PushButtonSoulOn");
        player_->wait(1.5);
        EXPECT_TRUE(rt_->live(rt_->find("End"))) << "the ending has not begun";
    }

    BehaviourTypes types_;
    test::MemoryStore store_;
    std::unique_ptr<content::SceneDef> def_;
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<Player> player_;
};

TEST_F(Playthrough, GroundFloorAndStairsUpToTheUpperHall) {
    Player& p = *player_;
    // A new game with nothing saved: the opening, its dialogue read to the end.
    p.tap("Item.PushButtonOpning");
    p.wait(5.5);
    for (int line = 0; line < 3; ++line) p.tap("Item.PushButtonKaiOne");
    p.wait(46);
    p.tap("Item.PushButtonKaiOne");
    p.wait(3.5);
    p.tap("Item.PushButtonKaiOne");
    p.tap("Item.PushButtonKaiOne");
    p.wait(5);
    ASSERT_TRUE(rt_->live(rt_->find("CanU"))) << "play has not begun after the opening";

    // The portraits in 5-1 look right and left; the drawer's marks read ♂ ◎ ◎ ♀ ♀.
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStepDownTan");
    for (const char* eye : {"Right", "Center", "Center", "Left", "Left"})
        p.tap(std::string("NigaoeQ.PushButton") + eye);
    p.wait(2);
    p.pickUp("Handle");
    ASSERT_TRUE(p.flag("doesHaveHandle"));
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStep");

    // The crank under the statue: the handle goes on, the crank turns, the statue sinks.
    p.face(3);
    p.tap("move.PushButtonSekizou");
    p.pickUp("HandleT");
    ASSERT_TRUE(p.flag("doesHaveHandleT"));
    p.tap("move.PushButtonHandle");
    p.select("Handle");
    p.tap("Item.PushButtonHandleOn");
    p.wait(1);
    p.tap("Item.PushButtonHandleR");
    p.wait(10);
    p.pickUp("Buhin");
    ASSERT_TRUE(p.flag("doesHaveBuhin"));
    p.tap("move.PushButtonSekizou");
    p.tap("move.PushButtonUBack");

    // The part opens the staff-room door.
    p.face(4);
    p.tap("move.PushButtonLeftDoor");
    p.select("Buhin");
    p.tap("Item.PushButtonBuhinOn");
    p.wait(1);
    p.tap("Item.PushButtonLeftDoorOp");
    p.wait(3);
    ASSERT_TRUE(p.flag("doesHaveBuhinOn"));
    // The door view's back button is still up once the door has slid open: it leads back here.
    p.tap("move.PushButtonLeftDoorF");

    // The names on the 5-1 blackboard, tallest first by the dolls' tags and the test papers:
    // Gorou (penguin), Youiti (chicken), Sayoko (cat), Gonta (bear), Rika (rabbit).
    p.face(2);
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightLeft");
    p.tap("move.PushButtonRightTallShort");
    p.tap("move.PushButtonRightKoku");
    p.tap("Item.PushButtonChokeBox");
    p.wait(1);
    p.pickUp("Choke");
    ASSERT_TRUE(p.flag("doesHaveChoke"));
    p.tap("move.PushButtonRightTallShort");
    p.select("Choke");
    const int names[] = {1, 4, 3, 2, 5};
    for (int lamp = 0; lamp < 5; ++lamp)
        p.taps("NameQ.PushButtonLamp" + std::to_string(lamp + 1), names[lamp]);
    p.wait(5);
    p.pickUp("Red");
    ASSERT_TRUE(p.flag("doesHaveRed"));
    p.tap("move.PushButtonRightLeft");
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightDoorF");

    // The document case: the scores in the same order, 0 0 0 0 52.
    p.face(4);
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonCase");
    p.tap("move.PushButtonCaseQ");
    p.select("Red");
    p.taps("CaseQ.PushButtonLamp5", 5);
    p.taps("CaseQ.PushButtonLamp6", 2);
    p.wait(1.5);
    p.tap("Item.PushButtonKanaOp");
    p.wait(1);
    p.pickUp("Head");
    ASSERT_TRUE(p.flag("doesHaveHead"));

    // The hammer breaks the frame's glass.
    p.select("Head");
    p.tap("Item.PushButtonHandleTDis");
    p.tap("Item.PushButtonHeadOn");
    if (rt_->live(rt_->find("HandleTDis"))) p.tap("Item.PushButtonHandleTDisF");
    ASSERT_TRUE(p.flag("doesHaveHammer"));
    p.tap("Item.PushButtonHammerDisF");
    p.tap("move.PushButtonCase");
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonGakubuti");
    p.select("Hammer");
    p.tap("Item.PushButtonHammerOn");
    p.wait(3);
    ASSERT_TRUE(p.flag("doesHaveHammerOn"));
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonLeftDoorF");

    // The bin's padlock: the red, green and blue tubes in the beakers' order show 6, 5, 7.
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonSikenBika");
    p.tap("SikenkanB.PushButtonRed");
    p.tap("SikenkanB.PushButtonUp");
    p.tap("SikenkanB.PushButtonGreen");
    p.tap("SikenkanB.PushButtonCenter");
    p.tap("SikenkanB.PushButtonBlue");
    p.tap("SikenkanB.PushButtonDown");
    p.tap("SikenkanB.PushButtonSikenKaku");
    EXPECT_TRUE(rt_->live(rt_->find("RedEU")) && rt_->live(rt_->find("GreenEC")) &&
                rt_->live(rt_->find("BlueED")));
    // A placed tube has left the rack: only its picture in the stand still shows it.
    for (const char* tube : {"RedTube", "GreenTube", "BlueTube"})
        EXPECT_FALSE(rt_->live(rt_->find(tube))) << tube << " is still drawn in the rack";
    p.tap("move.PushButtonSikenBika");
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonLeftDoorF");
    p.face(1);
    p.tap("move.PushButtonWoodCas");
    p.tap("move.PushButtonNankin");
    p.taps("NankinQ.PushButtonLamp1", 5);
    p.taps("NankinQ.PushButtonLamp2", 4);
    p.taps("NankinQ.PushButtonLamp3", 6);
    p.wait(1);
    ASSERT_TRUE(p.flag("doesHaveNankin"));
    // The cans' tops: the ladybird's o, the grasshopper's l, the butterfly's d.
    p.tap("move.PushButtonCola");
    p.tap("move.PushButtonCola");
    p.tap("move.PushButtonWoodCas");
    p.tap("move.PushButtonStep");

    // The letters on the upper drawer: o, l, d.
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStepUpTan");
    p.taps("KanQ.PushButtonLamp1", 7);
    p.taps("KanQ.PushButtonLamp2", 5);
    p.taps("KanQ.PushButtonLamp3", 2);
    p.wait(1);
    p.pickUp("Nend");
    ASSERT_TRUE(p.flag("doesHaveNend"));
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStep");

    // The clay in the hand mould gives the clay hand.
    p.face(4);
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonGakubuti");
    p.select("Nend");
    p.tap("Item.PushButtonNendOn");
    p.wait(3);
    ASSERT_TRUE(p.flag("doesHaveHand"));
    p.tap("Item.PushButtonHandDisF");
    p.tap("move.PushButtonSyokuRoom");
    p.tap("move.PushButtonLeftDoorF");

    // The stone hand plays rock; the clay hand's paper beats it, and the way up opens.
    p.face(1);
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStepHand");
    p.tap("Item.PushButtonHandCam");
    p.wait(11);
    p.tap("Item.PushButtonJyankenOff");
    p.select("Hand");
    p.tap("Item.PushButtonPaOn");
    p.wait(16);
    ASSERT_TRUE(p.flag("doesHaveHandOn"));
    p.tap("move.PushButtonStepTwo");
    EXPECT_TRUE(rt_->live(rt_->find("StepTwoBox")));
}

// The milestones of the first stretch, up to the rock-paper-scissors hand.
#define SE_FIRST_STRETCH                                                                          \
    "doesHaveChoke", "doesHaveRed", "doesHaveHandle", "doesHaveHandleOn", "doesHaveBuhin",        \
        "doesHaveBuhinOn", "doesHaveHandleT", "doesHaveHead", "doesHaveNankin", "doesHaveHammer", \
        "doesHaveHammerOn", "doesHaveNend", "doesHaveNendOn", "doesHaveHandOn"

TEST_F(Playthrough, FromTheKeyToTheSheetMusic) {
    continueWith({SE_FIRST_STRETCH, "doesHaveSouti", "doesHaveSoutiB", "doesHaveKenban",
                  "doesHaveEn", "doesHaveKey"});
    Player& p = *player_;
    // The key opens the cleaning locker in 5-1; the broom stands inside.
    p.face(2);
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightSouzi");
    p.tap("move.PushButtonRightSouziK");
    p.select("Key");
    p.tap("Item.PushButtonKeyOn");
    p.wait(1.5);
    p.pickUp("Hou");
    ASSERT_TRUE(p.flag("doesHaveHou"));
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightDoorF");

    // The broom knocks the scissors out of the web over the entrance.
    p.face(3);
    p.tap("move.PushButtonThread");
    p.select("Hou");
    p.tap("Item.PushButtonHouOn");
    p.wait(3);
    ASSERT_TRUE(p.flag("doesHaveHasa"));
    p.tap("Item.PushButtonHasaDisF");
    p.tap("Item.PushButtonThreadF");
    p.tap("move.PushButtonUBack");

    // Upstairs, the scissors cut the string of the soul's cage.
    p.face(1);
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStepHand");
    p.tap("move.PushButtonStepTwo");
    p.tap("move.PushButtonOngakuFront");
    p.tap("move.PushButtonOngakuIn");
    p.tap("move.PushButtonOri");
    p.select("Hasa");
    p.tap("Item.PushButtonHasaHimoOn");
    p.pickUp("Soul");
    p.pickUp("Himo");
    ASSERT_TRUE(p.flag("doesHaveSoul") && p.flag("doesHaveHimo"));
    p.tap("move.PushButtonOngakuIn");
    p.tap("move.PushButtonOngakuFront");
    p.tap("move.PushButtonStepTwo");
    p.tap("move.PushButtonStepHand");
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStep");

    // Behind the ventriloquist's doll: the scissors cut its clothes, the mechanism opens its mouth.
    p.face(2);
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightLeft");
    p.tap("move.PushButtonRightHukuwaBack");
    p.select("Hasa");
    p.tap("Item.PushButtonHasaHukuOn");
    p.wait(3.5);
    ASSERT_TRUE(p.flag("doesHaveHasaHuku"));
    p.tap("Item.PushButtonKarakuri");
    p.wait(1);
    p.pickUp("Jya");
    ASSERT_TRUE(p.flag("doesHaveJya"));
    EXPECT_FALSE(rt_->live(rt_->find("HasaI"))) << "the scissors stay in the bar after both cuts";
    p.tap("move.PushButtonRightLeft");
    p.tap("move.PushButtonRightDoor");
    p.tap("move.PushButtonRightDoorF");

    // The handle goes on the toilet's faucet; the broom takes the string.
    p.face(1);
    p.tap("move.PushButtonStepOneTwo");
    p.tap("move.PushButtonStepHand");
    p.tap("move.PushButtonStepTwo");
    p.tap("move.PushButtonToiletIn");
    p.tap("move.PushButtonSenmen");
    p.tap("move.PushButtonJyaguti");
    p.select("Jya");
    p.tap("Item.PushButtonJyaSet");
    ASSERT_TRUE(p.flag("doesHaveJyaOn"));
    p.select("Himo");
    p.tap("Item.PushButtonHouDis");
    p.tap("Item.PushButtonHouHSet");
    ASSERT_TRUE(p.flag("doesHaveHouH"));
    p.tap("Item.PushButtonHouHDisF");
    p.tap("move.PushButtonSenmen");
    p.tap("move.PushButtonToiletIn");
    p.tap("move.PushButtonStepTwo");
    p.tap("move.PushButtonStepHand");
    p.tap("move.PushButtonStepOneTwo");

    // The broom with the string pulls the branch down to the window; the sheet music comes free.
    p.tap("move.PushButtonStepTree");
    p.select("HouH");
    p.tap("Item.PushButtonHouHOn");
    p.wait(4.5);
    p.pickUp("Gaku");
    EXPECT_TRUE(p.flag("doesHaveGaku"));
}

// The milestones of the second and third stretches, up to the chisel.
#define SE_UP_TO_THE_CHISEL                                                                     \
    SE_FIRST_STRETCH, "doesHaveSouti", "doesHaveSoutiB", "doesHaveKenban", "doesHaveEn",        \
        "doesHaveKey", "doesHaveKeyOn", "doesHaveHou", "doesHaveHasa", "doesHaveHasaHimo",      \
        "doesHaveJyaOn", "doesHaveHimo", "doesHaveSoul", "doesHaveHasaHuku", "doesHaveJya",     \
        "doesHaveHouH", "doesHaveGaku", "doesHaveBuhinB", "doesHaveBuhinBOn", "doesHaveSoutiR", \
        "doesHaveHagasi", "doesHaveMegane", "doesHaveZou", "doesHaveWZou", "doesHaveWZouOn",    \
        "doesHaveNomi"

TEST_F(Playthrough, TheChiselCarvesTheWrestlerThatTakesTheSoul) {
    continueWith({SE_UP_TO_THE_CHISEL});
    Player& p = *player_;
    // The chisel carves the log beside the bin into a sumo wrestler; the soul goes into it.
    p.tap("move.PushButtonWoodCas");
    p.tap("move.PushButtonFWood");
    p.select("Nomi");
    p.tap("Item.PushButtonNomiOn");
    p.wait(3.5);
    ASSERT_TRUE(p.flag("doesHaveNomiOn"));
    giveTheSoulToTheWrestler();
}

TEST_F(Playthrough, TheEndingIsReadToItsLastScreen) {
    continueWith({SE_UP_TO_THE_CHISEL, "doesHaveNomiOn"});
    Player& p = *player_;
    p.tap("move.PushButtonWoodCas");
    p.tap("move.PushButtonFWood");
    giveTheSoulToTheWrestler();
    p.wait(33.5);
    // The bear and the cat speak in their box beside the narration, never over it; and the
    // congratulations and the last screen show nothing of the lines that came before them.
    using Words = std::vector<std::string>;
    for (const char* speaker : {"BearFront", "CatFront", "BearFront"}) {
        EXPECT_TRUE(rt_->live(rt_->find(speaker))) << speaker << " is not speaking";
        EXPECT_EQ(test::wordsShowingThrough(*rt_), Words{}) << "while " << speaker << " speaks";
        p.tap("Item.PushButtonBCKaiwa");
    }
    p.wait(47);
    EXPECT_TRUE(rt_->live(rt_->find("Omedeto"))) << "the congratulations are not up";
    EXPECT_EQ(test::wordsShowingThrough(*rt_), Words{}) << "on the congratulations";
    p.wait(5);
    EXPECT_TRUE(rt_->live(rt_->find("PAri"))) << "the ending's last screen is not up";
    EXPECT_EQ(test::wordsShowingThrough(*rt_), Words{}) << "on the last screen";
}

// A saved game past the carving shows the wrestler without switching its hit box on: the scene
// keeps it on, so the soul can still go in.
TEST_F(Playthrough, TheWrestlerTakesTheSoulAfterAContinue) {
    continueWith({SE_UP_TO_THE_CHISEL, "doesHaveNomiOn"});
    Player& p = *player_;
    p.tap("move.PushButtonWoodCas");
    p.tap("move.PushButtonFWood");
    giveTheSoulToTheWrestler();
}

}  // namespace
}  // namespace se
