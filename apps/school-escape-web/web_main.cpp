// school-escape in a browser page: the content comes from the preloaded package, the saves from
// IndexedDB (read before main runs), and the page's frames play the game from here on.

#include <iostream>

#include "apps/school-escape/school_views.h"
#include "engine/device/web/web_device.h"
#include "game/behaviours.h"

int main() {
    using namespace se;
    static BehaviourTypes types;
    registerGameBehaviours(types);
    static std::optional<GameFiles> files =
        loadGameFiles("/content/school/school.jsonc", std::cerr);
    if (!files) {
        tellPlayer("The game's files cannot be read: reload the page.");
        return 2;
    }
    return startInPage(*files, types, schoolKeyTargets(*files->def));
}
