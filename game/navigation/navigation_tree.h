#pragma once
// The navigation tree of the school: how every viewpoint of `move` is reached and left.
//
// Every close-up viewpoint is one public operation of `move` (PushButtonRightDoor, ...). Its row of
// the viewpoint table (game/navigation/viewpoint_table.h) puts the camera on a fixed pose, shows
// the buttons and hit boxes valid there and hides those of the place it left; one interpreter runs
// every row in the same order: pose (position, then rotation), visibility, the row's named other
// effects, then the move sound `se`. The viewpoints form a tree because of those Shown and Hidden
// columns: a parent shows the button or hit-box group that leads to its children, and a child hides
// it and shows its own back button, which calls an operation that restores the parent.
//
// This header gives that tree as data, for the content (which wires the buttons), its lint and the
// playthrough scripts (which walk it). The hall's four walls are the roots. A wall is reached by
// the turn buttons `Right` and `Left`, which step `wallNo` (`PushButtonRight` goes 1, 2, 3, 4, 1);
// each wall has a return operation that puts the camera back on the wall's pose without changing
// `wallNo` (`PushButtonStep`, `PushButtonRightDoorF`, `PushButtonUBack`, `PushButtonLeftDoorF`).
// The children of a wall name the wall (`Wall_FRONT`, ...) as their parent. The three close-ups
// inside the toilet stalls are left by a back button that skips their parent: `HandD` goes back
// past the stall door to the toilet view itself, so `backTo` names the operation a back button
// really calls. The way up from the top of the stairs to the upper hall is the game manager's
// button `TwoF`, shown once the rock-paper-scissors hand is beaten; the hand close-ups are entered
// through `ToiletHandBox`, which the stall door shows as it swings open. The props of `move`
// (bottles, painting, drawers, stall doors) are no viewpoints: a third table names the hit box each
// is bound to and the view in which it is tapped.
//
// Where the tree leaves the choice to the scene, this table fixes it so that content, lint and
// scripts agree: the upper hall leads to the music room by `RightTwo`, to the art room by `LeftTwo`
// and to the safe, the toilet lock and the toilet by its hit boxes `StepTwoBox`; the toilet view
// leads to the three stall doors by `ToiletInBox`, to the washbasin by `TRight` and to the toilets'
// close-up by `TLeft`. The washbasin view shows no button of the back kind except `SenmenL`, so
// `SenmenL` is its way back to the toilet view.

#include <array>
#include <span>
#include <string_view>

namespace se {

// One edge of the tree: the viewpoint, where it is reached from, and how it is left.
struct NavEdge {
    // The operation of `move` that enters the view.
    const char* viewpoint;
    // The viewpoint operation that leads here, or the hall wall (`Wall_RIGHT`, ...) it hangs from.
    const char* parent;
    // The button or hit-box group, shown by the parent, through which it leads here.
    const char* via;
    // The button of this view that leads back.
    const char* back;
    // The operation `back` calls: the parent's (a wall's return operation for a child of a wall),
    // or for a close-up inside a stall the toilet view's.
    const char* backTo;
};

// A root of the tree: one wall of the hall.
struct NavWall {
    int wallNo;            // the value of `wallNo` facing this wall
    const char* name;      // the wall constant of `move`, used as `NavEdge::parent`
    const char* returnOp;  // the operation that restores this wall's pose (back buttons call it)
    const char* wallBox;   // the hit-box group `DisplayWall` shows on this wall
};

// A prop of a view that `move` answers itself (bottles, painting, drawers, stall doors).
struct NavProp {
    const char* operation;  // the operation of `move` bound to the hit box
    const char* hitBox;     // the hit box (or group) it is bound to
    const char* view;       // the viewpoint in which that hit box is tapped
};

// The turn buttons through which every wall is reached from the others.
inline constexpr const char* kTurnRightButton = "Right";  // calls `PushButtonRight`
inline constexpr const char* kTurnLeftButton = "Left";    // calls `PushButtonLeft`

inline constexpr std::array<NavWall, 4> kNavWalls = {{
    {1, "Wall_FRONT", "PushButtonStep", "FrontBox"},
    {2, "Wall_RIGHT", "PushButtonRightDoorF", "RightBox"},
    {3, "Wall_BACK", "PushButtonUBack", "UBackBox"},
    {4, "Wall_LEFT", "PushButtonLeftDoorF", "LeftBox"},
}};

// clang-format off
inline constexpr NavEdge kNavEdges[] = {
    // viewpoint                       parent                      via             back          backTo
    // Right wing, from wall 2.
    {"PushButtonRightDoor",            "Wall_RIGHT",               "RightDC",      "RDown",      "PushButtonRightDoorF"},
    {"PushButtonFiveClass",            "Wall_RIGHT",               "RightDC",      "RDown",      "PushButtonRightDoorF"},
    {"PushButtonRightHukuwa",          "PushButtonRightDoor",      "RBackB",       "RBack",      "PushButtonRightDoor"},
    {"PushButtonRightNigaoe",          "PushButtonRightDoor",      "RBackB",       "RBack",      "PushButtonRightDoor"},
    {"PushButtonRightSouzi",           "PushButtonRightDoor",      "RBackB",       "RBack",      "PushButtonRightDoor"},
    {"PushButtonRightSouziK",          "PushButtonRightSouzi",     "RSouziB",      "RSouzi",     "PushButtonRightSouzi"},
    {"PushButtonRightAnimal",          "PushButtonRightDoor",      "RBackB",       "RBack",      "PushButtonRightDoor"},
    {"PushButtonRightCat",             "PushButtonRightAnimal",    "RAnimalB",     "RAnimal",    "PushButtonRightAnimal"},
    {"PushButtonRightPen",             "PushButtonRightAnimal",    "RAnimalB",     "RAnimal",    "PushButtonRightAnimal"},
    {"PushButtonRightBear",            "PushButtonRightAnimal",    "RAnimalB",     "RAnimal",    "PushButtonRightAnimal"},
    {"PushButtonRightRabit",           "PushButtonRightAnimal",    "RAnimalB",     "RAnimal",    "PushButtonRightAnimal"},
    {"PushButtonRightNiwatori",        "PushButtonRightAnimal",    "RAnimalB",     "RAnimal",    "PushButtonRightAnimal"},
    {"PushButtonRightLeft",            "PushButtonRightDoor",      "RRight",       "RLeft",      "PushButtonRightDoor"},
    {"PushButtonRightHukuwaBack",      "PushButtonRightLeft",      "RLeftB",       "RLeftBack",  "PushButtonRightLeft"},
    {"PushButtonRightTallShort",       "PushButtonRightLeft",      "RLeftB",       "RLeftBack",  "PushButtonRightLeft"},
    {"PushButtonRightKoku",            "PushButtonRightTallShort", "RKokuB",       "RKoku",      "PushButtonRightTallShort"},
    // Front wall and staircase, from wall 1.
    {"PushButtonWoodCas",              "Wall_FRONT",               "WoodCasB",     "WoodCas",    "PushButtonStep"},
    {"PushButtonFWood",                "PushButtonWoodCas",        "FWCasB",       "FWCas",      "PushButtonWoodCas"},
    {"PushButtonNankin",               "PushButtonWoodCas",        "FWCasB",       "FWCas",      "PushButtonWoodCas"},
    {"PushButtonCas",                  "PushButtonWoodCas",        "FWCasB",       "FWCas",      "PushButtonWoodCas"},
    {"PushButtonStepOneTwo",           "Wall_FRONT",               "WoodCasB",     "OneTwoD",    "PushButtonStep"},
    {"PushButtonStepTree",             "PushButtonStepOneTwo",     "OneTwoB",      "OneTwoY",    "PushButtonStepOneTwo"},
    {"PushButtonStepUpTan",            "PushButtonStepOneTwo",     "OneTwoB",      "OneTwoY",    "PushButtonStepOneTwo"},
    {"PushButtonStepUpTanClear",       "PushButtonStepOneTwo",     "OneTwoB",      "OneTwoY",    "PushButtonStepOneTwo"},
    {"PushButtonStepDownTan",          "PushButtonStepOneTwo",     "OneTwoB",      "OneTwoY",    "PushButtonStepOneTwo"},
    {"PushButtonStepDownTanClear",     "PushButtonStepOneTwo",     "OneTwoB",      "OneTwoY",    "PushButtonStepOneTwo"},
    {"PushButtonStepHand",             "PushButtonStepOneTwo",     "TwoR",         "OneTwoY",    "PushButtonStepOneTwo"},
    // Back wall, from wall 3.
    {"PushButtonSekizou",              "Wall_BACK",                "UBackBoxB",    "UBack",      "PushButtonUBack"},
    {"PushButtonStatua",               "PushButtonSekizou",        "UStoneSBox",   "UStone",     "PushButtonSekizou"},
    {"PushButtonHandle",               "PushButtonSekizou",        "UStoneSBox",   "UStone",     "PushButtonSekizou"},
    {"PushButtonThread",               "Wall_BACK",                "UBackBoxB",    "UBack",      "PushButtonUBack"},
    {"PushButtonClearDoor",            "Wall_BACK",                "UBackBoxB",    "UBack",      "PushButtonUBack"},
    // Left wing and staff room, from wall 4.
    {"PushButtonLeftDoor",             "Wall_LEFT",                "LDownBox",     "LDown",      "PushButtonLeftDoorF"},
    {"PushButtonSyokuinsitu",          "Wall_LEFT",                "LDownBox",     "LDown",      "PushButtonLeftDoorF"},
    {"PushButtonSyokuRoom",            "Wall_LEFT",                "LDownBox",     "LDown",      "PushButtonLeftDoorF"},
    {"PushButtonTest",                 "PushButtonSyokuRoom",      "SyokuBox",     "SyokuD",     "PushButtonSyokuRoom"},
    {"PushButtonSikenBika",            "PushButtonSyokuRoom",      "SyokuBox",     "SyokuD",     "PushButtonSyokuRoom"},
    {"PushButtonCase",                 "PushButtonSyokuRoom",      "SyokuBox",     "SyokuD",     "PushButtonSyokuRoom"},
    {"PushButtonCaseQ",                "PushButtonCase",           "CaseBox",      "CaseD",      "PushButtonCase"},
    {"PushButtonCaseOp",               "PushButtonCase",           "CaseBox",      "CaseD",      "PushButtonCase"},
    {"PushButtonLeftKoku",             "PushButtonSyokuRoom",      "SyokuBox",     "SyokuD",     "PushButtonSyokuRoom"},
    {"PushButtonGhostKoku",            "PushButtonLeftKoku",       "LKokuBox",     "LKokuD",     "PushButtonLeftKoku"},
    {"PushButtonOtosimono",            "PushButtonLeftKoku",       "LKokuBox",     "LKokuD",     "PushButtonLeftKoku"},
    {"PushButtonGakubuti",             "PushButtonSyokuRoom",      "SyokuBox",     "SyokuD",     "PushButtonSyokuRoom"},
    // Upper hall and safe, up the stairs once the hand is beaten.
    {"PushButtonStepTwo",              "PushButtonStepHand",       "TwoF",         "DownTwo",    "PushButtonStepHand"},
    {"PushButtonKinko",                "PushButtonStepTwo",        "StepTwoBox",   "ToiletFD",   "PushButtonStepTwo"},
    {"PushButtonKinkoOp",              "PushButtonStepTwo",        "StepTwoBox",   "ToiletFD",   "PushButtonStepTwo"},
    {"PushButtonToiletNan",            "PushButtonStepTwo",        "StepTwoBox",   "ToiletFD",   "PushButtonStepTwo"},
    // Toilet.
    {"PushButtonToiletIn",             "PushButtonStepTwo",        "StepTwoBox",   "TDown",      "PushButtonStepTwo"},
    {"PushButtonToiletDR",             "PushButtonToiletIn",       "ToiletInBox",  "ToiletDD",   "PushButtonToiletIn"},
    {"PushButtonToiletDC",             "PushButtonToiletIn",       "ToiletInBox",  "ToiletDD",   "PushButtonToiletIn"},
    {"PushButtonToiletDL",             "PushButtonToiletIn",       "ToiletInBox",  "ToiletDD",   "PushButtonToiletIn"},
    {"PushButtonTRightHand",           "PushButtonToiletDR",       "ToiletHandBox", "HandD",     "PushButtonToiletIn"},
    {"PushButtonTCenterHand",          "PushButtonToiletDC",       "ToiletHandBox", "HandD",     "PushButtonToiletIn"},
    {"PushButtonTLeftHand",            "PushButtonToiletDL",       "ToiletHandBox", "HandD",     "PushButtonToiletIn"},
    {"PushButtonToiletT",              "PushButtonToiletIn",       "TLeft",        "ToiletTD",   "PushButtonToiletIn"},
    {"PushButtonToiletPura",           "PushButtonToiletT",        "ToiletTBox",   "ToiletSD",   "PushButtonToiletT"},
    {"PushButtonToiletKake",           "PushButtonToiletT",        "ToiletTBox",   "ToiletSD",   "PushButtonToiletT"},
    {"PushButtonToiletKakeN",          "PushButtonToiletT",        "ToiletTBox",   "ToiletSD",   "PushButtonToiletT"},
    {"PushButtonSenmen",               "PushButtonToiletIn",       "TRight",       "SenmenL",    "PushButtonToiletIn"},
    {"PushButtonJyaguti",              "PushButtonSenmen",         "SenmenBox",    "JyagutiD",   "PushButtonSenmen"},
    // Music room.
    {"PushButtonOngakuFront",          "PushButtonStepTwo",        "RightTwo",     "OngakuFD",   "PushButtonStepTwo"},
    {"PushButtonOngakuPureto",         "PushButtonOngakuFront",    "OngakuFBox",   "OngakuPD",   "PushButtonOngakuFront"},
    {"PushButtonOngakuIn",             "PushButtonOngakuFront",    "OngakuFBox",   "OngakuPD",   "PushButtonOngakuFront"},
    {"PushButtonEnBox",                "PushButtonOngakuIn",       "OngakuInBox",  "OngakuInD",  "PushButtonOngakuIn"},
    {"PushButtonDoremi",               "PushButtonOngakuIn",       "OngakuInBox",  "OngakuInD",  "PushButtonOngakuIn"},
    {"PushButtonOri",                  "PushButtonOngakuIn",       "OngakuInBox",  "OngakuInD",  "PushButtonOngakuIn"},
    {"PushButtonPiano",                "PushButtonOngakuIn",       "OngakuInBox",  "OngakuInD",  "PushButtonOngakuIn"},
    {"PushButtonPianoKen",             "PushButtonPiano",          "PianoBox",     "PianoD",     "PushButtonPiano"},
    // Art room.
    {"PushButtonBijyutuFront",         "PushButtonStepTwo",        "LeftTwo",      "OngakuFD",   "PushButtonStepTwo"},
    {"PushButtonBijyutuLock",          "PushButtonBijyutuFront",   "BijyutuFBox",  "BijyutuRD",  "PushButtonBijyutuFront"},
    {"PushButtonBijyutuPureto",        "PushButtonBijyutuFront",   "BijyutuFBox",  "BijyutuRD",  "PushButtonBijyutuFront"},
    {"PushButtonBijyutuIn",            "PushButtonBijyutuFront",   "BijyutuFBox",  "BijyutuRD",  "PushButtonBijyutuFront"},
    {"PushButtonRedGhost",             "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
    {"PushButtonKaiga",                "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
    {"PushButtonKaigaTate",            "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
    {"PushButtonManeki",               "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
    {"PushButtonManekiT",              "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
    {"PushButtonNoumen",               "PushButtonBijyutuIn",      "BijyutuInBox", "BijyutuInD", "PushButtonBijyutuIn"},
};

inline constexpr NavProp kNavProps[] = {
    // operation                    hit box       view
    {"PushButtonSoda",              "Soda",       "PushButtonCas"},
    {"PushButtonCola",              "Cola",       "PushButtonCas"},
    {"PushButtonMilk",              "Milk",       "PushButtonCas"},
    {"PushButtonKaigaChan",         "KaigaBox",   "PushButtonKaiga"},
    {"PushButtonDTanceOpen",        "DTanceBox",  "PushButtonStepDownTanClear"},
    {"PushButtonUTanceOpen",        "UTanBox",    "PushButtonStepUpTanClear"},
    {"PushButtonToiletDRRotate",    "TRB",        "PushButtonToiletDR"},
    {"PushButtonToiletDCRotate",    "TCB",        "PushButtonToiletDC"},
    {"PushButtonToiletDLRotate",    "TLB",        "PushButtonToiletDL"},
};
// clang-format on

// Every edge, one per close-up viewpoint, in the order of the school's tour (right wing, front
// wall and stairs, back wall, left wing, upper hall, toilet, music room, art room).
inline constexpr std::span<const NavEdge> navigationTree() {
    return kNavEdges;
}
// The four walls, in the order of `wallNo`.
inline constexpr std::span<const NavWall> navigationWalls() {
    return kNavWalls;
}
// The props that `move` answers, with the hit box and view of each.
inline constexpr std::span<const NavProp> navigationProps() {
    return kNavProps;
}

// The edge of one viewpoint operation; nullptr for a name that is not a close-up viewpoint (the
// four wall returns are roots: see navWallOfReturn).
inline constexpr const NavEdge* navEdge(std::string_view viewpoint) {
    for (const NavEdge& e : kNavEdges)
        if (viewpoint == e.viewpoint) return &e;
    return nullptr;
}

// The wall named by a parent (`Wall_RIGHT`), or nullptr when the parent is a viewpoint.
inline constexpr const NavWall* navWall(std::string_view name) {
    for (const NavWall& w : kNavWalls)
        if (name == w.name) return &w;
    return nullptr;
}

// The wall whose pose a return operation restores, or nullptr when it is no wall return.
inline constexpr const NavWall* navWallOfReturn(std::string_view returnOp) {
    for (const NavWall& w : kNavWalls)
        if (returnOp == w.returnOp) return &w;
    return nullptr;
}

}  // namespace se
