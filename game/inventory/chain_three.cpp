#include "game/inventory/chain_three.h"

namespace se {

namespace {

using namespace act;

// clang-format off
constexpr Act kChainThree[] = {
    // The wet rag's key is written at once; the rag itself turns wet a second later.
    operation("PushButtonZouOn"), when(&Item::doesHaveZouS),
        clear(&Item::doesHaveZouS), hintOff(),
        hide("ZouI"), hide("ZouS"), hide("ZouDis"), hide("WhiteSTwo"), show("ZouSet"), show("White"),
        save(Key::WZou),
    step("WZGet", 1),
        hide("White"), show("WZouI"), show("WZouDis"), hide("ZouSet"), raise(&Item::doesHaveWZou),
        sound("se"),

    // Called by the device: with the red ghost gone the finger-ring lock becomes live.
    operation("SoutiROn"),
        hintOff(), show("HandQ"), hide("HandQF"),
        show("RingR"), show("RingC"), show("RingL"), hide("RingRF"), hide("RingCF"), hide("RingLF"),
        raise(&Item::doesHaveSoutiR), save(Key::SoutiR),

    // The glue dissolves behind a blackout; nothing of it is saved.
    inlined("dissolve the glue"),
        show("BlackOn"),
    step("MOf", 1.1),
        hide("HagasiI"), hide("HagasiS"), hide("WhiteSOne"), clear(&Item::doesHaveHagasiS),
        raise(&Item::doesHaveHagasiOn),
    step("MOn", 1.9),
        hide("BlackOn"),
    inlined("take the glasses"), unless(&Item::doesHaveMegane),
        hintOff(), show("MeganeI"), hide("MeganeL"), show("MeganeDis"), raise(&Item::doesHaveMegane),
        sound("se"), save(Key::Megane),
    inlined("glasses stuck"), unless(&Item::doesHaveMegane),
        show("Settyaku"),
    step("SetyaF", 1),
        hide("Settyaku"),

    // Once wiped clean, the mannequin walks off to its new place.
    operation("PushButtonWZouOn"), when(&Item::doesHaveWZouS),
        hintOff(), show("White"), show("BlackOn"), hide("BInD"), raise(&Item::doesHaveWZouOn),
        show("SceneLines"), show("LineWiped"), save(Key::WZouOn),
    step("Huki", 1.1),
        clear(&Item::doesHaveWZouS), hide("WZouI"), hide("WZouS"), hide("WhiteSTwo"),
        face("Manekin", "_material"), sound("se19"),
    step("HukiOn", 1.9),
        hide("BlackOn"),
    step("CKae", 1),
        camera({-9.44f, 13.68f, -8.15f}, {-14.7f, -90, 0}), place("MWalk", {-25.931f, 12.454f, -8.445f}),
        show("DogS"), show("FrogS"),
    step("MMo", 1),
        play("MWalk", "MWalkA"), animatorOn("ManeA"), hide("LineWiped"), show("LineWalksOff"),
        sound("se20"),
    step("MBla", 5),
        show("BlackOn"),
    step("MKae", 1.1),
        camera({-18.71f, 17.45f, -10.22f}, {22.28f, -59.7f, 0}),
        place("FrogS", {-21.52f, 14.548f, -8.415f}), scale("FrogS", {0.68f, 0.68f, 0.68f}),
        hide("SmileF"), show("CryF"), show("ManeT"), hide("DogS"), hide("MWalk"),
        show("ManeTBox"), hide("ManeBox"), show("NouBox"), show("BInD"),
    step("MOnS", 1.9),
        hide("BlackOn"), hide("White"), hide("SceneLines"), hide("LineWalksOff"),

    // The glasses make the Noh mask fall and break, which frees the chisel.
    operation("PushButtonMeganeOn"), when(&Item::doesHaveMeganeS),
        clear(&Item::doesHaveMeganeS), hintOff(),
        hide("WhiteSOne"), hide("MeganeI"), hide("MeganeS"), hide("MeganeDis"),
        show("MeganeOn"), show("White"), hide("BihyutuInD"), sound("se30"),
    step("NOti", 1),
        play("NoumenM", "NouO"), sound("se31"),
    step("Ware", 1.5),
        camera({-25.954f, 14.851f, -7.084f}, {90, -90, 0}), show("NLight"), hide("NoumenS"),
        show("Nouoti"), hide("White"), sound("se32"),

    // The log is carved at once as far as the hints are concerned; the wrestler shows later.
    operation("PushButtonNomiOn"), when(&Item::doesHaveNomiS),
        hintOff(), raise(&Item::doesHaveNomiOn), show("WhiteOn"), sound("se7"), save(Key::NomiOn),
    step("SCh", 1.1),
        clear(&Item::doesHaveNomiS), hide("NomiI"), hide("NomiS"), hide("WhiteSOne"), hide("NomiDis"),
        hide("WoodF"), show("SumoF"), hitBoxOn("SumoF"),
    step("SSuS", 1.9),
        hide("WhiteOn"),

    // The soul in the wrestler starts the ending.
    operation("PushButtonSoulOn"), when(&Item::doesHaveSoulS),
        hide("Nouoti"), hide("ManeT"), hide("FrogS"), show("ManeE"),
        hide("SoulI"), hide("SoulS"), hide("WhiteSSix"), hide("SoulDis"), show("White"),
        after("EIti", 1),
};
// clang-format on
static_assert(wellFormed(kChainThree));

}  // namespace

ChainThree::ChainThree(Item& item) : ItemPart(item) {
    acts_.add(kChainThree);
    dissolve_ = &acts_.chain("dissolve the glue");
    takeGlasses_ = &acts_.chain("take the glasses");
    stuck_ = &acts_.chain("glasses stuck");
    item.operation("PushButtonHagasiMega", [this] { PushButtonHagasiMega(); });
}

void ChainThree::PushButtonHagasiMega() {
    // The first case that holds applies; once the glasses are taken, later taps do nothing.
    if (item.doesHaveHagasiS)
        acts_.start(*dissolve_);
    else if (item.doesHaveHagasiOn)
        acts_.start(*takeGlasses_);
    else
        acts_.start(*stuck_);
}

std::span<const Act> ChainThree::script() {
    return kChainThree;
}

}  // namespace se
