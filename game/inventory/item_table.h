#pragma once
// The 25 items of the inventory bar, one row each: the slot an item always stands in, how it is
// picked up, what its pick-up and its selection change besides the bar, and which markers and
// close-up displays of other items give way to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "game/flow/item.h"
#include "game/inventory/acts.h"
#include "game/progress/key_table.h"

namespace se {

enum class Stem : std::size_t {
#define SE_STEM_ID(X) X,
    SE_ITEM_STEMS(SE_STEM_ID)
#undef SE_STEM_ID
};
inline constexpr std::size_t kStemCount = 25;

inline constexpr std::array<const char*, kStemCount> kStemNames = {
#define SE_STEM_NAME(X) #X,
    SE_ITEM_STEMS(SE_STEM_NAME)
#undef SE_STEM_NAME
};
// `doesHave<stem>`: the item has been obtained.
inline constexpr std::array<Flag Item::*, kStemCount> kObtained = {
#define SE_STEM_OBTAINED(X) &Item::doesHave##X,
    SE_ITEM_STEMS(SE_STEM_OBTAINED)
#undef SE_STEM_OBTAINED
};
// `doesHave<stem>S`: the item is the selected one.
inline constexpr std::array<Flag Item::*, kStemCount> kSelected = {
#define SE_STEM_SELECTED(X) &Item::doesHave##X##S,
    SE_ITEM_STEMS(SE_STEM_SELECTED)
#undef SE_STEM_SELECTED
};
static_assert(static_cast<std::size_t>(Stem::Nomi) == kStemCount - 1, "one id per stem");

// The highlights of the six slots, by slot number.
inline constexpr std::array<const char*, 7> kSlotHighlights = {
    nullptr, "WhiteSOne", "WhiteSTwo", "WhiteSThree", "WhiteSFour", "WhiteSFive", "WhiteSSix",
};

using StemSet = std::uint32_t;
constexpr StemSet stems(std::initializer_list<Stem> list) {
    StemSet s = 0;
    for (Stem x : list) s |= StemSet{1} << static_cast<std::size_t>(x);
    return s;
}
constexpr bool contains(StemSet s, std::size_t stem) {
    return (s >> stem) & 1u;
}

using SlotSet = std::uint8_t;
constexpr SlotSet slots(std::initializer_list<int> list) {
    SlotSet s = 0;
    for (int x : list) s = static_cast<SlotSet>(s | (1u << x));
    return s;
}
constexpr bool contains(SlotSet s, int slot) {
    return (s >> slot) & 1u;
}

// Whether the item has its own pick-up operation `PushButton<stem>Get`, or enters the bar
// through a use or combination of the item chains.
enum class PickUp : bool { ByUse, Own };

struct ItemRow {
    Stem stem;
    int slot;
    PickUp pickUp;
    bool resetsHint;  // the pick-up closes the hint gate
    ActList<8> pickUpEffects;
    StemSet deselects;
    SlotSet highlightsHidden;
    ActList<8> selectEffects;
    // The close-up displays that give way to this one's: those of the items it deselects, unless
    // the row says otherwise.
    std::optional<StemSet> displaysHidden{};

    constexpr StemSet displaysGivingWay() const { return displaysHidden.value_or(deselects); }
};

namespace item_detail {
using namespace act;
using enum Stem;

// The name quiz and the case lock's hit boxes are live only while the chalk or the red pen is.
inline constexpr ActList<8> caseLockOff = {
    hide("NameQ"),      hitBoxOff("ROne"),  hitBoxOff("RTwo"), hitBoxOff("RThree"),
    hitBoxOff("RFour"), hitBoxOff("RFive"), hitBoxOff("RSix"),
};

// clang-format off
inline constexpr std::array<ItemRow, kStemCount> kItems = {{
    // stem  slot pick-up   resets i  pick-up effects
    //      deselects                                                  highlights hidden  select effects
    //      displays hidden, where they are not those deselected
    {Choke,   1, PickUp::Own,   false, {},
        stems({Handle, Buhin, HandleT, Nend}),                              slots({2, 3, 4}), {show("NameQ")}},
    {Red,     1, PickUp::Own,   true,
        {clear(&Item::doesHaveChoke), clear(&Item::doesHaveChokeS), hide("ChokeI"), hide("ChokeS"),
         hide("WhiteSOne"), hide("NameQ"), show("NameQE"), show("RLeftB")},
        stems({Handle, Buhin, HandleT, Nend}),                              slots({2, 3, 4}),
        {hitBoxOn("ROne"), hitBoxOn("RTwo"), hitBoxOn("RThree"), hitBoxOn("RFour"),
         hitBoxOn("RFive"), hitBoxOn("RSix")}},
    {Handle,  2, PickUp::Own,   true,  {},
        stems({Choke, Red}),                                                slots({1}),       caseLockOff},
    {Buhin,   2, PickUp::Own,   true,  {show("StoneDown")},
        stems({Choke, Red, HandleT}),                                       slots({1, 3}),    caseLockOff},
    {HandleT, 3, PickUp::Own,   true,  {},
        stems({Choke, Red, Buhin, Head, Nend}),                             slots({1, 2, 4}), caseLockOff},
    {Head,    1, PickUp::Own,   true,
        {hide("RedI"), hide("RedS"), hide("WhiteSOne"), hide("RedDis"), clear(&Item::doesHaveRedS)},
        stems({Handle, HandleT, Nend}),                                     slots({3, 4}),    {},
        stems({HandleT, Nend})},
    {Hammer,  1, PickUp::ByUse, true,  {},
        stems({Nend}),                                                      slots({4}),       {}},
    {Nend,    4, PickUp::Own,   true,  {},
        stems({HandleT, Choke, Red, Hammer, Head}),                         slots({1, 3}),    caseLockOff},
    {Hand,    1, PickUp::ByUse, false, {},
        stems({}),                                                          slots({}),        {}},
    {Souti,   1, PickUp::Own,   true,  {},
        stems({En, Key, Hou, Hasa, Himo, Soul, Jya, HouH, Gaku, BuhinB, Zou, WZou}), slots({2, 3, 4, 5, 6}),
        {hide("EnQuiz")}},
    {En,      2, PickUp::Own,   true,  {},
        stems({Souti}),                                                     slots({1}),       {show("EnQuiz")}},
    {Key,     2, PickUp::Own,   true,  {clear(&Item::doesHaveEnS)},
        stems({Souti}),                                                     slots({1}),       {}},
    {Hou,     2, PickUp::Own,   false, {},
        stems({Souti, Hasa, Himo, Soul, Jya}),                              slots({1, 3, 4, 5, 6}), {}},
    {Hasa,    3, PickUp::ByUse, false, {},
        stems({Souti, Hou, Himo, Soul, Jya, HouH, Gaku, BuhinB, Zou, WZou, Hagasi, Megane}), slots({1, 2, 4, 5, 6}), {}},
    {Himo,    4, PickUp::Own,   false, {},
        stems({Souti, Hasa, Hou, Soul, Jya}),                               slots({1, 2, 3, 5, 6}), {}},
    {Soul,    6, PickUp::Own,   true,  {},
        stems({Souti, Hasa, Hou, Himo, Jya, HouH, Gaku, BuhinB, Hagasi, Megane, Zou, WZou, Nomi}), slots({1, 2, 3, 4, 5}), {}},
    {Jya,     5, PickUp::Own,   true,  {show("HukuwaD")},
        stems({Souti, Hasa, Hou, Himo, Soul, HouH, Gaku, BuhinB, Hagasi, Megane, Zou, WZou}), slots({1, 2, 3, 4, 6}), {}},
    {HouH,    2, PickUp::ByUse, true,  {},
        stems({Souti, Hasa, Soul, Jya}),                                    slots({1, 3, 5, 6}), {}},
    {Gaku,    2, PickUp::Own,   true,  {show("DoreQ"), hide("DoreQF")},
        stems({Souti, Hasa, Soul, Jya}),                                    slots({1, 3, 5, 6}), {}},
    {BuhinB,  2, PickUp::ByUse, true,  {},
        stems({Souti, Hasa, Soul, Jya}),                                    slots({1, 3, 5, 6}), {}},
    {Hagasi,  1, PickUp::Own,   true,  {show("HandDown")},
        stems({Hasa, Soul, Jya, Zou, WZou}),                                slots({2, 3, 4, 5, 6}), {hide("EnQuiz")}},
    {Megane,  1, PickUp::ByUse, true,  {},
        stems({Hasa, Soul, Jya, Zou, WZou}),                                slots({2, 3, 4, 5, 6}), {hide("EnQuiz")}},
    {Zou,     2, PickUp::Own,   false, {},
        stems({Souti, Hasa, Soul, Jya, Hagasi, Megane}),                    slots({1, 3, 5, 6}), {}},
    {WZou,    2, PickUp::ByUse, false, {},
        stems({Souti, Hasa, Soul, Jya, Hagasi, Megane}),                    slots({1, 3, 5, 6}), {}},
    {Nomi,    1, PickUp::Own,   true,  {hide("NLight"), show("BihyutuInD")},
        stems({Soul}),                                                      slots({6}),       {}},}};
// clang-format on

}  // namespace item_detail

using item_detail::kItems;

constexpr bool itemsFollowTheirStems() {
    for (std::size_t n = 0; n < kItems.size(); ++n)
        if (static_cast<std::size_t>(kItems[n].stem) != n) return false;
    return true;
}
static_assert(itemsFollowTheirStems(), "each item row stands at the index of its stem");

// The key of an item's own pick-up: the key that bears the name of its obtained flag, or
// kKeyCount when there is none.
constexpr std::size_t pickUpKey(Stem stem) {
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        if (kKeys[k].flag == kObtained[static_cast<std::size_t>(stem)]) return k;
    return kKeyCount;
}
constexpr bool everyOwnPickUpHasAKey() {
    for (const ItemRow& row : kItems)
        if (row.pickUp == PickUp::Own && pickUpKey(row.stem) == kKeyCount) return false;
    return true;
}
static_assert(everyOwnPickUpHasAKey(), "every pick-up records its milestone");

}  // namespace se
