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

// A key and the flag it mirrors, from the flag's stem: "doesHave<stem>" and `doesHave<stem>`.
#define SE_FLAG_KEY(stem) "doesHave" #stem, &Item::doesHave##stem

// clang-format off
inline constexpr std::array<KeyRow, kKeyCount> kKeys = {{
    //  id               key and flag           load              erased
    {Key::Choke,     SE_FLAG_KEY(Choke),     "LoadChoke",     true},
    {Key::Red,       SE_FLAG_KEY(Red),       "LoadRed",       true},
    {Key::Handle,    SE_FLAG_KEY(Handle),    "LoadHandle",    true},
    {Key::HandleOn,  SE_FLAG_KEY(HandleOn),  "LoadHandleOn",  true},
    {Key::Buhin,     SE_FLAG_KEY(Buhin),     "LoadBuhin",     true},
    {Key::BuhinOn,   SE_FLAG_KEY(BuhinOn),   "LoadBuhinOn",   true},
    {Key::HandleT,   SE_FLAG_KEY(HandleT),   "LoadHandleT",   true},
    {Key::Head,      SE_FLAG_KEY(Head),      "LoadHead",      true},
    {Key::Nankin,    SE_FLAG_KEY(Nankin),    "LoadNankin",    true},
    {Key::Hammer,    SE_FLAG_KEY(Hammer),    "LoadHammer",    true},
    {Key::HammerOn,  SE_FLAG_KEY(HammerOn),  "LoadHammerOn",  true},
    {Key::Nend,      SE_FLAG_KEY(Nend),      "LoadNend",      true},
    {Key::NendOn,    SE_FLAG_KEY(NendOn),    "LoadNendOn",    true},
    {Key::HandOn,    SE_FLAG_KEY(HandOn),    "LoadHandOn",    true},
    {Key::Souti,     SE_FLAG_KEY(Souti),     "LoadSouti",     true},
    {Key::SoutiB,    SE_FLAG_KEY(SoutiB),    "LoadSoutiB",    true},
    {Key::Kenban,    SE_FLAG_KEY(Kenban),    "LoadKenban",    true},
    {Key::En,        SE_FLAG_KEY(En),        "LoadEn",        true},
    {Key::KeyItem,   SE_FLAG_KEY(Key),       "LoadKey",       true},
    {Key::KeyOn,     SE_FLAG_KEY(KeyOn),     "LoadKeyOn",     true},
    {Key::Hou,       SE_FLAG_KEY(Hou),       "LoadHou",       true},
    {Key::Hasa,      SE_FLAG_KEY(Hasa),      "LoadHasami",    true},
    {Key::HasaHimo,  SE_FLAG_KEY(HasaHimo),  "LoadHasaHimo",  true},
    {Key::JyaOn,     SE_FLAG_KEY(JyaOn),     "LoadJyaOn",     true},
    {Key::Himo,      SE_FLAG_KEY(Himo),      "LoadHimo",      true},
    {Key::Soul,      SE_FLAG_KEY(Soul),      "LoadSoul",      true},
    {Key::HasaHuku,  SE_FLAG_KEY(HasaHuku),  "LoadHasaHuku",  true},
    {Key::Jya,       SE_FLAG_KEY(Jya),       "LoadJya",       true},
    {Key::HouH,      SE_FLAG_KEY(HouH),      "LoadHouH",      true},
    {Key::Gaku,      SE_FLAG_KEY(Gaku),      "LoadGaku",      true},
    {Key::BuhinB,    SE_FLAG_KEY(BuhinB),    "LoadBuhinB",    true},
    {Key::BuhinBOn,  SE_FLAG_KEY(BuhinBOn),  "LoadBuhinBOn",  true},
    {Key::SoutiR,    SE_FLAG_KEY(SoutiR),    "LoadSoutiR",    true},
    {Key::Hagasi,    SE_FLAG_KEY(Hagasi),    "LoadHagasi",    true},
    {Key::Megane,    SE_FLAG_KEY(Megane),    "LoadMegane",    true},
    {Key::Zou,       SE_FLAG_KEY(Zou),       "LoadZoukin",    true},
    {Key::WZou,      SE_FLAG_KEY(WZou),      "LoadWZoukin",   true},
    {Key::WZouOn,    SE_FLAG_KEY(WZouOn),    "LoadWZoukinOn", true},
    {Key::Nomi,      SE_FLAG_KEY(Nomi),      "LoadNomi",      true},
    {Key::NomiOn,    SE_FLAG_KEY(NomiOn),    "LoadNomiOn",    true},
    {Key::Start,     SE_FLAG_KEY(Start),     "LoadSaisyo",    false},
    {Key::HouOn,     SE_FLAG_KEY(HouOn),     nullptr,         false},
}};
// clang-format on
#undef SE_FLAG_KEY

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
