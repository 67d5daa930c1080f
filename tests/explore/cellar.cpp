#include "tests/explore/cellar.h"

namespace se::test {

Cellar::Cellar() {
    handOver_ = step("HandOver", [this] {
        holding = true;
        store().write("keyInBag", true);
    });
    op("NewGame", [this] {
        store().write("started", true);
        enterRoom();
    });
    op("Continue", [this] {
        enterRoom();
        if (store().read("keyTaken")) {
            KeyBox.hide();
            holding = (continueForgetsKey ? store().read("keyInBag") : true) &&
                      !store().read("keyDrained");
        }
        if (store().read("doorOpen")) {
            doorOpen = true;
            holding = false;
            Exit.show();
        }
    });
    // The shelf is a close-up: only the viewpoint changes.
    op("LookAtShelf", [this] {
        Room.hide();
        Shelf.show();
    });
    op("LeaveShelf", [this] {
        Shelf.hide();
        Room.show();
    });
    op("TakeKey", [this] {
        click.play();
        KeyBox.hide();
        store().write("keyTaken", true);
        after(2.0, handOver_);
    });
    op("OpenDoor", [this] {
        // Without the key the door stays shut, and says nothing.
        if (!holding) return;
        holding = false;
        doorOpen = true;
        store().write("doorOpen", true);
        Exit.show();
    });
    op("Drain", [this] {
        click.play();
        if (!holding || !drainTakesKey) return;
        holding = false;
        store().write("keyDrained", true);
    });
    // The crate by the door slides along the wall and back, tap after tap, and stays where the
    // last tap left it (no view puts it back); the coin in it moves with it until it is taken.
    op("SlideCrate", [this] {
        const SceneObject crate = find("Crate");
        crate.setLocalPosition({crate.localPosition().x == 0 ? 0.5f : 0.0f, 0, 0});
    });
    op("TakeCoin", [this] {
        click.play();
        find("Coin").hide();
    });
    op("Leave", [this] {
        click.play();
        End.show();
    });
}

void Cellar::start() {
    // The title offers to continue only a game that was started.
    if (!store().read("started")) Conti.hide();
}

void Cellar::enterRoom() {
    Title.hide();
    Room.show();
}

}  // namespace se::test
