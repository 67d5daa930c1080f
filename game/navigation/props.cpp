#include "game/navigation/props.h"

namespace se {

using enum ViewObj;

namespace {

struct Bottle {
    const char* operation;
    ViewObj bottle;
    Value<int> move::*counter;  // 1 while this bottle is lifted
    CameraPose rest;
};
// clang-format off
constexpr Bottle kBottles[] = {
    {"PushButtonSoda", Soda, &move::so, {{-4.24f, 1.752f, -46.737f},  {-90, 0, 0}}},
    {"PushButtonCola", Cola, &move::co, {{-4.73f, 1.752f, -46.737f},  {-90, 0, 0}}},
    {"PushButtonMilk", Milk, &move::mi, {{-5.229f, 1.752f, -46.737f}, {-90, 0, 0}}},
};
// clang-format on

// The point just in front of the camera of the bottles' view, the same for all three bottles.
constexpr CameraPose kLifted{{-4.744f, 3.259f, -44.279f}, {-35.6f, 0, 0}};

// One press on the painting: from its step `kai` to the next, with what shows and hides.
struct PaintingStep {
    int kaiBefore;
    ObjSet shown;
    ObjSet hidden;
    int kaiAfter;
};
// clang-format off
constexpr PaintingStep kPainting[] = {
    {0, {},             {NakaY}, 1},
    {1, {},             {KoyuY}, 2},
    {2, {NakaY, KoyuY}, {},      0},
};
// clang-format on

struct StallDoor {
    const char* operation;
    ViewObj door;
};
constexpr StallDoor kStallDoors[] = {
    {"PushButtonToiletDRRotate", TR},
    {"PushButtonToiletDCRotate", TC},
    {"PushButtonToiletDLRotate", TL},
};
constexpr Vec3 kDoorOpen{0, 90, 0};
constexpr Vec3 kDoorShut{0, 0, 0};

// A drawer's hit box hides once it is pressed, and the drawer slides open by its clip.
struct Drawer {
    const char* operation;
    ViewObj hitBox;
    ClipField Props::*clip;
    Anim move::*anim;
};
// clang-format off
constexpr Drawer kDrawers[] = {
    {"PushButtonDTanceOpen", DTanceBox, &Props::DTanceA, &move::animD},
    {"PushButtonUTanceOpen", UTanBox,   &Props::UpTanA,  &move::animU},
};
// clang-format on

}  // namespace

Props::Props(move& owner) : MovePart(owner) {
    for (std::size_t b = 0; b < std::size(kBottles); ++b)
        mv.operation(kBottles[b].operation, [this, b] { press(b); });
    mv.operation("PushButtonKaigaChan", [this] { PushButtonKaigaChan(); });
    for (std::size_t d = 0; d < std::size(kDrawers); ++d)
        mv.operation(kDrawers[d].operation, [this, d] { open(d); });
    for (const StallDoor& s : kStallDoors)
        mv.operation(s.operation, [this, &s] { swingOpen(s.door); });
}

void Props::press(std::size_t index) {
    const Bottle& pressed = kBottles[index];
    const int lifted = mv.*pressed.counter;
    if (lifted == 1) return bottlesAtRest();
    if (lifted != 0) return;  // only a broken counter could hold anything else
    // Lifting one bottle puts whichever was lifted back on its rest pose.
    for (const Bottle& b : kBottles) mv.object(b.bottle).setPose(&b == &pressed ? kLifted : b.rest);
    for (const Bottle& b : kBottles) mv.*b.counter = &b == &pressed ? 1 : 0;
}

void Props::bottlesAtRest() {
    for (const Bottle& b : kBottles) mv.object(b.bottle).setPose(b.rest);
    for (const Bottle& b : kBottles) mv.*b.counter = 0;
}

void Props::PushButtonKaigaChan() {
    for (const PaintingStep& s : kPainting) {
        if (s.kaiBefore != mv.kai) continue;
        s.shown.forEach([this](ViewObj o) { mv.object(o).show(); });
        s.hidden.forEach([this](ViewObj o) { mv.object(o).hide(); });
        mv.kai = s.kaiAfter;
        se2.play();
        return;
    }
    // Any other step is left alone, silently.
}

void Props::resetPaintingStep() {
    mv.kai = 0;
}

void Props::open(std::size_t index) {
    const Drawer& d = kDrawers[index];
    mv.object(d.hitBox).hide();
    (mv.*d.anim).play(this->*d.clip);
}

void Props::closeLowerDrawer() {
    mv.animD.play(DTanceCA);
}

void Props::startHandAnimator() {
    mv.HandAni.setAnimatorEnabled(true);
}

void Props::swingOpen(ViewObj door) {
    mv.object(door).setEuler(kDoorOpen);
    mv.ToiletHandBox.show();
    se1.play();
}

void Props::closeStallDoors() {
    for (const StallDoor& s : kStallDoors) mv.object(s.door).setEuler(kDoorShut);
}

}  // namespace se
