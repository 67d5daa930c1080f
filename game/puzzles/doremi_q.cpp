#include "game/puzzles/doremi_q.h"

namespace se {

namespace {

using namespace verb;

using NoteFlags = std::array<int, 7>;  // iDo, iRe, iMi, iFa, iSo, iRa, iSi
constexpr NoteFlags kClear = {0, 0, 0, 0, 0, 0, 0};
constexpr NoteFlags kNone = {kAny, kAny, kAny, kAny, kAny, kAny, kAny};
constexpr NoteFlags keep(std::size_t flag, int value) {
    NoteFlags f = {kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep};
    f[flag] = value;
    return f;
}
enum : std::size_t { Do, Re, Mi, Fa, So, Ra, Si };

struct PianoKey {
    const char* key;  // working key, with its press animation
    const char* inertKey;
    const char* clip;
    const char* note;
    NoteFlags when;
    bool opens;  // if it holds: the piano opens
    NoteFlags then;
    NoteFlags otherwise;
};

// So si always starts the sequence afresh, and any wrong key clears it. `iRa` is never set.
// clang-format off
constexpr std::array<PianoKey, 7> kKeys = {{
    //key  inert   clip   note   when: Do    Re    Mi    Fa    So    Ra    Si   opens  then             otherwise
    {"Do", "DoF", "DoA", "se",  kNone,                                    false, kClear,           kClear},
    {"Re", "ReF", "ReA", "se1", kNone,                                    false, kClear,           kClear},
    {"Fa", "FaF", "FaA", "se3", kNone,                                    false, kClear,           kClear},
    {"Si", "SiF", "SiA", "se6", kNone,                                    false, {0, 0, 0, 0, 0, 0, 1}, kClear},
    {"Mi", "MiF", "MiA", "se2", {kAny, kAny, 0,    kAny, 0,    0,    1}, false, keep(Mi, 1),      kClear},
    {"So", "SoF", "SoA", "se4", {kAny, kAny, 1,    kAny, 0,    0,    1}, false, keep(So, 1),      kClear},
    {"Ra", "RaF", "RaA", "se5", {kAny, kAny, 1,    kAny, 1,    0,    1}, true,  {},               kClear},
}};

constexpr Change kOpen[] = {
    play("Ra", "RaA"), hide("Down"), show("White"),
    after("CChan", 0.5),
    logLine("true"), sound("se5"),
};
// The camera looks into the piano, where the part appears.
constexpr Change kCChan[] = {
    camera({21.39f, 13.89f, -14.7f}, {57.7f, 71.33f, 0}),
    after("ParOn", 0.5),
};
constexpr Change kParOn[] = {show("BPar"), after("BOn", 1.5), sound("se7")};
constexpr Change kBOn[] = {show("Buhin"), hide("White"), after("BPOf", 1.5)};
constexpr Change kBPOf[] = {hide("BPar")};
// clang-format on
constexpr CueList kCues[] = {
    {nullptr, kOpen}, {"CChan", kCChan}, {"ParOn", kParOn}, {"BOn", kBOn}, {"BPOf", kBPOf},
};

}  // namespace

DoremiQ::DoremiQ() : cues_(cueHost(), kCues) {
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        const PianoKey& row = kKeys[k];
        keys_[k] = {&cues_.object(row.key), &cues_.object(row.inertKey), &cues_.clip(row.clip),
                    cues_.sound(row.note)};
        op(std::string("PushButton") + row.key, [this, k] { press(k); });
        op(std::string("PushButton") + row.inertKey, [this, k] { pressInert(k); });
    }
}

void DoremiQ::press(std::size_t key) {
    const PianoKey& row = kKeys[key];
    const PressFlags<7> flags = {&iDo, &iRe, &iMi, &iFa, &iSo, &iRa, &iSi};
    if (meets(flags, row.when)) {
        // The opening leaves the flags as they are: a further la opens the piano again.
        if (row.opens) return cues_.run(0);
        assign(flags, row.then);
    } else {
        assign(flags, row.otherwise);
    }
    keys_[key].key->play(*keys_[key].clip);
    keys_[key].note.play();
}

void DoremiQ::pressInert(std::size_t key) {
    keys_[key].inertKey->play(*keys_[key].clip);
    keys_[key].note.play();
}

}  // namespace se
