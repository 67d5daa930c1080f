#include "game/puzzles/janken.h"

#include "game/progress/key_table.h"

namespace se {

namespace {

using namespace verb;

enum Lists : std::size_t { FirstTap, Challenge, ChallengeOff, Answer, ThreadOn, ThreadF };

// clang-format off
constexpr Change kFirstTap[] = {
    hide("Cam"), show("AnimCam"), hide("HandD"), show("KyoukiS"),
    show("SceneLines"), show("LineWake"),
    after("HandA", 1.5),
};
constexpr Change kChallenge[] = {show("JyankenOn"), show("JTBox")};
constexpr Change kChallengeOff[] = {hide("JyankenOn"), hide("JTBox")};
// The clay hand leaves the inventory (it stands in slot 1).
constexpr Change kAnswer[] = {
    hide("HandI"), hide("HandS"), hide("HandDis"), hide("WhiteSOne"),
    show("White"), show("BlackOn"), hide("StepD"),
    show("SceneLines"), show("LinePaper"),
    after("JBOn", 1.1),
};
constexpr Change kThreadOn[] = {show("ThreadF")};
constexpr Change kThreadF[] = {hide("ThreadF")};

// The first encounter, filmed by the second camera: 1.5 s, 8.0 s, 9.1 s and 10.5 s after the tap.
// A line under the picture says what the hand does, for a player who cannot make it out.
constexpr Change kHandA[] = {
    play("Jyanken", "HandBigA"), hide("LineWake"), show("LineRock"), after("BOn", 6.5),
};
constexpr Change kBOn[] = {show("BlackOn"), after("BCen", 1.1)};
constexpr Change kBCen[] = {
    hide("Jyanken"), show("JyankenOn"), hide("AnimCam"), show("Cam"), show("HandD"), show("JTBox"),
    after("BOff", 1.4),
};
constexpr Change kBOff[] = {
    hide("BlackOn"), show("HandJBox"), hide("KyoukiS"), hide("SceneLines"), hide("LineRock"),
};

// The answer, paper against rock: 1.1 s, 2.5 s, 7.5 s, 9.5 s, 12.0 s, 14.5 s and 15.5 s after the tap.
constexpr Change kJBOn[] = {
    camera({0.09f, 18.87f, -36.83f}, {25.2f, -31.7f, 0}),
    hide("Jyanken"), hide("JyankenOn"), show("PaOn"), show("GuOn"),
    after("JBOff", 1.4),
};
constexpr Change kJBOff[] = {hide("BlackOn"), play("PaOn", "HandPaBA"), after("BigP", 5)};
constexpr Change kBigP[] = {animatorOn("PaAni"), after("PaIdo", 2), sound("se15")};
constexpr Change kPaIdo[] = {play("PaOn", "HandPaIA"), after("PaT", 2.5)};
constexpr Change kPaT[] = {
    play("GuOn", "GuSA"), hide("LinePaper"), show("LineWin"), after("JyanE", 2.5),
    sound("se18"),
};
constexpr Change kJyanE[] = {hide("PaOn"), hide("GuOn"), after("Kati", 1)};
// The camera goes back to the stairs, where the way on is open.
constexpr Change kKati[] = {
    camera({-3.95f, 14.96f, -38.37f}, {0, 0, 0}),
    show("TwoF"), hide("HandJBox"), hide("White"), show("StepD"),
    hide("SceneLines"), hide("LineWin"),
};
// clang-format on

constexpr CueList kCues[] = {
    {nullptr, kFirstTap}, {nullptr, kChallenge}, {nullptr, kChallengeOff},
    {nullptr, kAnswer},   {nullptr, kThreadOn},  {nullptr, kThreadF},
    {"HandA", kHandA},    {"BOn", kBOn},         {"BCen", kBCen},
    {"BOff", kBOff},      {"JBOn", kJBOn},       {"JBOff", kJBOff},
    {"BigP", kBigP},      {"PaIdo", kPaIdo},     {"PaT", kPaT},
    {"JyanE", kJyanE},    {"Kati", kKati},
};

Cues::Host hostOf(Item& item) {
    return {item,
            [&item](std::string n, std::function<void()> f) {
                return item.privateStep(std::move(n), std::move(f));
            },
            [&item](std::string n, StepId* out) { item.stepNamed(std::move(n), out); },
            &item.tableFields, &item};
}

}  // namespace

Janken::Janken(Item& item) : ItemPart(item), cues_(hostOf(item), kCues) {
    item.operation("PushButtonHandCam", [this] { PushButtonHandCam(); });
    item.operation("PushButtonJyankenOff", [this] { PushButtonJyankenOff(); });
    item.operation("PushButtonPaOn", [this] { PushButtonPaOn(); });
    item.operation("PushButtonThreadOn", [this] { cues_.run(ThreadOn); });
    item.operation("PushButtonThreadF", [this] { cues_.run(ThreadF); });
    // Called by the trigger at the hand; nothing reads the flag to decide the challenge.
    item.operation("SetJyankenGu", [this] { this->item.doesHaveGu = true; });
    item.operation("OffJyankenGu", [this] { this->item.doesHaveGu = false; });
}

void Janken::PushButtonHandCam() {
    if (!item.doesHaveHandCam) {
        item.doesHaveHandCam = true;
        cues_.run(FirstTap);
    } else if (!item.doesHaveHandOn) {
        // Later taps only show the challenge; the first encounter never plays again.
        cues_.run(Challenge);
    }
}

void Janken::PushButtonJyankenOff() {
    cues_.run(ChallengeOff);
}

void Janken::PushButtonPaOn() {
    if (!item.doesHaveHandS) return;
    item.doesHaveHandOn = true;
    item.i = 0;
    item.doesHaveHandS = false;
    // Saved at the tap: a game left during the cut-scene resumes in the won state.
    saveKey(item, Key::HandOn);
    cues_.run(Answer);
}

}  // namespace se
