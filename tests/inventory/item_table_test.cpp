// Picking up, selecting and inspecting the items of the bar.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/inventory/item_scene.h"

namespace se {
namespace {

using test::ItemScene;

// Checks the operations that the bar's items have in common: picking up, selecting, and opening
// and closing the close-up. Names are built from the stems listed here. For a stem X,
// PushButtonXGet picks up, PushButtonXS selects, and PushButtonXDis and PushButtonXDisF open and
// close the close-up; doesHaveX and doesHaveXS are the held and selected flags, while XI, XS and
// XDis are the objects for the icon, the selection and the close-up. The tables below say which
// other items each one affects, and the tests walk through them with a new scene per row.
const std::vector<std::string> kStems = {
    "Choke", "Red",    "Handle", "Buhin",  "HandleT", "Head", "Hammer", "Nend", "Hand",
    "Souti", "En",     "Key",    "Hou",    "Hasa",    "Himo", "Soul",   "Jya",  "HouH",
    "Gaku",  "BuhinB", "Hagasi", "Megane", "Zou",     "WZou", "Nomi",
};
// Slots are counted from 1, so the highlight of slot n is entry n - 1.
const char* const kHighlights[] = {"WhiteSOne",  "WhiteSTwo",  "WhiteSThree",
                                   "WhiteSFour", "WhiteSFive", "WhiteSSix"};

TEST(PickUp, PutsTheItemInTheBarAndOpensItsCloseUp) {
    ItemScene s;
    s.hide({"NendI", "NendDis"});
    s.sounds();
    s.get("Nend");
    EXPECT_TRUE(s.shown("NendI"));
    EXPECT_FALSE(s.shown("NendL"));
    EXPECT_TRUE(s.shown("NendDis"));
    EXPECT_TRUE(s.item().doesHaveNend);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se"});
}

TEST(PickUp, ASecondTapChangesNothing) {
    ItemScene s;
    s.get("Soul");
    s.hide({"SoulDis"});
    // The first pick-up hid this object. It is shown again so that a second pick-up would be
    // noticed by hiding it once more.
    s.f.obj("SoulL").show();
    s.sounds();
    s.get("Soul");
    EXPECT_FALSE(s.shown("SoulDis"));
    EXPECT_TRUE(s.shown("SoulL"));
    EXPECT_TRUE(s.sounds().empty());
}

TEST(PickUp, OnlyItemsLyingInTheRoomHaveAPickUpOperation) {
    ItemScene s;
    // These items come from using another one, as the scissors do from the broom and the wet rag
    // from the faucet, so the inventory has no pick-up operation for them.
    const std::set<std::string> byUse = {"Hammer", "Hand",   "Hasa", "HouH",
                                         "BuhinB", "Megane", "WZou"};
    for (const std::string& stem : kStems) {
        const bool own = s.item().registry().opIndex("PushButton" + stem + "Get") >= 0;
        // The second part's pick-up is its own operation of the piano, not an inventory one.
        EXPECT_EQ(own, !byUse.count(stem) || stem == "BuhinB") << stem;
        for (const char* suffix : {"S", "Dis", "DisF"})
            EXPECT_GE(s.item().registry().opIndex("PushButton" + stem + suffix), 0)
                << stem << suffix;
    }
}

// Objects in shows are hidden before the action and must be visible after it; those in hides start
// out shown and must be gone. In the ResumeHiding tests stem carries the name of a step instead of
// an item.
struct Effects {
    const char* stem;
    std::vector<const char*> shows, hides;
};

TEST(PickUp, FurtherEffectsOfPickingUp) {
    const Effects cases[] = {
        {"Buhin", {"StoneDown"}, {}},         {"Jya", {"HukuwaD"}, {}},
        {"Gaku", {"DoreQ"}, {"DoreQF"}},      {"Hagasi", {"HandDown"}, {}},
        {"Nomi", {"BihyutuInD"}, {"NLight"}},
    };
    for (const Effects& c : cases) {
        SCOPED_TRACE(c.stem);
        ItemScene s;
        for (const char* o : c.shows) s.f.obj(o).hide();
        s.get(c.stem);
        for (const char* o : c.shows) EXPECT_TRUE(s.shown(o)) << o;
        for (const char* o : c.hides) EXPECT_FALSE(s.shown(o)) << o;
    }
}

TEST(Succession, TheRedPenDropsTheChalk) {
    ItemScene s;
    s.get("Choke");
    s.select("Choke");
    s.hide({"NameQE", "RLeftB"});
    s.get("Red");
    // The chalk loses its held flag as well as its selection. The red pen in the next test is
    // treated differently: it leaves the bar, but doesHaveRed stays true.
    EXPECT_FALSE(s.item().doesHaveChoke);
    EXPECT_FALSE(s.item().doesHaveChokeS);
    for (const char* o : {"ChokeI", "ChokeS", "WhiteSOne", "NameQ"}) EXPECT_FALSE(s.shown(o)) << o;
    for (const char* o : {"RedI", "NameQE", "RLeftB"}) EXPECT_TRUE(s.shown(o)) << o;
}

TEST(Succession, TheHammerHeadDropsTheRedPenButItStaysObtained) {
    ItemScene s;
    s.get("Red");
    s.select("Red");
    s.get("Head");
    EXPECT_TRUE(s.item().doesHaveRed);
    EXPECT_FALSE(s.item().doesHaveRedS);
    for (const char* o : {"RedI", "RedS", "WhiteSOne", "RedDis"}) EXPECT_FALSE(s.shown(o)) << o;
    EXPECT_TRUE(s.shown("HeadI"));
}

TEST(Succession, TheKeyLeavesNoPencilSelectedBehind) {
    // The pencil-hole lock takes the pencil out of the bar without touching its selection flag.
    ItemScene s;
    s.get("En");
    s.select("En");
    s.get("Key");
    // Picking up the key has to clear the pencil's selection flag, which is still set from the
    // select above. The key itself enters the bar unselected.
    EXPECT_FALSE(s.item().doesHaveEnS);
    EXPECT_FALSE(s.item().doesHaveKeyS);
}

// Each item's selection: the other items it deselects and the slot highlights it puts out.
struct Selection {
    const char* stem;
    int slot;
    // The two sets must be kept up separately, since one does not follow from the other: Head
    // deselects Handle, an item of slot 2, yet puts out only highlights 3 and 4. The relation is
    // not mutual either, as Handle does not deselect Head.
    std::set<std::string> deselects;
    std::set<int> highlightsHidden;
};

const std::vector<Selection> kSelections = {
    {"Choke", 1, {"Handle", "Buhin", "HandleT", "Nend"}, {2, 3, 4}},
    {"Red", 1, {"Handle", "Buhin", "HandleT", "Nend"}, {2, 3, 4}},
    {"Handle", 2, {"Choke", "Red"}, {1}},
    {"Buhin", 2, {"Choke", "Red", "HandleT"}, {1, 3}},
    {"HandleT", 3, {"Choke", "Red", "Buhin", "Head", "Nend"}, {1, 2, 4}},
    {"Head", 1, {"Handle", "HandleT", "Nend"}, {3, 4}},
    {"Hammer", 1, {"Nend"}, {4}},
    {"Nend", 4, {"HandleT", "Choke", "Red", "Hammer", "Head"}, {1, 3}},
    {"Hand", 1, {}, {}},
    {"Souti",
     1,
     {"En", "Key", "Hou", "Hasa", "Himo", "Soul", "Jya", "HouH", "Gaku", "BuhinB", "Zou", "WZou"},
     {2, 3, 4, 5, 6}},
    {"En", 2, {"Souti"}, {1}},
    {"Key", 2, {"Souti"}, {1}},
    {"Hou", 2, {"Souti", "Hasa", "Himo", "Soul", "Jya"}, {1, 3, 4, 5, 6}},
    {"Hasa",
     3,
     {"Souti", "Hou", "Himo", "Soul", "Jya", "HouH", "Gaku", "BuhinB", "Zou", "WZou", "Hagasi",
      "Megane"},
     {1, 2, 4, 5, 6}},
    {"Himo", 4, {"Souti", "Hasa", "Hou", "Soul", "Jya"}, {1, 2, 3, 5, 6}},
    {"Soul",
     6,
     {"Souti", "Hasa", "Hou", "Himo", "Jya", "HouH", "Gaku", "BuhinB", "Hagasi", "Megane", "Zou",
      "WZou", "Nomi"},
     {1, 2, 3, 4, 5}},
    {"Jya",
     5,
     {"Souti", "Hasa", "Hou", "Himo", "Soul", "HouH", "Gaku", "BuhinB", "Hagasi", "Megane", "Zou",
      "WZou"},
     {1, 2, 3, 4, 6}},
    {"HouH", 2, {"Souti", "Hasa", "Soul", "Jya"}, {1, 3, 5, 6}},
    {"Gaku", 2, {"Souti", "Hasa", "Soul", "Jya"}, {1, 3, 5, 6}},
    {"BuhinB", 2, {"Souti", "Hasa", "Soul", "Jya"}, {1, 3, 5, 6}},
    {"Hagasi", 1, {"Hasa", "Soul", "Jya", "Zou", "WZou"}, {2, 3, 4, 5, 6}},
    {"Megane", 1, {"Hasa", "Soul", "Jya", "Zou", "WZou"}, {2, 3, 4, 5, 6}},
    {"Zou", 2, {"Souti", "Hasa", "Soul", "Jya", "Hagasi", "Megane"}, {1, 3, 5, 6}},
    {"WZou", 2, {"Souti", "Hasa", "Soul", "Jya", "Hagasi", "Megane"}, {1, 3, 5, 6}},
    {"Nomi", 1, {"Soul"}, {6}},
};

TEST(Select, DeselectsItsListAndPutsOutItsHighlights) {
    for (const Selection& c : kSelections) {
        SCOPED_TRACE(c.stem);
        ItemScene s;
        // Every item held and marked as selected, every highlight lit: what changes is the row.
        for (const std::string& stem : kStems) {
            // The flags are set directly rather than through pick-ups, because picking up has side
            // effects: taking the red pen, for example, would drop the chalk.
            s.flag("doesHave" + stem) = true;
            s.flag("doesHave" + stem + "S") = true;
        }
        // Selecting does nothing for an item already selected, so the item under test alone starts
        // unselected, with its highlight and selection object hidden.
        s.flag(std::string("doesHave") + c.stem + "S") = false;
        s.hide({kHighlights[c.slot - 1]});
        s.f.obj(std::string(c.stem) + "S").hide();
        s.sounds();
        s.select(c.stem);

        EXPECT_TRUE(s.shown(std::string(c.stem) + "S"));
        EXPECT_TRUE(s.flag(std::string("doesHave") + c.stem + "S"));
        for (const std::string& stem : kStems) {
            if (stem == c.stem) continue;
            const bool dropped = c.deselects.count(stem) != 0;
            EXPECT_EQ(s.flag("doesHave" + stem + "S"), !dropped) << stem;
            EXPECT_EQ(s.shown(stem + "S"), !dropped) << stem;
        }
        // Handle shows the three outcomes: its own slot 2 must light up, slot 1 is in its set and
        // must go out, and slots 3 to 6 are not mentioned and must stay lit.
        for (int slot = 1; slot <= 6; ++slot)
            EXPECT_EQ(s.shown(kHighlights[slot - 1]),
                      slot == c.slot || !c.highlightsHidden.count(slot))
                << "slot " << slot;
        EXPECT_EQ(s.sounds(), std::vector<std::string>{"Item.se1"});
    }
}

TEST(Select, DoesNothingForAnItemNotHeldOrAlreadySelected) {
    ItemScene s;
    s.hide({"HouS", "WhiteSTwo"});
    // The item is not held yet, so this tests the first half of the guard. The select after the
    // pick-up and a first selection tests the other half.
    s.select("Hou");
    EXPECT_FALSE(s.item().doesHaveHouS);
    EXPECT_FALSE(s.shown("HouS"));
    s.get("Hou");
    s.select("Hou");
    s.hide({"HouS"});
    s.sounds();
    s.select("Hou");
    EXPECT_FALSE(s.shown("HouS"));
    EXPECT_TRUE(s.sounds().empty());
}

TEST(Select, TheNameQuizAndTheLocksFollowTheSelectedItem) {
    ItemScene s;
    const char* caseLock[] = {"ROne", "RTwo", "RThree", "RFour", "RFive", "RSix"};
    s.get("Choke");
    s.get("Handle");
    s.hide({"NameQ"});
    s.select("Choke");
    EXPECT_TRUE(s.shown("NameQ"));
    s.select("Handle");
    EXPECT_FALSE(s.shown("NameQ"));
    // The fixture creates these six hit boxes switched on, so finding them off is the work of the
    // selections above. Selecting the red pen must switch them on again.
    for (const char* r : caseLock) EXPECT_FALSE(s.f.obj(r).colliderEnabled()) << r;
    s.get("Red");
    s.select("Red");
    for (const char* r : caseLock) EXPECT_TRUE(s.f.obj(r).colliderEnabled()) << r;

    s.get("Souti");
    s.get("En");
    s.hide({"EnQuiz"});
    s.select("En");
    EXPECT_TRUE(s.shown("EnQuiz"));
    s.select("Souti");
    EXPECT_FALSE(s.shown("EnQuiz"));
}

// The close-up displays that give way when an item's display opens.
const std::map<std::string, std::set<std::string>> kDisplays = {
    {"Choke", {"Handle", "Buhin", "HandleT", "Nend"}},
    {"Red", {"Handle", "Buhin", "HandleT", "Nend"}},
    {"Handle", {"Choke", "Red"}},
    {"Buhin", {"Choke", "Red", "HandleT"}},
    {"HandleT", {"Choke", "Red", "Buhin", "Head", "Nend"}},
    {"Head", {"HandleT", "Nend"}},
    {"Hammer", {"Nend"}},
    {"Nend", {"HandleT", "Hammer", "Choke", "Red", "Head"}},
    {"Hand", {}},
    {"Souti",
     {"En", "Key", "Hou", "Hasa", "Himo", "Soul", "Jya", "HouH", "Gaku", "BuhinB", "Zou", "WZou"}},
    {"En", {"Souti"}},
    {"Key", {"Souti"}},
    {"Hou", {"Souti", "Hasa", "Himo", "Soul", "Jya"}},
    {"Hasa",
     {"Souti", "Hou", "Himo", "Soul", "Jya", "HouH", "Gaku", "BuhinB", "Zou", "WZou", "Hagasi",
      "Megane"}},
    {"Himo", {"Souti", "Hasa", "Hou", "Soul", "Jya"}},
    {"Soul",
     {"Souti", "Hasa", "Hou", "Himo", "Jya", "HouH", "Gaku", "BuhinB", "Hagasi", "Megane", "Zou",
      "WZou", "Nomi"}},
    {"Jya",
     {"Souti", "Hasa", "Hou", "Himo", "Soul", "HouH", "Gaku", "BuhinB", "Hagasi", "Megane", "Zou",
      "WZou"}},
    {"HouH", {"Souti", "Hasa", "Soul", "Jya"}},
    {"Gaku", {"Souti", "Hasa", "Soul", "Jya"}},
    {"BuhinB", {"Souti", "Hasa", "Soul", "Jya"}},
    {"Hagasi", {"Hasa", "Soul", "Jya", "Zou", "WZou"}},
    {"Megane", {"Hasa", "Soul", "Jya", "Zou", "WZou"}},
    {"Zou", {"Souti", "Hasa", "Soul", "Jya", "Hagasi", "Megane"}},
    {"WZou", {"Souti", "Hasa", "Soul", "Jya", "Hagasi", "Megane"}},
    {"Nomi", {"Soul"}},
};

// The table for close-ups nearly matches the one for selections but cannot be replaced by it:
// selecting Head deselects Handle, while opening Head's close-up leaves Handle's open. The other
// close-ups start out shown, so any hidden one was hidden by the operation.
TEST(CloseUp, OpeningHidesItsSiblingsAndClosingHidesItself) {
    for (const auto& [stem, hidden] : kDisplays) {
        SCOPED_TRACE(stem);
        ItemScene s;
        s.hide({(stem + "Dis").c_str()});
        s.sounds();
        // No guard: the display opens whether or not the item is held.
        s.call("PushButton" + stem + "Dis");
        EXPECT_TRUE(s.shown(stem + "Dis"));
        for (const std::string& other : kStems) {
            if (other != stem) {
                EXPECT_EQ(s.shown(other + "Dis"), !hidden.count(other)) << other;
            }
        }
        s.call("PushButton" + stem + "DisF");
        EXPECT_FALSE(s.shown(stem + "Dis"));
        EXPECT_EQ(s.sounds(), (std::vector<std::string>{"Item.se2", "Item.se3"}));
    }
}

TEST(ResumeHiding, TheScissorsGoOnlyOnceBothCutsAreDone) {
    struct Case {
        bool himo, huku, hidden;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false},
                         Case{false, true, false}, Case{true, true, true}}) {
        ItemScene s;
        // The flags stand in for finished cuts, and the step is then run directly, without the
        // delay it has in play. With one flag or none the icon must stay in the bar.
        s.item().doesHaveHasaHimo = c.himo;
        s.item().doesHaveHasaHuku = c.huku;
        s.runStep("HasaOff");
        EXPECT_EQ(s.shown("HasaI"), !c.hidden) << c.himo << c.huku;
    }
}

TEST(ResumeHiding, EachStepHidesWhatTheRebuildHadToShow) {
    const Effects cases[] = {
        {"HouHOff", {}, {"HouHI"}},
        {"HouOff", {}, {"HouI"}},
        {"ZouF", {}, {"SoutiI"}},
        {"NanOf", {"CasOpBox"}, {"CasBox", "Number", "NumberF"}},
    };
    for (const Effects& c : cases) {
        SCOPED_TRACE(c.stem);
        ItemScene s;
        for (const char* o : c.shows) s.f.obj(o).hide();
        // The name is looked up among the registered steps and runStep throws if it is missing, so
        // renaming a step makes this test fail instead of passing unnoticed.
        s.runStep(c.stem);
        for (const char* o : c.shows) EXPECT_TRUE(s.shown(o)) << o;
        for (const char* o : c.hides) EXPECT_FALSE(s.shown(o)) << o;
    }
}

}  // namespace
}  // namespace se
