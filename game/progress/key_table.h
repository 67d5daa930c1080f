#pragma once
// The 42 saved progress keys, one row each, in the order the data reset erases them and followed
// by the two keys it leaves. A key bears the name of the flag it mirrors; the row also names the
// operation that reads it back on continue.

#include <array>
#include <cstddef>
#include <string_view>

#include "game/flow/item.h"

namespace se {

// One id per key, in table order: a milestone names its key by id, never by a loose string.
enum class Key : std::size_t {
    Choke,
    Red,
    Handle,
    HandleOn,
    Buhin,
    BuhinOn,
    HandleT,
    Head,
    Nankin,
    Hammer,
    HammerOn,
    Nend,
    NendOn,
    HandOn,
    Souti,
    SoutiB,
    Kenban,
    En,
    KeyItem,
    KeyOn,
    Hou,
    Hasa,
    HasaHimo,
    JyaOn,
    Himo,
    Soul,
    HasaHuku,
    Jya,
    HouH,
    Gaku,
    BuhinB,
    BuhinBOn,
    SoutiR,
    Hagasi,
    Megane,
    Zou,
    WZou,
    WZouOn,
    Nomi,
    NomiOn,
    Start,
    HouOn,
};
inline constexpr std::size_t kKeyCount = 42;

struct KeyRow {
    Key id;
    const char* key;
    Flag Item::*flag;
    const char* load;  // the load operation, or nullptr for the key that is written but never read
    bool erasedByReset;  // a new game over an old one erases the milestones, not the start or the
                         // web
};

// clang-format off
inline constexpr std::array<KeyRow, kKeyCount> kKeys = {{
    //  id               key                   flag                            load              erased
    {Key::Choke,     "doesHaveChoke",     &Item::doesHaveChoke,     "LoadChoke",     true},
    {Key::Red,       "doesHaveRed",       &Item::doesHaveRed,       "LoadRed",       true},
    {Key::Handle,    "doesHaveHandle",    &Item::doesHaveHandle,    "LoadHandle",    true},
    {Key::HandleOn,  "doesHaveHandleOn",  &Item::doesHaveHandleOn,  "LoadHandleOn",  true},
    {Key::Buhin,     "doesHaveBuhin",     &Item::doesHaveBuhin,     "LoadBuhin",     true},
    {Key::BuhinOn,   "doesHaveBuhinOn",   &Item::doesHaveBuhinOn,   "LoadBuhinOn",   true},
    {Key::HandleT,   "doesHaveHandleT",   &Item::doesHaveHandleT,   "LoadHandleT",   true},
    {Key::Head,      "doesHaveHead",      &Item::doesHaveHead,      "LoadHead",      true},
    {Key::Nankin,    "doesHaveNankin",    &Item::doesHaveNankin,    "LoadNankin",    true},
    {Key::Hammer,    "doesHaveHammer",    &Item::doesHaveHammer,    "LoadHammer",    true},
    {Key::HammerOn,  "doesHaveHammerOn",  &Item::doesHaveHammerOn,  "LoadHammerOn",  true},
    {Key::Nend,      "doesHaveNend",      &Item::doesHaveNend,      "LoadNend",      true},
    {Key::NendOn,    "doesHaveNendOn",    &Item::doesHaveNendOn,    "LoadNendOn",    true},
    {Key::HandOn,    "doesHaveHandOn",    &Item::doesHaveHandOn,    "LoadHandOn",    true},
    {Key::Souti,     "doesHaveSouti",     &Item::doesHaveSouti,     "LoadSouti",     true},
    {Key::SoutiB,    "doesHaveSoutiB",    &Item::doesHaveSoutiB,    "LoadSoutiB",    true},
    {Key::Kenban,    "doesHaveKenban",    &Item::doesHaveKenban,    "LoadKenban",    true},
    {Key::En,        "doesHaveEn",        &Item::doesHaveEn,        "LoadEn",        true},
    {Key::KeyItem,   "doesHaveKey",       &Item::doesHaveKey,       "LoadKey",       true},
    {Key::KeyOn,     "doesHaveKeyOn",     &Item::doesHaveKeyOn,     "LoadKeyOn",     true},
    {Key::Hou,       "doesHaveHou",       &Item::doesHaveHou,       "LoadHou",       true},
    {Key::Hasa,      "doesHaveHasa",      &Item::doesHaveHasa,      "LoadHasami",    true},
    {Key::HasaHimo,  "doesHaveHasaHimo",  &Item::doesHaveHasaHimo,  "LoadHasaHimo",  true},
    {Key::JyaOn,     "doesHaveJyaOn",     &Item::doesHaveJyaOn,     "LoadJyaOn",     true},
    {Key::Himo,      "doesHaveHimo",      &Item::doesHaveHimo,      "LoadHimo",      true},
    {Key::Soul,      "doesHaveSoul",      &Item::doesHaveSoul,      "LoadSoul",      true},
    {Key::HasaHuku,  "doesHaveHasaHuku",  &Item::doesHaveHasaHuku,  "LoadHasaHuku",  true},
    {Key::Jya,       "doesHaveJya",       &Item::doesHaveJya,       "LoadJya",       true},
    {Key::HouH,      "doesHaveHouH",      &Item::doesHaveHouH,      "LoadHouH",      true},
    {Key::Gaku,      "doesHaveGaku",      &Item::doesHaveGaku,      "LoadGaku",      true},
    {Key::BuhinB,    "doesHaveBuhinB",    &Item::doesHaveBuhinB,    "LoadBuhinB",    true},
    {Key::BuhinBOn,  "doesHaveBuhinBOn",  &Item::doesHaveBuhinBOn,  "LoadBuhinBOn",  true},
    {Key::SoutiR,    "doesHaveSoutiR",    &Item::doesHaveSoutiR,    "LoadSoutiR",    true},
    {Key::Hagasi,    "doesHaveHagasi",    &Item::doesHaveHagasi,    "LoadHagasi",    true},
    {Key::Megane,    "doesHaveMegane",    &Item::doesHaveMegane,    "LoadMegane",    true},
    {Key::Zou,       "doesHaveZou",       &Item::doesHaveZou,       "LoadZoukin",    true},
    {Key::WZou,      "doesHaveWZou",      &Item::doesHaveWZou,      "LoadWZoukin",   true},
    {Key::WZouOn,    "doesHaveWZouOn",    &Item::doesHaveWZouOn,    "LoadWZoukinOn", true},
    {Key::Nomi,      "doesHaveNomi",      &Item::doesHaveNomi,      "LoadNomi",      true},
    {Key::NomiOn,    "doesHaveNomiOn",    &Item::doesHaveNomiOn,    "LoadNomiOn",    true},
    {Key::Start,     "doesHaveStart",     &Item::doesHaveStart,     "LoadSaisyo",    false},
    {Key::HouOn,     "doesHaveHouOn",     &Item::doesHaveHouOn,     nullptr,         false},
}};
// clang-format on

constexpr bool keysFollowTheirIds() {
    for (std::size_t n = 0; n < kKeys.size(); ++n)
        if (static_cast<std::size_t>(kKeys[n].id) != n) return false;
    return true;
}
static_assert(keysFollowTheirIds(), "each key row stands at the index of its id");

constexpr const KeyRow& keyRow(Key id) {
    return kKeys[static_cast<std::size_t>(id)];
}

// Records a milestone: its key is written as true, once, at the moment the milestone is reached.
inline void saveKey(Item& item, Key id) {
    item.world().store().write(keyRow(id).key, true);
}

}  // namespace se
