#include "game/inventory/chain_two.h"

namespace se {

namespace {

using namespace act;

// Stopping the water, with or without its sound.
#define SE_WATER_OFF \
    hide("WZouBox"), turn("JyaSet", {-90, 0, 0}), hide("WaterOn"), clear(&Item::doesHaveJyaA)

// clang-format off
constexpr Act kChainTwo[] = {
    // Called by the device and the keyboard padlock; they change the scene themselves.
    operation("SoutiBOn"),
        raise(&Item::doesHaveSoutiB), hintOff(), save(Key::SoutiB),
    operation("KenbanOn"),
        raise(&Item::doesHaveKenban), hintOff(), save(Key::Kenban),

    operation("PushButtonKeyOn"), when(&Item::doesHaveKeyS),
        hintOff(), hide("WhiteSTwo"), hide("KeyI"), hide("KeyS"), hide("KeyDis"),
        clear(&Item::doesHaveKeyS),
        show("KeyOn"), play("KeyRo", "KeyRA"), show("White"), show("RBack"), hide("RSouzi"),
        raise(&Item::doesHaveKeyOn), sound("se8"), save(Key::KeyOn),
    step("RDOp", 0.5),
        camera({-20.73f, 1.33f, -9.55f}, {0, -90, 0}), hitBoxOn("HouL"), hide("White"),
        hide("KeyHoleB"), play("RDoor", "RockerA"), sound("se9"),

    // The broom stays in the bar and stays selected; the scissors drop into the bar 2 s later.
    operation("PushButtonHouOn"), when(&Item::doesHaveHouS),
        hintOff(), show("HouOn"), show("White"), raise(&Item::doesHaveHouOn),
        sound("se13"), save(Key::HouOn),
    step("HoOn", 1),
        hide("HouOn"), hide("Thread"), play("HasaL", "HasamiOA"), sound("se14"),
    step("HaG", 1),
        show("HasaI"), hide("HasaL"), show("HasaDis"), raise(&Item::doesHaveHasa), hide("White"),
        sound("se"), save(Key::Hasa),

    // The scissors have two jobs and stay selected after each.
    operation("PushButtonHasaHimoOn"), when(&Item::doesHaveHasaS),
        hintOff(), hitBoxOn("SoulL"), raise(&Item::doesHaveHasaHimo), show("HimoL"),
        hide("HimoW"), play("RouDoor", "OriA"), sound("se12"), save(Key::HasaHimo),

    operation("PushButtonHasaHukuOn"), when(&Item::doesHaveHasaS),
        raise(&Item::doesHaveHasaHuku), hintOff(), show("BlackOn"), save(Key::HasaHuku),
    step("HHu", 1.1),
        hide("Huku"), show("HukuY"), sound("se10"),
    step("HYa", 1.9),
        hide("BlackOn"),

    operation("PushButtonHasamiOwa"), when(&Item::doesHaveHasaHimo), when(&Item::doesHaveHasaHuku),
        hide("HasaI"), hide("HasaS"), hide("WhiteSThree"), hide("HasaDis"),
        clear(&Item::doesHaveHasaS),

    // The doll gives up the faucet handle only once.
    operation("PushButtonKarakuri"), unless(&Item::doesHaveJya),
        camera({-12, 3.3f, -18.143f}, {16.13f, -90, 0}), show("White"),
        hide("HukuwaD"), hide("HukuwaB"), hitBoxOff("KaraOn"),
    step("MAn", 0.5),
        play("Mouth", "MouthA"), hitBoxOn("JyaL"), hide("White"), sound("se11"),

    operation("PushButtonJyaSet"), when(&Item::doesHaveJyaS),
        hintOff(), show("JyaSet"), clear(&Item::doesHaveJyaS),
        hide("JyaI"), hide("JyaS"), hide("JyaDis"), hide("WhiteSFive"),
        raise(&Item::doesHaveJyaOn), sound("se35"), save(Key::JyaOn),

    // The running water is never saved: after a continue the faucet is off.
    inlined("water on"),
        show("WZouBox"), show("White"), play("JyaSet", "JyaA"), sound("se5"),
    step("WOn", 0.5),
        raise(&Item::doesHaveJyaA), hide("White"), show("WaterOn"),
    operation("PushButtonJyaOff"),
        SE_WATER_OFF, sound("se5"),
    operation("PushButtonJyaOffS"),
        SE_WATER_OFF,

    // With the string selected a tap on the broom's close-up ties it on instead.
    operation("PushButtonHouKaku"), unless(&Item::doesHaveHimoS),
        hide("HouZ"), show("HouK"),
    operation("PushButtonHouModo"), unless(&Item::doesHaveHimoS),
        show("HouZ"), hide("HouK"),

    operation("PushButtonHouHSet"), when(&Item::doesHaveHimoS),
        clear(&Item::doesHaveHouS), clear(&Item::doesHaveHimoS), hintOff(),
        hide("WhiteSFour"), hide("HimoI"), hide("HimoS"), hide("HimoDis"),
        hide("WhiteSTwo"), hide("HouI"), hide("HouS"), hide("HouDis"),
        show("HouHI"), show("HouHDis"), raise(&Item::doesHaveHouH), save(Key::HouH),
        sound("se"),

    // Pulling the branch down is remembered only in memory; the sheet music's pick-up is saved.
    operation("PushButtonHouHOn"), when(&Item::doesHaveHouHS),
        clear(&Item::doesHaveHouHS), raise(&Item::doesHaveHouHOn), hintOff(),
        hide("WhiteSTwo"), hide("HouHI"), hide("HouHS"), hide("HouHDis"),
        show("HouHOn"), show("White"),
    step("TBl", 1),
        show("BlackOn"),
    step("TrCh", 1.1),
        hide("HouHUp"), show("HouHDown"), sound("se15"),
    step("TrSe", 1.9),
        hide("BlackOn"), hide("White"),

    // Taking the part uses up the sheet music and puts the piano lock back to inert.
    operation("PushButtonBuhinBGet"), unless(&Item::doesHaveBuhinB),
        hintOff(), camera({23.203f, 14.718f, -9.165f}, {64, -119.88f, 0}),
        hide("GakuI"), hide("GakuS"), hide("WhiteSTwo"), clear(&Item::doesHaveGakuS),
        show("DoreQF"), hide("DoreQ"), show("PianoD"),
        show("BuhinBI"), hide("BuhinBL"), show("BuhinBDis"), raise(&Item::doesHaveBuhinB),
        save(Key::BuhinB), sound("se"),

    // Unlike the staff-room door, this door can be opened the moment the part is seated.
    operation("PushButtonBuhinBOn"), when(&Item::doesHaveBuhinBS),
        clear(&Item::doesHaveBuhinBS), hintOff(),
        hide("WhiteSTwo"), hide("BuhinBI"), hide("BuhinBS"), hide("BuhinBDis"), show("BuhinBOn"),
        raise(&Item::doesHaveBuhinBOn), sound("se16"), save(Key::BuhinBOn),

    operation("PushButtonBDoorOp"), when(&Item::doesHaveBuhinBOn),
        play("BLock", "BLockA"), hide("BLockBox"), show("BDoorBox"), show("BijyutuBox"),
        show("White"), hide("BijyutuRD"),
    step("BDMae", 1),
        camera({-1.94f, 15.39f, -27.88f}, {0, -61.7f, 0}),
    step("BDOp", 0.5),
        play("BDoor", "BDoorA"), hide("White"), show("OngakuFD"), sound("se17"),
};
// clang-format on
static_assert(wellFormed(kChainTwo));

#undef SE_WATER_OFF

}  // namespace

ChainTwo::ChainTwo(Item& item) : ItemPart(item) {
    acts_.add(kChainTwo);
    waterOn_ = &acts_.chain("water on");
    waterOff_ = &acts_.chain("PushButtonJyaOff");
    item.operation("PushButtonJyaA", [this] { PushButtonJyaA(); });
}

void ChainTwo::PushButtonJyaA() {
    acts_.start(item.doesHaveJyaA ? *waterOff_ : *waterOn_);
}

std::span<const Act> ChainTwo::script() {
    return kChainTwo;
}

}  // namespace se
