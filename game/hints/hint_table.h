#pragma once
// The hint list: the hint of the first milestone still missing, walked from the top. The texts
// are content ("hint.1" ... "hint.32" in content/school/hints.jsonc, English and Japanese).

#include <array>

#include "game/flow/item.h"

namespace se {

struct HintRow {
    Flag Item::*firstFalse;
    const char* text;
};

// The chalk, the door-lock part, the shaft, the broom, the scissors, the string, the soul, the
// doll's clothes, the rag and the blue ghost take no part in the choice: each of them is either
// found on the way to a listed milestone or needs no pointer of its own.
// clang-format off
inline constexpr std::array<HintRow, 31> kHints = {{
    {&Item::doesHaveHandle,   "hint.1"},   // the mezzanine drawer's marks and the portraits' eyes
    {&Item::doesHaveHandleOn, "hint.2"},   // the crank under the principal's statue
    {&Item::doesHaveBuhinOn,  "hint.3"},   // the staff-room door lock needs a part
    {&Item::doesHaveRed,      "hint.4"},   // the heights problem, the pupils' names, the dolls
    {&Item::doesHaveHead,     "hint.5"},   // the red pen and the document case's scores
    {&Item::doesHaveHammer,   "hint.6"},   // shaft and head make a hammer
    {&Item::doesHaveHammerOn, "hint.7"},   // the glass of the picture frame
    {&Item::doesHaveNankin,   "hint.8"},   // the stickers of the dial padlock and the beakers
    {&Item::doesHaveNend,     "hint.9"},   // the insects on the cans and on the drawer
    {&Item::doesHaveNendOn,   "hint.10"},  // the clay and the hand mould
    {&Item::doesHaveHandOn,   "hint.11"},  // the stone hand shows rock
    {&Item::doesHaveSouti,    "hint.12"},  // the safe's shapes, the class plates and the leaves
    {&Item::doesHaveEn,       "hint.13"},  // the device and the blue ghost in the music room
    {&Item::doesHaveKenban,   "hint.14"},  // the toilet padlock and the bloodstained keys
    {&Item::doesHaveKey,      "hint.15"},  // the twelve pentagonal holes and the pencil
    {&Item::doesHaveKeyOn,    "hint.16"},  // the key and the cleaning locker
    {&Item::doesHaveHouOn,    "hint.17"},  // the scissors in the web
    {&Item::doesHaveHasaHimo, "hint.18"},  // the soul's cage tied with a string
    {&Item::doesHaveHouH,     "hint.19"},  // broom and string together
    {&Item::doesHaveGaku,     "hint.20"},  // the sheet music on the high branch
    {&Item::doesHaveBuhinB,   "hint.21"},  // the song title played on the piano
    {&Item::doesHaveBuhinBOn, "hint.22"},  // the art-room door lock needs a part
    {&Item::doesHaveSoutiR,   "hint.23"},  // the device and the red ghost in the art room
    {&Item::doesHaveHagasi,   "hint.24"},  // the painting, the toilet hand and the rings
    {&Item::doesHaveMegane,   "hint.25"},  // the glued glasses and the remover
    {&Item::doesHaveJya,      "hint.26"},  // behind the doll, cut its clothes
    {&Item::doesHaveJyaOn,    "hint.27"},  // the faucet without a handle
    {&Item::doesHaveWZou,     "hint.28"},  // wet the rag under the faucet
    {&Item::doesHaveWZouOn,   "hint.29"},  // wipe the mannequin's face
    {&Item::doesHaveNomi,     "hint.30"},  // the masks' eyesight and what blurs a good view
    {&Item::doesHaveNomiOn,   "hint.31"},  // the chisel and the log
}};
// clang-format on

// Shown once every milestone of the list is reached: the soul and the sumo wrestler.
inline constexpr const char* kLastHint = "hint.32";

}  // namespace se
