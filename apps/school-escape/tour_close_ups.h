#pragma once
// Close-ups a viewpoint opens without moving the camera: the can lifted towards the player, the
// sign the stone hand holds up. The screenshot tour takes each after its viewpoint's picture and
// undoes it after; the lock sheets may name them beside the viewpoints.

namespace se {

struct CloseUp {
    const char* viewpoint;
    const char* open;  // the operation that shows it
    const char* shot;
    const char* close;  // the operation that puts it away
};

// clang-format off
inline constexpr CloseUp kCloseUps[] = {
    {"PushButtonCas",      "move.PushButtonSoda",      "Soda",         "move.PushButtonSoda"},
    {"PushButtonCas",      "move.PushButtonCola",      "Cola",         "move.PushButtonCola"},
    {"PushButtonCas",      "move.PushButtonMilk",      "Milk",         "move.PushButtonMilk"},
    {"PushButtonStepHand", "Item.PushButtonHandCam",   "StepHandSign", "Item.PushButtonJyankenOff"},
};
// clang-format on

}  // namespace se
