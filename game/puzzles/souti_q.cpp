/*
 * Runs a device with five switches and a main button that banishes a blue or a red ghost. Each
 * switch tap flips the switch picture, advances that switch's lamp and compares all five lamps
 * with two settings, which decides whether blue or red is ready. The main button then plays a
 * banishing sequence only if its colour is ready, its ghost flag is set and that ghost has not
 * been banished yet; otherwise the button merely goes down and up. `start` clears the switches,
 * lamps and readiness before play.
 */
#include "game/puzzles/souti_q.h"

namespace se {

namespace {

using namespace verb;

struct SwitchRow {
    const char* op;
    const char* down;  // the picture of the switch down
    const char* up;
};
constexpr std::array<SwitchRow, 5> kSwitches = {{
    {"PushButtonLamp1", "OneD", "OneU"},
    {"PushButtonLamp2", "TwoD", "TwoU"},
    {"PushButtonLamp3", "ThreeD", "ThreeU"},
    {"PushButtonLamp4", "FourD", "FourU"},
    {"PushButtonLamp5", "FiveD", "FiveU"},
}};

// What the row of switches is set to, switch 1 first; any other row is neither setting.
struct Setting {
    std::array<int, 5> states;
    // One of the two is true in each row, so reaching one setting also withdraws the other colour.
    bool blue, red;
    const char* log;
};
constexpr std::array<Setting, 2> kSettings = {{
    {{0, 1, 1, 0, 1}, true, false, "true"},   // switches 2, 3 and 5 up
    {{1, 1, 0, 0, 1}, false, true, nullptr},  // switches 1, 2 and 5 up
}};

// The values index the first three entries of `kCues`; the named entries after them are reached
// through `after`.
enum Lists : std::size_t { BlueBanish, RedBanish, ButtonOnly };
// clang-format off
constexpr Change kBlueBanish[] = {
    show("OnOneD"), hide("OnOneU"),
    show("White"),
    // The keyboard padlock replaces its inert twin.
    show("KenQ"), hide("KenQF"),
    call("SoutiBOn"),
    after("OnK", 0.3), after("Huru", 0.3),
    sound("se1"),
};
constexpr Change kRedBanish[] = {
    // The device is used up: it leaves the inventory bar.
    hide("SoutiI"), hide("SoutiS"), hide("WhiteSOne"),
    show("OnOneD"), hide("OnOneU"),
    show("White"),
    show("KaigaB"), hide("RedGB"),
    call("SoutiROn"),
    after("OnK", 0.3), after("RHuru", 0.3),
    sound("se1"),
};
// Played when a press banishes nothing; `OnK` raises the button again 0.3 later.
constexpr Change kButtonOnly[] = {
    show("OnOneD"), hide("OnOneU"),
    after("OnK", 0.3),
    sound("se1"),
};
// The main button springs back.
constexpr Change kOnK[] = {hide("OnOneD"), show("OnOneU")};
// The shake and the wait for `BKie` both last 2, so the ghost goes as the shaking ends, 0.3 + 2 =
// 2.3 after the press.
constexpr Change kHuru[] = {hide("SoutiDis"), shake(2, 0.1f), after("BKie", 2), sound("se2")};
constexpr Change kBKie[] = {show("PianoB"), hide("White"), hide("BlueG")};
constexpr Change kRHuru[] = {hide("SoutiDis"), shake(2, 0.1f), after("RKie", 2), sound("se2")};
constexpr Change kRKie[] = {hide("White"), hide("RedG"), show("KaigaBox")};
// clang-format on
constexpr CueList kCues[] = {
    {nullptr, kBlueBanish}, {nullptr, kRedBanish}, {nullptr, kButtonOnly}, {"OnK", kOnK},
    {"Huru", kHuru},        {"BKie", kBKie},       {"RHuru", kRHuru},      {"RKie", kRKie},
};

}  // namespace

SoutiQ::SoutiQ() : cues_(cueHost(), kCues), se_(cues_.sound("se")) {
    // The order must match `kSwitches`, since the row number pairs each position with its
    // pictures.
    const std::array<Value<int>*, 5> positions = {&One, &Two, &Three, &Four, &Five};
    for (std::size_t s = 0; s < kSwitches.size(); ++s) {
        switches_[s] = {positions[s], &cues_.object(kSwitches[s].down),
                        &cues_.object(kSwitches[s].up)};
        op(kSwitches[s].op, [this, s] { PushButtonLamp(s); });
    }
    op("PushButtonBlueOn", [this] { PushButtonBlueOn(); });
    op("PushButtonRedOn", [this] { PushButtonRedOn(); });
    // The four move operations only record whether a ghost flag holds; the flag is read when the
    // main button is pressed.
    op("PushButtonBlueMove", [this] { doesHaveBlueG = true; });
    op("PushButtonBlueMoveF", [this] { doesHaveBlueG = false; });
    op("PushButtonRedMove", [this] { doesHaveRedG = true; });
    op("PushButtonRedMoveF", [this] { doesHaveRedG = false; });
    op("SoutiBSet", [this] { SoutiBSet(); });
    cues_.setShaker([this](double duration, float magnitude) {
        // Without a `shake` object the step does nothing.
        if (shake) shake->Shake(static_cast<float>(duration), magnitude);
    });
}

void SoutiQ::start() {
    GManager = find("GameManager");
    for (Switch& s : switches_) *s.position = 0;
    doesHaveBlue = false;
    doesHaveRed = false;
    doesHaveBlueG = false;
    doesHaveRedG = false;
    // The banished flags are left alone: a continue past the blue ghost may already have set one.
    buttonColor.fill(0);
    checkListLength(*this, "buttonLamp", buttonLamp.size(), kSwitches.size(), "objects",
                    "switches");
    checkListLength(*this, "buttonPicture", buttonPicture.size(), 2, "sprites", "states");
}

// Flips one switch. A position other than 0 or 1 ends the tap before the lamp, the check and the
// sound, so nothing changes.
void SoutiQ::PushButtonLamp(std::size_t switchNo) {
    const Switch& s = switches_[switchNo];
    if (*s.position == 1) {
        s.up->hide();
        s.down->show();
        *s.position = 0;
    } else if (*s.position == 0) {
        s.up->show();
        s.down->hide();
        *s.position = 1;
    } else {
        return;
    }
    ChangeButtonColor(switchNo);
    se_.play();
}

void SoutiQ::ChangeButtonColor(std::size_t buttonNo) {
    int& state = buttonColor[buttonNo];
    // The state after `Color_2` is `Color_1`.
    state = state + 1 > Color_2 ? Color_1 : state + 1;
    // If either list is too short the lamp keeps its picture, but its state has advanced and still
    // counts in the check below.
    if (buttonNo < buttonLamp.size() && static_cast<std::size_t>(state) < buttonPicture.size())
        buttonLamp[buttonNo].setSprite(buttonPicture[static_cast<std::size_t>(state)]);
    for (const Setting& setting : kSettings) {
        // All five states must agree: {0, 1, 1, 0, 1} makes blue ready, and one more tap on any
        // switch breaks the match.
        if (setting.states != buttonColor) continue;
        doesHaveBlue = setting.blue;
        doesHaveRed = setting.red;
        if (setting.log) log().info(setting.log);
        return;
    }
    doesHaveBlue = false;
    doesHaveRed = false;
}

void SoutiQ::PushButtonBlueOn() {
    if (doesHaveBlue && doesHaveBlueG && !doesHaveBlueSet) {
        // Set before the sequence runs, so a second press during it gets only the button movement.
        doesHaveBlueSet = true;
        cues_.run(BlueBanish);
    } else {
        cues_.run(ButtonOnly);
    }
}

void SoutiQ::PushButtonRedOn() {
    if (doesHaveRed && doesHaveRedG && !doesHaveRedSet) {
        doesHaveRedSet = true;
        cues_.run(RedBanish);
    } else {
        cues_.run(ButtonOnly);
    }
}

}  // namespace se
