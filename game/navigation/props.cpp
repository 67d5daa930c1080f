#include "game/navigation/props.h"

#include "game/navigation/viewpoint_table.h"

namespace se {

namespace {

struct Bottle {
    const char* operation;
    const char* bottle;
    Value<int> move::*counter;  // 1 while this bottle is lifted
    CameraPose rest;
};
// clang-format off
constexpr Bottle kBottles[] = {
    {"PushButtonSoda", "Soda", &move::so, {{-4.24f, 1.752f, -46.737f},  {-90, 0, 0}}},
    {"PushButtonCola", "Cola", &move::co, {{-4.73f, 1.752f, -46.737f},  {-90, 0, 0}}},
    {"PushButtonMilk", "Milk", &move::mi, {{-5.229f, 1.752f, -46.737f}, {-90, 0, 0}}},
};
// clang-format on

// The point just in front of the camera of the bottles' view, the same for all three bottles.
constexpr CameraPose kLifted{{-4.744f, 3.259f, -44.279f}, {-35.6f, 0, 0}};

// One press on the painting: from its step `kai` to the next, with what shows and hides.
struct PaintingStep {
    int kaiBefore;
    Names shown;
    Names hidden;
    int kaiAfter;
};
// clang-format off
constexpr PaintingStep kPainting[] = {
    {0, {},                 {"NakaY"}, 1},
    {1, {},                 {"KoyuY"}, 2},
    {2, {"NakaY", "KoyuY"}, {},        0},
};
// clang-format on

struct StallDoor {
    const char* operation;
    const char* door;
};
constexpr StallDoor kStallDoors[] = {
    {"PushButtonToiletDRRotate", "TR"},
    {"PushButtonToiletDCRotate", "TC"},
    {"PushButtonToiletDLRotate", "TL"},
};
constexpr Vec3 kDoorOpen{0, 90, 0};
constexpr Vec3 kDoorShut{0, 0, 0};

// A drawer's hit box hides once it is pressed, and the drawer slides open by its clip.
struct Drawer {
    const char* operation;
    const char* hitBox;
    ClipField Props::*clip;
    ObjField move::*drawer;  // the drawer the clip slides
};
// clang-format off
constexpr Drawer kDrawers[] = {
    {"PushButtonDTanceOpen", "DTanceBox", &Props::DTanceA, &move::DTance},
    {"PushButtonUTanceOpen", "UTanBox",   &Props::UpTanA,  &move::UTAni},
};
// clang-format on

}  // namespace

Props::Props(move& owner) : MovePart(owner) {
    FieldPool& fields = mv.tableFields;
    for (std::size_t b = 0; b < std::size(kBottles); ++b) {
        bottles_[b] = &fields.object(kBottles[b].bottle);
        mv.operation(kBottles[b].operation, [this, b] { press(b); });
    }
    for (std::size_t p = 0; p < std::size(kPainting); ++p) {
        for (const char* name : kPainting[p].shown)
            painting_[p].shown.push_back(&fields.object(name));
        for (const char* name : kPainting[p].hidden)
            painting_[p].hidden.push_back(&fields.object(name));
    }
    mv.operation("PushButtonKaigaChan", [this] { PushButtonKaigaChan(); });
    for (std::size_t d = 0; d < std::size(kDrawers); ++d) {
        drawerBoxes_[d] = &fields.object(kDrawers[d].hitBox);
        mv.operation(kDrawers[d].operation, [this, d] { open(d); });
    }
    for (std::size_t s = 0; s < std::size(kStallDoors); ++s) {
        doors_[s] = &fields.object(kStallDoors[s].door);
        mv.operation(kStallDoors[s].operation, [this, s] { swingOpen(s); });
    }
    handAni_ = &fields.object("HandAni");
    toiletHandBox_ = &fields.object("ToiletHandBox");
}

void Props::press(std::size_t index) {
    const Bottle& pressed = kBottles[index];
    const int lifted = mv.*pressed.counter;
    if (lifted == 1) return bottlesAtRest();
    if (lifted != 0) return;  // only a broken counter could hold anything else
    // Lifting one bottle puts whichever was lifted back on its rest pose.
    for (std::size_t b = 0; b < std::size(kBottles); ++b) {
        bottles_[b]->setPose(b == index ? kLifted : kBottles[b].rest);
        mv.*kBottles[b].counter = b == index ? 1 : 0;
    }
}

void Props::bottlesAtRest() {
    for (std::size_t b = 0; b < std::size(kBottles); ++b) {
        bottles_[b]->setPose(kBottles[b].rest);
        mv.*kBottles[b].counter = 0;
    }
}

void Props::PushButtonKaigaChan() {
    for (std::size_t p = 0; p < std::size(kPainting); ++p) {
        if (kPainting[p].kaiBefore != mv.kai) continue;
        for (const SceneObject* o : painting_[p].shown) o->show();
        for (const SceneObject* o : painting_[p].hidden) o->hide();
        mv.kai = kPainting[p].kaiAfter;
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
    drawerBoxes_[index]->hide();
    (mv.*d.drawer).play(this->*d.clip);
}

void Props::closeLowerDrawer() {
    mv.DTance.play(DTanceCA);
}

void Props::startHandAnimator() {
    handAni_->setAnimatorEnabled(true);
}

void Props::swingOpen(std::size_t door) {
    doors_[door]->setEuler(kDoorOpen);
    toiletHandBox_->show();
    se1.play();
}

void Props::closeStallDoors() {
    for (const SceneObject* door : doors_) door->setEuler(kDoorShut);
}

}  // namespace se
