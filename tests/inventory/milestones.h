/*
 * Holds a table of inventory operations, each row pairing a way to prepare an ItemScene with the
 * operation to run next and the outcome to check: the keys saved at once, the keys saved after a
 * delay, and whether the hint counter goes back to zero. A test that walks it builds a fresh scene
 * for a row, runs the setup, calls the name that operationOf gives, waits for settle and then
 * compares. The setups build on one another, so a late step of a chain is reached by replaying the
 * earlier steps through the same operations. Their waits let delayed steps finish before the next
 * call depends on them.
 */
#pragma once
// Every operation of the item chains and a representative of each inventory operation, with what
// it must save and whether it closes the hint gate. The store and the hint tests both walk it.

#include <functional>
#include <string>
#include <vector>

#include "tests/inventory/item_scene.h"

namespace se::test {

// Rows fill the fields by position, so inserting or reordering a field means changing pickUp and
// each braced row of the table.
struct Milestone {
    // Doubles as the item stem when op is null, because operationOf builds the pick-up name from
    // it.
    const char* label;
    // The hint test sets the counter after this has run, so what a setup does to the gate does not
    // count for the row.
    std::function<void(ItemScene&)> setup;
    const char* op;
    std::vector<std::string> keysAtOnce;
    double settle;  // long enough for every step the operation schedules
    // Written by a delayed step within settle. Only the broom row has one: doesHaveHasa follows
    // doesHaveHouOn.
    std::vector<std::string> keysLater;
    // True when the operation puts the counter i back to 0; false means an i of 1 is still 1 once
    // settle has passed.
    bool resetsHint;
};

namespace milestone_setup {

inline void nothing(ItemScene&) {}
// Returns a setup instead of running one, so it fits straight into a table row; other setups call
// the result on the spot. The stem is captured by value because the returned function outlives the
// argument.
inline std::function<void(ItemScene&)> holding(std::string stem) {
    return [stem](ItemScene& s) {
        s.get(stem);
        s.select(stem);
    };
}
// Waits as long as the settle of the "handle seated" row, so the seating is over before the crank
// is turned.
inline void handleSeated(ItemScene& s) {
    holding("Handle")(s);
    s.call("PushButtonHandleOn");
    s.f.wait(0.5);
}
// Seating the part saves nothing by itself; doesHaveBuhinOn is expected only from the door
// operation that follows.
inline void partSeated(ItemScene& s) {
    holding("Buhin")(s);
    s.call("PushButtonBuhinOn");
    s.f.wait(0.5);
}
// The hammer is never picked up: joining the selected head to the held shaft yields it at once, so
// it can be selected without a wait.
inline void hammerSelected(ItemScene& s) {
    s.get("HandleT");
    holding("Head")(s);
    s.call("PushButtonHeadOn");
    s.select("Hammer");
}
// The scissors arrive by a delayed step of PushButtonHouOn, so the two seconds have to pass before
// they can be selected.
inline void scissorsSelected(ItemScene& s) {
    holding("Hou")(s);
    s.call("PushButtonHouOn");
    s.f.wait(2);
    s.select("Hasa");
}
// Both cuts run on one selection of the scissors. The three seconds cover the slower one, the
// doll's clothes; the string has a settle of 0.
inline void bothCutsDone(ItemScene& s) {
    scissorsSelected(s);
    s.call("PushButtonHasaHimoOn");
    s.call("PushButtonHasaHukuOn");
    s.f.wait(3);
}
// The broom is merely held; the string must be the selected item for PushButtonHouHSet to work.
inline void stringSelected(ItemScene& s) {
    s.get("Hou");
    holding("Himo")(s);
}
inline void broomWithStringSelected(ItemScene& s) {
    stringSelected(s);
    s.call("PushButtonHouHSet");
    s.select("HouH");
}
inline void secondPartSelected(ItemScene& s) {
    s.call("PushButtonBuhinBGet");
    s.select("BuhinB");
}
inline void secondPartSeated(ItemScene& s) {
    secondPartSelected(s);
    s.call("PushButtonBuhinBOn");
}
inline void wetRagSelected(ItemScene& s) {
    holding("Zou")(s);
    s.call("PushButtonZouOn");
    s.f.wait(1);
    s.select("WZou");
}
// PushButtonHagasiMega serves twice in this chain: the first press dissolves the glue, the next
// one takes the glasses. This setup stops between the two.
inline void glueDissolved(ItemScene& s) {
    holding("Hagasi")(s);
    s.call("PushButtonHagasiMega");
    s.f.wait(3);
}
inline void glassesSelected(ItemScene& s) {
    glueDissolved(s);
    s.call("PushButtonHagasiMega");
    s.select("Megane");
}

}  // namespace milestone_setup

// Builds the table anew on each call. Rows do not depend on each other, since each brings its own
// setup, so their order carries no meaning.
inline std::vector<Milestone> milestones() {
    using namespace milestone_setup;
    // Leaves op null and puts the stem into label, which keeps the bare pointer, so pass a
    // literal. Whether the gate closes is stated per item because Choke, Hou, Himo and Zou leave
    // it open.
    auto pickUp = [](const char* stem, const char* key, bool resets) {
        return Milestone{stem, nothing, nullptr, {key}, 0, {}, resets};
    };
    // One operation may fill several rows that differ in setup. PushButtonHagasiMega has three,
    // and it closes the gate only in the one where the glue is already dissolved.
    std::vector<Milestone> m = {
        pickUp("Choke", "doesHaveChoke", false),
        pickUp("Red", "doesHaveRed", true),
        pickUp("Handle", "doesHaveHandle", true),
        pickUp("Buhin", "doesHaveBuhin", true),
        pickUp("HandleT", "doesHaveHandleT", true),
        pickUp("Head", "doesHaveHead", true),
        pickUp("Nend", "doesHaveNend", true),
        pickUp("Souti", "doesHaveSouti", true),
        pickUp("En", "doesHaveEn", true),
        pickUp("Key", "doesHaveKey", true),
        pickUp("Hou", "doesHaveHou", false),
        pickUp("Himo", "doesHaveHimo", false),
        pickUp("Soul", "doesHaveSoul", true),
        pickUp("Jya", "doesHaveJya", true),
        pickUp("Gaku", "doesHaveGaku", true),
        pickUp("Hagasi", "doesHaveHagasi", true),
        pickUp("Zou", "doesHaveZou", false),
        pickUp("Nomi", "doesHaveNomi", true),
        {"select", [](ItemScene& s) { s.get("Red"); }, "PushButtonRedS", {}, 0, {}, false},
        {"display", nothing, "PushButtonNendDis", {}, 0, {}, false},
        {"chalk box", nothing, "PushButtonChokeBox", {}, 0.8, {}, false},
        {"handle seated",
         holding("Handle"),
         "PushButtonHandleOn",
         {"doesHaveHandleOn"},
         0.5,
         {},
         true},
        {"crank turned", handleSeated, "PushButtonHandleR", {}, 9.5, {}, false},
        {"part seated", holding("Buhin"), "PushButtonBuhinOn", {}, 0.5, {}, false},
        {"staff-room door", partSeated, "PushButtonLeftDoorOp", {"doesHaveBuhinOn"}, 1.5, {}, true},
        {"document case", nothing, "PushButtonKanaOp", {}, 0, {}, false},
        {"head on shaft",
         [](ItemScene& s) {
             // The shaft is held and the head selected; the next row swaps the two, and either way
             // round must save doesHaveHammer.
             s.get("HandleT");
             holding("Head")(s);
         },
         "PushButtonHeadOn",
         {"doesHaveHammer"},
         0,
         {},
         true},
        {"shaft on head",
         [](ItemScene& s) {
             s.get("Head");
             holding("HandleT")(s);
         },
         "PushButtonHandleTOn",
         {"doesHaveHammer"},
         0,
         {},
         true},
        {"frame glass", hammerSelected, "PushButtonHammerOn", {"doesHaveHammerOn"}, 2.5, {}, true},
        {"dial padlock", nothing, "NankinOn", {"doesHaveNankin"}, 0, {}, true},
        {"clay in mould", holding("Nend"), "PushButtonNendOn", {"doesHaveNendOn"}, 2.5, {}, true},
        {"blue ghost", nothing, "SoutiBOn", {"doesHaveSoutiB"}, 0, {}, true},
        {"keyboard padlock", nothing, "KenbanOn", {"doesHaveKenban"}, 0, {}, true},
        {"locker key", holding("Key"), "PushButtonKeyOn", {"doesHaveKeyOn"}, 0.5, {}, true},
        {"broom on web",
         holding("Hou"),
         "PushButtonHouOn",
         {"doesHaveHouOn"},
         2,
         {"doesHaveHasa"},
         true},
        {"cage string",
         scissorsSelected,
         "PushButtonHasaHimoOn",
         {"doesHaveHasaHimo"},
         0,
         {},
         true},
        {"doll's clothes",
         scissorsSelected,
         "PushButtonHasaHukuOn",
         {"doesHaveHasaHuku"},
         3,
         {},
         true},
        {"scissors away", bothCutsDone, "PushButtonHasamiOwa", {}, 0, {}, false},
        {"doll's mechanism", nothing, "PushButtonKarakuri", {}, 0.5, {}, false},
        {"faucet handle", holding("Jya"), "PushButtonJyaSet", {"doesHaveJyaOn"}, 0, {}, true},
        {"faucet turned", nothing, "PushButtonJyaA", {}, 0.5, {}, false},
        {"broom view", nothing, "PushButtonHouKaku", {}, 0, {}, false},
        {"broom and string", stringSelected, "PushButtonHouHSet", {"doesHaveHouH"}, 0, {}, true},
        {"branch", broomWithStringSelected, "PushButtonHouHOn", {}, 4, {}, true},
        {"piano part", nothing, "PushButtonBuhinBGet", {"doesHaveBuhinB"}, 0, {}, true},
        {"art-room lock",
         secondPartSelected,
         "PushButtonBuhinBOn",
         {"doesHaveBuhinBOn"},
         0,
         {},
         true},
        {"art-room door", secondPartSeated, "PushButtonBDoorOp", {}, 1.5, {}, false},
        {"rag wetted", holding("Zou"), "PushButtonZouOn", {"doesHaveWZou"}, 1, {}, true},
        {"red ghost", nothing, "SoutiROn", {"doesHaveSoutiR"}, 0, {}, true},
        {"glue dissolved", holding("Hagasi"), "PushButtonHagasiMega", {}, 3, {}, false},
        {"glasses taken", glueDissolved, "PushButtonHagasiMega", {"doesHaveMegane"}, 0, {}, true},
        {"glasses stuck", nothing, "PushButtonHagasiMega", {}, 1, {}, false},
        {"mannequin wiped", wetRagSelected, "PushButtonWZouOn", {"doesHaveWZouOn"}, 14, {}, true},
        {"glasses on mask", glassesSelected, "PushButtonMeganeOn", {}, 2.5, {}, true},
        {"log carved", holding("Nomi"), "PushButtonNomiOn", {"doesHaveNomiOn"}, 3, {}, true},
        {"soul in wrestler", holding("Soul"), "PushButtonSoulOn", {}, 1, {}, false},
    };
    return m;
}

// The operation a row runs: its own, or the pick-up of its stem.
inline std::string operationOf(const Milestone& m) {
    // With a null op, the label "Key" gives PushButtonKeyGet; a row with an op never uses its
    // label here.
    return m.op ? std::string(m.op) : "PushButton" + std::string(m.label) + "Get";
}

}  // namespace se::test
