#pragma once
// Shared tables of the game manager: its progress flags and item stems.
// Each list is written once here and expanded where the game manager needs it.

// The 25 item stems, in the order of the item table; each has a selection flag `doesHave<stem>S`.
#define SE_ITEM_STEMS(X) \
    X(Choke)             \
    X(Red)               \
    X(Handle)            \
    X(Buhin)             \
    X(HandleT)           \
    X(Head)              \
    X(Hammer)            \
    X(Nend)              \
    X(Hand)              \
    X(Souti)             \
    X(En)                \
    X(Key)               \
    X(Hou)               \
    X(Hasa)              \
    X(Himo)              \
    X(Soul)              \
    X(Jya)               \
    X(HouH)              \
    X(Gaku)              \
    X(BuhinB)            \
    X(Hagasi)            \
    X(Megane)            \
    X(Zou)               \
    X(WZou)              \
    X(Nomi)

// The 48 progress flags `doesHave<X>`: one for each item stem (the item has been obtained; the
// clay hand's flag included) and one for each milestone that is not an item.
#define SE_PROGRESS_FLAGS(X) \
    SE_ITEM_STEMS(X)         \
    X(Start)                 \
    X(HandleOn)              \
    X(BuhinOn)               \
    X(HammerOn)              \
    X(Nankin)                \
    X(NendOn)                \
    X(HandOn)                \
    X(HandCam)               \
    X(Gu)                    \
    X(SoutiB)                \
    X(Kenban)                \
    X(KeyOn)                 \
    X(HouOn)                 \
    X(HasaHimo)              \
    X(HouHOn)                \
    X(BuhinBOn)              \
    X(SoutiR)                \
    X(HasaHuku)              \
    X(JyaOn)                 \
    X(JyaA)                  \
    X(HagasiOn)              \
    X(WZouOn)                \
    X(NomiOn)
