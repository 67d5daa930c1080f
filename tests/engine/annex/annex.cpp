/*
 * The behaviour's operations and the scenes that use them live together here: the constructor
 * registers operations by name, and the JSON at the end ties taps to them as "Annex." plus that
 * name. Picking up the key sets hasKey, tapDoor checks it and schedules the step Open, and open
 * spends the key and saves the milestone. On a later start, start reads that milestone and
 * rebuilds the same door state.
 */
#include "tests/engine/annex/annex.h"

namespace se::annex {

namespace {

// The camera's place in each room, looking down +z at the room's wall.
constexpr Vec3 kRoomCamera[] = {{0, 1, -5}, {20, 1, -5}};

}  // namespace

// The names given to op must match the onTap texts in annexFiles. The id of Open is kept in open_
// because tapDoor schedules the step by it.
Annex::Annex() {
    op("PickKey", [this] {
        key.hide();
        keySlot.show();
        hasKey = true;
        se.play();
    });
    op("TapDoor", [this] { tapDoor(); });
    op("GoHall", [this] { goTo(0); });
    op("GoStore", [this] { goTo(1); });
    open_ = step("Open", [this] { open(); });
}

void Annex::start() {
    // The milestone is all a later start needs: the door stays open, and the key that opened it
    // is spent.
    if (store().read(kMilestone)) {
        opened = true;
        key.hide();
        door.hide();
        doorOpen.show();
    }
    // The room is not saved, so play begins in the hall with or without the milestone.
    goTo(0);
}

// r indexes kRoomCamera unchecked, so it must be 0 or 1. Room 1 puts the camera at x = 20, where
// the scene places storeRoom; moving one means moving the other.
void Annex::goTo(int r) {
    room = r;
    cam.setLocalPosition(kRoomCamera[r]);
}

// The key is only checked here; open takes it away when the step runs half a second later.
void Annex::tapDoor() {
    if (!hasKey.get()) {
        log().info("the door is locked");
        return;
    }
    // The lock turns before the door swings.
    after(0.5, open_);
}

// The door state left here must match what start restores: opened true, door hidden, doorOpen
// shown. A change to one belongs in the other too.
void Annex::open() {
    hasKey = false;
    keySlot.hide();
    door.hide();
    doorOpen.show();
    opened = true;
    store().write(kMilestone, true);
    log().info("the door opens");
}

void registerAnnex(BehaviourTypes& types) {
    types.add<Annex>();
    types.add<AnnexTitle>();
}

const std::map<std::string, std::string>& annexFiles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are the root names handed to the loader.
    static const std::map<std::string, std::string> files = {
        {"annex.jsonc", R"({
  "scene": "Annex",
  "objects": [
    {"name": "cam", "camera": {"fov": 60}},
    {"name": "Game", "behaviours": [{"type": "Annex"}]},
    {"name": "hall", "position": [0, 0, 0], "children": [
      {"name": "key", "mesh": "box", "position": [0, 1, 0], "scale": [0.5, 0.5, 0.5],
       "collider": true, "label": "key", "onTap": "Annex.PickKey"}
    ]},
    {"name": "storeRoom", "position": [20, 0, 0], "children": [
      {"name": "door", "mesh": "box", "position": [0, 1, 0], "collider": true,
       "label": "door", "onTap": "Annex.TapDoor"},
      {"name": "doorOpen", "mesh": "box", "shown": false, "position": [0, 1, 0.5]}
    ]},
    {"name": "ui", "ui": {"kind": "canvas"}, "children": [
      {"name": "toStore", "ui": {"kind": "button", "rect": [780, 1700, 300, 200]},
       "onTap": "Annex.GoStore"},
      {"name": "toHall", "ui": {"kind": "button", "rect": [0, 1700, 300, 200]},
       "onTap": "Annex.GoHall"},
      {"name": "keySlot", "shown": false, "ui": {"kind": "image", "rect": [0, 0, 150, 150]}}
    ]}
  ],
  "sounds": {"se": {"frequency": 660}}
})"},
        {"title.jsonc", R"({
  "scene": "AnnexTitle",
  "objects": [
    {"name": "cam", "camera": {"fov": 60}},
    {"name": "Title", "behaviours": [{"type": "AnnexTitle"}]},
    {"name": "start", "ui": {"kind": "button", "rect": [340, 900, 400, 200]},
     "onTap": "AnnexTitle.Start"}
  ]
})"},
    };
    return files;
}

}  // namespace se::annex
