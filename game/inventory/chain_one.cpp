#include "game/inventory/chain_one.h"

namespace se {

namespace {

using namespace act;

// Both halves of the hammer can be the selected one; either way the same hammer comes out.
#define SE_HAMMER_MADE                                                                         \
    hintOff(), show("HammerI"), show("HammerDis"), raise(&Item::doesHaveHammer),               \
        hide("WhiteSOne"), hide("WhiteSThree"), hide("HeadI"), hide("HeadS"), hide("HeadDis"), \
        hide("HandleTI"), hide("HandleTS"), hide("HandleTDis"), clear(&Item::doesHaveHeadS),   \
        clear(&Item::doesHaveHandleTS), sound("se"), save(Key::Hammer)

// clang-format off
constexpr Act kChainOne[] = {
    operation("PushButtonChokeBox"),
        show("ChokeB"), play("ChokeBox", "ChokeA"), sound("se4"),
    step("CBox", 0.8),
        hitBoxOff("ChokeBox"),

    // The key is written at once, but the crank only turns once the handle has settled.
    operation("PushButtonHandleOn"), when(&Item::doesHaveHandleS),
        hintOff(), show("HandleSet"),
        hide("HandleI"), hide("HandleS"), hide("WhiteSTwo"), hide("HandleDis"),
        clear(&Item::doesHaveHandleS), save(Key::HandleOn),
    step("HOn", 0.5),
        raise(&Item::doesHaveHandleOn),

    operation("PushButtonHandleR"), when(&Item::doesHaveHandleOn),
        play("HandleR", "HandleRA"), show("BuhinL"), show("White"), hide("StoneDown"),
        hitBoxOff("Handle"), show("SceneLines"), show("LineCrank"), sound("se28"),
    step("SDOp", 6.5),
        camera({2.88f, -0.45f, -8.75f}, {0, 0, 0}), play("StoneD", "StoneDA"), sound("se29"),
    step("BuhiOp", 3),
        hitBoxOn("HandleB"), hide("White"), hide("SceneLines"), hide("LineCrank"),

    // The part is seated at once but the door takes it only after a moment; its key waits for
    // the door itself to open.
    operation("PushButtonBuhinOn"), when(&Item::doesHaveBuhinS),
        show("BuhinOn"), hide("BuhinI"), hide("BuhinS"), hide("WhiteSTwo"), hide("BuhinDis"),
        clear(&Item::doesHaveBuhinS), sound("se16"),
    step("BuOn", 0.5),
        raise(&Item::doesHaveBuhinOn),

    // Opening the staff-room door makes the dial padlock inside live.
    operation("PushButtonLeftDoorOp"), when(&Item::doesHaveBuhinOn),
        hintOff(), play("LockL", "LockLA"), show("White"),
        hide("LeftDoorB"), hide("LeftDoorD"), show("Number"), hide("NumberF"),
        save(Key::BuhinOn),
    step("LBack", 1.5),
        camera({1.03f, 2.98f, -27.98f}, {0, 63.32f, 0}), show("LeftDoorOpB"), hide("White"),
        show("Right"), show("Left"), show("LeftDC"), play("LeftDoor", "SyoDoorA"),
        sound("se17"),

    operation("PushButtonKanaOp"),
        play("CaseOp", "CaseA"), hitBoxOff("CaseOp"),

    operation("PushButtonHeadOn"), when(&Item::doesHaveHeadS),
        SE_HAMMER_MADE,
    operation("PushButtonHandleTOn"), when(&Item::doesHaveHandleTS),
        SE_HAMMER_MADE,

    // The hammer's close-up stays as it is: only the bar lets go of the hammer.
    operation("PushButtonHammerOn"), when(&Item::doesHaveHammerS),
        raise(&Item::doesHaveHammerOn), hintOff(),
        hitBoxOn("HandGata"), hide("HammerI"), hide("HammerS"), hide("WhiteSOne"),
        clear(&Item::doesHaveHammerS), hide("GakuG"), show("Hahen"), hitBoxOn("HandN"),
        sound("se6"), save(Key::HammerOn),
    step("HahOf", 2.5),
        hide("Hahen"),

    // Called by the dial padlock: the can lock behind it becomes live.
    operation("NankinOn"),
        hintOff(), show("KanQ"), hide("KanQF"), raise(&Item::doesHaveNankin), save(Key::Nankin),

    // The clay's key stands for the clay hand, which comes out of the mould 2.5 s later.
    operation("PushButtonNendOn"), when(&Item::doesHaveNendS),
        clear(&Item::doesHaveNendS), raise(&Item::doesHaveNendOn), hintOff(),
        hide("NendI"), hide("NendS"), hide("WhiteSFour"), hide("NendDis"),
        show("ClayOn"), show("BlackOn"), save(Key::NendOn),
    step("BNen", 1.1),
    step("BGet", 1.4),
        hide("ClayOn"), hide("BlackOn"), show("HandI"), show("HandDis"), raise(&Item::doesHaveHand),
        sound("se"),
};
// clang-format on
static_assert(wellFormed(kChainOne));

#undef SE_HAMMER_MADE

}  // namespace

ChainOne::ChainOne(Item& item) : ItemPart(item) {
    acts_.add(kChainOne);
}

std::span<const Act> ChainOne::script() {
    return kChainOne;
}

}  // namespace se
