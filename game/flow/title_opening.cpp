/*
 * Runs the new-game button and the opening behind it, from the first camera pose to the moment
 * play begins. The chain is one table of timed steps in four stretches; a stretch ends at a step
 * with no next one, and a dialogue tap starts the following stretch, with item.k keeping the place
 * in the dialogue. The button handlers decide whether to ask first, and they reach the chain
 * through startOpening, which sets up what the steps later change. Taps name their steps as text,
 * so the two tables must agree on the names.
 */
#include "game/flow/title_opening.h"

#include "game/progress/key_table.h"

#include "game/navigation/walls.h"

namespace se {
namespace {

using namespace verb;

// Where the art-room door stands aside while the opening films the building.
constexpr Vec3 kDoorAside{-1.86f, 0, 0};
// BijyuDoor returns here in the last step, SHHazi, which undoes the shift made by startOpening.
constexpr Vec3 kDoorBack{0, 0, 0};

// clang-format off
const std::vector<CutStep> kOpening = {
    //  step       delay  camera pose                                          shows                                   hides                     other, next, sound
    {"Sta",     1.4, CameraPose{{-2.44f, 3.74f, -18.48f}, {16.6f, 13, 0}},  {"DogFront", "FrogFront", "SchoolL"},   {"StartG", "MLight"},     {}, "StaH"},
    {"StaH",    2.6, {},                                                    {"CanvOp"},                             {"WhiteOp", "CanS"},      {}, "Kai"},
    // The dialogue waits here for its taps, k = 0.
    {"Kai",     1,   {},                                                    {"BackChara"},                          {},                       {}, ""},
    {"OpOne",   0.6, CameraPose{{2.9f, 3.74f, -18.48f}, {0, 180, 0}},       {},                                     {},
        {animatorOn("FrogW"), animatorOn("DogW"), play("FrogFront", "FrogWalkA"),
         show("SceneLines"), show("LineWalk")}, "DOp"},
    {"DOp",     0.4, {},                                                    {},                                     {},
        {play("DogFront", "DogWalkA")}, "SOne"},
    {"SOne",    0.5, {},                                                    {},                                     {"WhiteCh"},              {}, "STwo"},
    {"STwo",    4,   {},                                                    {"WhiteCh"},                            {},                       {}, "OpTwo"},
    {"OpTwo",   0.6, CameraPose{{-5.87f, 18.76f, -25}, {28.2f, 165.2f, 0}}, {},                                     {},                       {}, "TwoWh"},
    {"TwoWh",   0.9, {},                                                    {},                                     {"WhiteCh"},              {}, "SThree"},
    {"SThree",  7,   {},                                                    {"WhiteCh"},                            {},                       {}, "OpThree"},
    {"OpThree", 0.6, CameraPose{{2.01f, 15.53f, -26.64f}, {0, -78.7f, 0}},  {},                                     {},                       {}, "ThreeWh"},
    {"ThreeWh", 0.9, {},                                                    {},                                     {"WhiteCh"},              {}, "SFour"},
    {"SFour",   8,   {},                                                    {"WhiteCh"},                            {},                       {}, "OpFour"},
    {"OpFour",  0.6, CameraPose{{-10.06f, 17.76f, -23.99f}, {0, -90, 0}},   {},                                     {},                       {}, "FourWh"},
    {"FourWh",  0.9, {},                                                    {},                                     {"WhiteCh"},              {}, "SFive"},
    {"SFive",   2,   {},                                                    {"WhiteCh"},                            {},                       {}, "OpFive"},
    {"OpFive",  0.6, CameraPose{{-11.56f, 15.75f, -18.17f}, {0, -46.99f, 0}}, {},                                   {},                       {}, "FiveWh"},
    {"FiveWh",  0.9, {},                                                    {},                                     {"WhiteCh"},              {}, "SSix"},
    {"SSix",    3,   {},                                                    {},                                     {},
        {animatorOff("FrogW"), animatorOff("DogW")}, "ManeFa"},
    {"ManeFa",  2,   CameraPose{{-24.7f, 16.92f, -6.97f}, {0, -90, 0}},     {"LineMannequin"},                      {"LineWalk"},             {}, "RWh"},
    {"RWh",     2,   {},                                                    {"WhiteOpT"},                           {},                       {}, "Raku"},
    {"Raku",    1.4, {},                                                    {},                                     {},
        {face("Manekin", "_rmaterial")}, "ROwa", "se23"},
    {"ROwa",    2.6, {},                                                    {},                                     {"WhiteOpT"},             {}, "Genk"},
    {"Genk",    3,   {},                                                    {"WhiteCh"},                            {"DogFront", "FrogFront"}, {}, "WGen"},
    {"WGen",    0.6, CameraPose{{0, 1.56f, -14.8f}, {0, 0, 0}},             {},                                     {"SceneLines", "LineMannequin"}, {}, "CMae"},
    {"CMae",    0.9, {},                                                    {},                                     {"WhiteCh"},              {}, "BKai"},
    // Waits for a tap, k = 3.
    {"BKai",    1,   {},                                                    {"BackChara", "TFour"},                 {},                       {}, ""},
    {"DTote",   1,   CameraPose{{0, 0.88f, -6.97f}, {0, 0, 0}},             {},                                     {},                       {}, "CDAni"},
    {"CDAni",   1,   {},                                                    {},                                     {},
        {play("CRC", "CRCloseA"), play("CLC", "CLCloseA")}, "ClKa", "se22"},
    // Waits for a tap, k = 4.
    {"ClKa",    1,   {},                                                    {"BackChara", "DogBack", "TFive"},      {"FrogBack"},             {}, ""},
    // The front wall of the hall; the wall number of the navigation is left as it is.
    {"FrontCh", 1.4, kWalls[Wall_FRONT - 1].pose,                           {},                                     {},                       {}, "SHHazi"},
    // Play begins.
    {"SHHazi",  2.6, {},                                                    {"BannerAd", "CanU"},                   {"WhiteOpT", "CanvOp"},
        {place("BijyuDoor", kDoorBack)}, ""},
};

// A tap on the dialogue box, by the step of the dialogue k.
const std::vector<TapRow> kDialogue = {
    //  k  shows                     hides                      k after  starts
    {0, {"DogBack", "TTwo"},     {"FrogBack", "TOne"},       1, ""},
    {1, {"FrogBack", "TThree"},  {"DogBack", "TTwo"},        2, ""},
    {2, {"WhiteCh"},             {"BackChara", "TThree"},    3, "OpOne"},
    {3, {},                      {"BackChara", "TFour"},     4, "DTote"},
    {4, {"FrogBack", "TSix"},    {"TFive", "DogBack"},       5, ""},
    // The last line stays: a tap here can only come from a box the step has just hidden.
    {5, {"WhiteOpT"},            {"BackChara"},              5, "FrontCh"},
};
// clang-format on

}  // namespace

// The initialisers rely on the order of the members in the class: the chain binds through
// binding_, the dialogue looks up OpOne, DTote and FrontCh in opening_, and sta_ is an index into
// the same chain. Moving a member above one it uses would read an object not yet constructed.
TitleOpening::TitleOpening(Item& item)
    : ItemPart(item),
      binding_(item),
      opening_(item, binding_, kOpening),
      dialogue_(binding_, kDialogue, item.k, opening_, "se21"),
      sta_(opening_.indexOf("Sta")) {
    item.operation("PushButtonOpning", [this] { PushButtonOpning(); });
    item.operation("PushButtonSaisyoF", [this] { PushButtonSaisyoF(); });
    item.operation("PushButtonOpningS", [this] { PushButtonOpningS(); });
    item.operation("PushButtonSaisyo", [this] { PushButtonSaisyo(); });
    // item.k changes at the tap, not when the stretch it starts is over. The tap at 2 sets 3 and
    // schedules OpOne; the delays from OpOne to BKai add up to 45 s, and BackChara, hidden by that
    // tap, is shown again at BKai.
    item.operation("PushButtonKaiOne", [this] { PushButtonKaiOne(); });
    // These two operations are called here but not defined here: the references are bound by name,
    // for use in PushButtonOpning and PushButtonSaisyo.
    item.operationNamed("LoadSaisyo", &LoadSaisyo_);
    item.operationNamed("PushButtonSaku", &PushButtonSaku_);
}

// With the flag unset, a press starts the opening and saves the start. With the flag set it opens
// the Saisyo dialog instead, where PushButtonSaisyo starts the opening and PushButtonSaisyoF
// closes the dialog.
void TitleOpening::PushButtonOpning() {
    // The button decides on the stored start, whatever the content binds before it.
    LoadSaisyo_();
    if (item.doesHaveStart) {
        Saisyo.show();
        item.se(33).play();
        return;
    }
    item.doesHaveStart = true;
    startOpening();
    // The member set above belongs to the loaded scene; the saved key is what a press after a
    // reload goes by.
    saveKey(item, Key::Start);
}

// Closes the dialog without touching the flag, the saved key or the chain.
void TitleOpening::PushButtonSaisyoF() {
    Saisyo.hide();
    item.se(3).play();
}

// Starts the opening without reading the flag or saving anything, unlike PushButtonOpning.
void TitleOpening::PushButtonOpningS() {
    startOpening();
}

void TitleOpening::PushButtonSaisyo() {
    PushButtonSaku_();
    PushButtonOpningS();
}

// Sets the starting state the chain expects, then schedules its first step. Counted from this
// call, Sta runs at 1.4 s, StaH at 4.0 s and Kai, which shows the dialogue box, at 5.0 s.
void TitleOpening::startOpening() {
    BijyuDoor.setPosition(kDoorAside);
    // The step Raku later gives Manekin _rmaterial; without this line a second run in the same
    // scene could begin with that material.
    Manekin.setMaterial(_material);
    // Stays shown until StaH hides it at 4.0 s, well after Sta has moved the camera at 1.4 s.
    item.WhiteOp.show();
    // This call just schedules, so the sound on the next line does not wait for the first step.
    opening_.start(sta_);
    item.se(33).play();
}

}  // namespace se
