/*
 * Holds the table of resume stages and folds a stage with its chain of bases into one flat list of
 * changes. A row records only what differs from its base, so stage 8 gathers stages 3, 4, 6 and 7
 * before its own changes, and stage 5 is not among them. `Resume` binds each list behind the
 * stage's tested flag and runs the stages in table order, so where two applied stages disagree the
 * later one has the last word. The tested flag and the delayed steps are not folded: `Resume`
 * takes them from the stage's own row, so stage 36 does not inherit the `ZouF` step of stage 35.
 */
#include "game/progress/resume_stages.h"

namespace se {
namespace {

using namespace verb;

using I = Item;

// clang-format off
const std::vector<StageRow> kStages = {
    //  #  stage                 tested                 base  shows  hides  other  flags  delayed
    {1, "ItemLoadChoke", &I::doesHaveChoke, 0,
        {"ChokeI"}, {"ChokeItem"}, {}, {&I::doesHaveChoke}, {}},
    {2, "ItemLoadRed", &I::doesHaveRed, 1,
        {"RedI", "NameQE"}, {"RedL", "ChokeI"}, {animatorOn("Hand")}, {&I::doesHaveRed}, {}},
    {3, "ItemLoadHandle", &I::doesHaveHandle, 0,
        {"HandleI", "DTanceCBox"}, {"HandleL", "NigaoeQuiz", "DTanceBox"}, {}, {&I::doesHaveHandle}, {}},
    {4, "ItemLoadHandleOn", &I::doesHaveHandleOn, 3,
        {"HandleSet"}, {"HandleI"}, {}, {&I::doesHaveHandleOn}, {}},
    {5, "ItemLoadHandleT", &I::doesHaveHandleT, 4,
        {"HandleTI"}, {"HandleTG", "HandleTL", "BuhinI", "BuhinL"}, {hitBoxOff("Handle"), hitBoxOn("HandleB")},
        {&I::doesHaveHandleT, &I::doesHaveBuhin}, {}},
    {6, "ItemLoadBuhin", &I::doesHaveBuhin, 4,
        {"BuhinI"}, {"BuhinL"}, {hitBoxOff("Handle"), hitBoxOn("HandleB")}, {&I::doesHaveBuhin}, {}},
    {7, "ItemLoadBuhinOn", &I::doesHaveBuhinOn, 6,
        {"Number", "LeftDoorOpB"}, {"NumberF", "LeftDoorB", "BuhinI"}, {play("LeftDoor", "SyoDoorA")},
        {&I::doesHaveBuhinOn}, {}},
    {8, "ItemLoadHead", &I::doesHaveHead, 7,
        {"CaseOpBox", "CaseMH", "HeadI", "NameQE"}, {"CaseBox", "CaseM", "HeadL", "ChokeI", "ChokeItem", "RedI", "RedL"},
        {animatorOn("Hand")}, {&I::doesHaveHead, &I::doesHaveChoke, &I::doesHaveRed}, {}},
    {9, "ItemLoadHammer", &I::doesHaveHammer, 8,
        {"HammerI"}, {"HandleTG", "HandleTI", "HandleTL", "HeadI"}, {}, {&I::doesHaveHammer, &I::doesHaveHandleT}, {}},
    {10, "ItemLoadHammerOn", &I::doesHaveHammerOn, 9,
        {}, {"GakuG", "HammerI"}, {hitBoxOn("HandGata"), hitBoxOn("HandN")}, {&I::doesHaveHammerOn}, {}},
    {11, "ItemLoadNankin", &I::doesHaveNankin, 6,
        {"KanQ", "LeftDoorOpB"}, {"KanQF", "Kaijyo", "LeftDoorB", "BuhinI"},
        {play("Huta", "HutaA"), play("LeftDoor", "SyoDoorA")}, {&I::doesHaveBuhinOn}, {{"NanOf", 1}}},
    {12, "ItemLoadNend", &I::doesHaveNend, 6,
        {"NendI", "UtanC", "LeftDoorOpB"}, {"NendL", "UTan", "KanQ", "KanQF", "Kaijyo", "LeftDoorB", "BuhinI"},
        {play("Huta", "HutaA"), play("LeftDoor", "SyoDoorA")}, {&I::doesHaveNend, &I::doesHaveBuhinOn}, {}},
    {13, "ItemLoadNendOn", &I::doesHaveNendOn, 12,
        {"HandI", "Number", "CaseOpBox", "CaseMH"},
        {"GakuG", "HammerI", "HandleTG", "HandleTI", "HandleTL", "NumberF", "CaseBox", "CaseM", "HeadI", "HeadL", "NendI"},
        {hitBoxOff("HandGata"), hitBoxOff("HandN")},
        {&I::doesHaveHand, &I::doesHaveHammerOn, &I::doesHaveHammer, &I::doesHaveHandleT, &I::doesHaveNendOn,
         &I::doesHaveHead}, {}},
    {14, "ItemLoadHandOn", &I::doesHaveHandOn, 13,
        {"TwoF"}, {"HandJBox", "Jyanken", "JyankenOn", "HandI"}, {}, {&I::doesHaveHandCam, &I::doesHaveHandOn}, {}},
    {15, "ItemLoadSouti", &I::doesHaveSouti, 14,
        {"KinkoOpBox", "SoutiI"}, {"KinkoBox", "KinkoQ", "SoutiL"}, {play("KinkoH", "KinkoA")},
        {&I::doesHaveSouti}, {}},
    {16, "ItemLoadSoutiB", &I::doesHaveSoutiB, 15,
        {"KenQ", "PianoM"}, {"KenQF", "BlueG"}, {hitBoxOn("EnL"), perform("soutiBSet")}, {}, {}},
    {17, "ItemLoadKenban", &I::doesHaveKenban, 15,
        {"DoorB", "PianoM"}, {"NankinG", "BlueG"}, {play("TDoor", "TDoorA"), perform("soutiBSet")}, {}, {}},
    {18, "ItemLoadEn", &I::doesHaveEn, 15,
        {"EnI", "KenQ", "PianoM"}, {"EnL", "KenQF", "BlueG"}, {perform("soutiBSet")}, {&I::doesHaveEn}, {}},
    {19, "ItemLoadKey", &I::doesHaveKey, 18,
        {"KeyI"}, {"KeyL", "EnI"}, {play("EHuta", "EnHA")}, {&I::doesHaveKey}, {}},
    {20, "ItemLoadKeyOn", &I::doesHaveKeyOn, 19,
        {}, {"KeyHoleB", "KeyI"}, {play("RDoor", "RockerA"), hitBoxOn("HouL")}, {&I::doesHaveKeyOn}, {}},
    {21, "ItemLoadHou", &I::doesHaveHou, 20,
        {"HouI"}, {"HouL"}, {}, {&I::doesHaveHou}, {}},
    {22, "ItemLoadHasami", &I::doesHaveHasa, 21,
        {"HasaI"}, {"HasaL", "Thread"}, {}, {&I::doesHaveHasa, &I::doesHaveHouOn}, {}},
    {23, "ItemLoadHasaHimoOn", &I::doesHaveHasaHimo, 21,
        {"HimoL", "HasaI"}, {"HimoW", "HasaL", "Thread"}, {play("RouDoor", "OriA"), hitBoxOn("SoulL")},
        {&I::doesHaveHasaHimo, &I::doesHaveHasa}, {{"HasaOff", 1}}},
    {24, "ItemLoadHimo", &I::doesHaveHimo, 21,
        {"HimoI", "HasaI"}, {"HimoW", "HimoL", "HasaL", "Thread"}, {play("RouDoor", "OriA"), hitBoxOn("SoulL")},
        {&I::doesHaveHimo, &I::doesHaveHasaHimo, &I::doesHaveHasa}, {}},
    {25, "ItemLoadSoul", &I::doesHaveSoul, 21,
        {"SoulI", "HasaI"}, {"SoulL", "HimoW", "HasaL", "Thread"}, {play("RouDoor", "OriA"), hitBoxOn("SoulL")},
        {&I::doesHaveSoul, &I::doesHaveHasaHimo, &I::doesHaveHasa}, {}},
    {26, "ItemLoadHasaHuku", &I::doesHaveHasaHuku, 21,
        {"HukuY", "HasaI"}, {"Huku", "HasaL", "Thread"}, {}, {&I::doesHaveHasaHuku, &I::doesHaveHasa},
        {{"HasaOff", 1}}},
    {27, "ItemLoadJya", &I::doesHaveJya, 21,
        {"JyaI", "HukuY", "HasaI"}, {"JyaL", "Huku", "HasaL", "Thread"}, {},
        {&I::doesHaveJya, &I::doesHaveHasaHuku, &I::doesHaveHasa}, {}},
    {28, "ItemLoadJyaOn", &I::doesHaveJyaOn, 27,
        {"JyaSet"}, {"JyaI"}, {}, {&I::doesHaveJyaOn}, {}},
    {29, "ItemLoadHouH", &I::doesHaveHouH, 24,
        {"HouHI"}, {"HimoI", "HouI"}, {}, {&I::doesHaveHouH}, {{"HouOff", 1.4}}},
    {30, "ItemLoadGakuhu", &I::doesHaveGaku, 24,
        {"HouHDown", "GakuI", "DoreQ"}, {"HouHUp", "GakuL", "DoreQF", "HouHI", "HimoI", "HouI"}, {},
        {&I::doesHaveGaku, &I::doesHaveHouH}, {{"HouHOff", 1.4}}},
    {31, "ItemLoadBuhinB", &I::doesHaveBuhinB, 24,
        {"BuhinBI", "HouHDown", "DoreQF"}, {"BuhinBL", "HouHUp", "GakuI", "GakuL", "DoreQ", "HouHI", "HimoI", "HouI"}, {},
        {&I::doesHaveBuhinB, &I::doesHaveGaku, &I::doesHaveHouH}, {}},
    {32, "ItemLoadBuhinBOn", &I::doesHaveBuhinBOn, 31,
        {"BuhinBOn", "BDoorBox"}, {"BLockBox", "BuhinBI"}, {play("BDoor", "BDoorA"), play("BLock", "BLockA")},
        {&I::doesHaveBuhinBOn}, {}},
    {33, "ItemLoadZoukin", &I::doesHaveZou, 32,
        {"ZouI"}, {"ZouL"}, {}, {&I::doesHaveZou}, {}},
    {34, "ItemLoadWZoukin", &I::doesHaveWZou, 33,
        {"JyaSet", "HukuY", "WZouI"}, {"JyaI", "JyaL", "Huku", "ZouI"}, {},
        {&I::doesHaveJyaOn, &I::doesHaveJya, &I::doesHaveHasaHuku, &I::doesHaveWZou}, {}},
    {35, "ItemLoadSoutiR", &I::doesHaveSoutiR, 32,
        {"HandQ", "RingR", "RingC", "RingL", "KaigaBox"}, {"HandQF", "RingRF", "RingCF", "RingLF", "RedGBox", "RedGhost"}, {},
        {&I::doesHaveSoutiR}, {{"ZouF", 1.4}}},
    {36, "ItemLoadHagasi", &I::doesHaveHagasi, 35,
        {"HagasiI"}, {"RHandBox", "CHandBox", "LHandBox", "ToiletHand", "HagasiL"}, {}, {&I::doesHaveHagasi}, {}},
    {37, "ItemLoadMegane", &I::doesHaveMegane, 36,
        {"MeganeI"}, {"MeganeL", "HagasiI"}, {}, {&I::doesHaveMegane}, {}},
    {38, "ItemLoadWZoukinOn", &I::doesHaveWZouOn, 34,
        {"FrogS", "CryF", "ManeT", "ManeTBox", "NouBox"}, {"SmileF", "MWalk", "ManeBox", "WZouI"},
        {place("FrogS", {-21.52f, 14.548f, -8.415f}), scale("FrogS", {0.68f, 0.68f, 0.68f})},
        {&I::doesHaveWZouOn}, {}},
    {39, "ItemLoadNomi", &I::doesHaveNomi, 38,
        {"KaigaBox", "HandQ", "NomiI"},
        {"RedGBox", "RedGhost", "MeganeI", "MeganeL", "RHandBox", "CHandBox", "LHandBox", "ToiletHand", "HagasiI",
         "HagasiL", "HandQF", "NoumenS"}, {},
        {&I::doesHaveMegane, &I::doesHaveHagasi, &I::doesHaveNomi}, {}},
    {40, "ItemLoadNomiOn", &I::doesHaveNomiOn, 39,
        {"SumoF"}, {"WoodF", "NomiI"}, {}, {}, {}},
};
// clang-format on

const StageRow* rowOf(int stage) {
    // Stage numbers start at 1. With 40 rows, 0 (the base of a row that has none) and 41 both give
    // nullptr.
    if (stage < 1 || stage > static_cast<int>(kStages.size())) return nullptr;
    // The lookup goes by position, not by the row's `number`: stage 40 is index 39. Inserting or
    // moving a row therefore means renumbering the rows after it, every `base` that points at
    // them, and the stage numbers tested in `faceOf` and `additionsOf`.
    return &kStages[static_cast<std::size_t>(stage - 1)];
}

// Adds a change as the latest word on its target. Older entries for that target are dropped and
// the new one goes to the end rather than into the old place, so it also runs after the changes
// already listed. `c` must not be an element of `list`, since the erase would move or destroy it
// before it is appended.
void put(std::vector<Change>& list, const Change& c) {
    std::erase_if(list, [&](const Change& old) { return old.sameTarget(c); });
    list.push_back(c);
}

}  // namespace

// Hands out the table itself, not a copy. `Resume` keeps pointers to its rows, so the vector must
// stay unchanged once built.
const std::vector<StageRow>& resumeStages() {
    return kStages;
}

// Builds the changes of a stage from the oldest base forward, so that newer rows override older
// ones. For stage 4 the call first folds stage 3, which shows `HandleI` and `DTanceCBox`, hides
// three objects and raises `doesHaveHandle`. Stage 4 then shows `HandleSet`, hides `HandleI`,
// which replaces the earlier show if `sameTarget` pairs the two, and raises `doesHaveHandleOn`. An
// unknown stage gives an empty list.
std::vector<Change> fullList(int stage) {
    const StageRow* row = rowOf(stage);
    if (!row) return {};
    // A base always stands earlier in the table, so the recursion ends.
    std::vector<Change> list =
        row->base > 0 && row->base < stage ? fullList(row->base) : std::vector<Change>{};
    // The order within a row counts too: shows, hides, other changes, then flags. Where two of
    // them share a target, the later group wins.
    for (const char* o : row->shows) put(list, show(o));
    for (const char* o : row->hides) put(list, hide(o));
    // These are inherited like the rest: stage 19 does not name `soutiBSet` but gets it from its
    // base, stage 18.
    for (const Change& c : row->other) put(list, c);
    // A flag raised here can open the guard of a later stage in the same continue: stage 5 raises
    // `doesHaveBuhin`, which stage 6 tests. Adding a flag to a row may thus apply more stages than
    // its own.
    for (Flag Item::*f : row->flags) put(list, raise(f));
    return list;
}

// The face depends on the stage number alone: 37 still gives "_rmaterial", 38 to 40 give
// "_material". `Resume` passes `data()` on as a C string, so the result must stay a view of a
// whole, null-terminated literal.
std::string_view faceOf(int stage) {
    return stage >= 38 ? "_material" : "_rmaterial";
}

// Kept out of `fullList`, so a stage based on another does not inherit that stage's additions.
// `Resume` binds them after the folded list.
std::vector<Change> additionsOf(int stage) {
    // The chisel's live step makes the carved wrestler tappable; without it the soul could never
    // be used and a game resumed past the chisel could not end.
    if (stage == 40) return {hitBoxOn("SumoF")};
    return {};
}

}  // namespace se
