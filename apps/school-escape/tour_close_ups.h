#pragma once
// Close-ups a viewpoint opens without moving the camera: the can lifted towards the player, the
// sign the stone hand holds up, an item's own close-up over the view it is used in, a tube picked
// up and put on its stand. The screenshot tour takes each after its viewpoint's picture and undoes
// it after; the lock sheets may name them beside the viewpoints.

namespace se {

struct CloseUp {
    const char* viewpoint;
    const char* open;  // the operation that shows it
    const char* shot;
    const char* close;  // the operation that puts it away; none: the next close-up goes on from it
};

// clang-format off
inline constexpr CloseUp kCloseUps[] = {
    {"PushButtonCas",       "move.PushButtonSoda",      "Soda",         "move.PushButtonSoda"},
    {"PushButtonCas",       "move.PushButtonCola",      "Cola",         "move.PushButtonCola"},
    {"PushButtonCas",       "move.PushButtonMilk",      "Milk",         "move.PushButtonMilk"},
    {"PushButtonStepHand",  "Item.PushButtonHandCam",   "StepHandSign", "Item.PushButtonJyankenOff"},
    {"PushButtonStepTree",  "Item.PushButtonGakuDis",   "SheetMusic",   "Item.PushButtonGakuDisF"},
    {"PushButtonOngakuIn",  "Item.PushButtonSoutiDis",  "Device",       "Item.PushButtonSoutiDisF"},
    {"PushButtonEnBox",     "Item.PushButtonEnDis",     "Pencil",       "Item.PushButtonEnDisF"},
    {"PushButtonManekiT",   "Item.PushButtonMeganeDis", "Glasses",      "Item.PushButtonMeganeDisF"},
    // How the tubes are entered: a tapped tube rises, a tapped place of the stand takes it; the
    // stand's reset puts it back. Red to the upper place, so the still shows a placed tube
    // without misleading: the top tier's beaker is the red one.
    {"PushButtonSikenBika", "SikenkanB.PushButtonRed",  "SikenTubePicked", nullptr},
    {"PushButtonSikenBika", "SikenkanB.PushButtonUp",   "SikenTubePlaced", "SikenkanB.PushButtonMoton"},
    // The painting's two patches peeled one after the other; the third tap puts both back.
    {"PushButtonKaiga",     "move.PushButtonKaigaChan", "KaigaPeel1",   nullptr},
    {"PushButtonKaiga",     "move.PushButtonKaigaChan", "KaigaPeel2",   "move.PushButtonKaigaChan"},
};
// clang-format on

// Doors a player has always opened before the viewpoint behind them can be reached. The tour
// comes to every viewpoint straight from a new game, where these doors are still shut a hand's
// breadth from the camera, so it plays the door's own clip on the way in and puts the door back
// on the way out.
struct OpenedDoor {
    const char* viewpoint;
    const char* door;
    const char* clip;
};

// clang-format off
inline constexpr OpenedDoor kOpenedDoors[] = {
    {"PushButtonToiletIn",  "TDoor",    "TDoorA"},
    {"PushButtonSyokuRoom", "LeftDoor", "SyoDoorA"},
};
// clang-format on

// What a player has always seen happen before a viewpoint can be reached, where that changes
// what stands in it: the mannequin, its face wiped, has walked away from the Noh mask and stands
// at its new place with the crying frog before its view there opens. The tour shows and hides
// these objects as that moment leaves them on the way in and puts them back on the way out.
struct StagedObject {
    const char* viewpoint;
    const char* object;
    bool shown;
};

// clang-format off
inline constexpr StagedObject kStagedObjects[] = {
    {"PushButtonManekiT", "MWalk",  false},
    {"PushButtonManekiT", "ManeT",  true},
    {"PushButtonManekiT", "FrogS",  true},
    {"PushButtonManekiT", "SmileF", false},
    {"PushButtonManekiT", "CryF",   true},
};
// clang-format on

// What a viewpoint shows one moment after another, where the order is the clue (the sprigs
// falling past the window, one at a time): a single picture cannot tell it, so the tour waits
// for each moment in turn (`live` has just come into view, then `into` seconds more) and takes
// a still; the lock sheet puts its `number` over it.
struct Moment {
    const char* viewpoint;
    const char* live;
    double into;
    const char* shot;
    const char* number;
};

// clang-format off
inline constexpr Moment kMoments[] = {
    {"PushButtonStepTree", "Sprig1", 0.4, "StepTreeFall1", "1"},
    {"PushButtonStepTree", "Sprig2", 0.4, "StepTreeFall2", "2"},
    {"PushButtonStepTree", "Sprig3", 0.4, "StepTreeFall3", "3"},
    {"PushButtonStepTree", "Sprig4", 0.4, "StepTreeFall4", "4"},
    {"PushButtonStepTree", "Sprig5", 0.4, "StepTreeFall5", "5"},
};
// clang-format on

}  // namespace se
