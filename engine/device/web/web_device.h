#pragma once
// The game in a browser page: the frame loop on requestAnimationFrame (drawing only when the
// picture changed), touch, mouse and keys from html5.h through the device pixel ratio and the
// letterbox into the same taps the desktop makes, the WebGL 2 context (lost and restored), the
// page hidden or closed as the app's pause, and the IndexedDB store. See docs/web.md.

#include <functional>
#include <string>

#include "engine/device/web/game_files.h"
#include "engine/script/store_opener.h"
#include "engine/window/pointer_input.h"
#include "platform/behaviour_types.h"

namespace se {

// One line for the player, shown over the game for a few seconds (and in the console).
void tellPlayer(const std::string& line);

// The store on the page's IndexedDB (indexeddb_glue.cpp).
StoreOpener indexedDbStoreOpener(std::function<void(const std::string&)> tellPlayer);

// Starts the game in the page's canvas and returns at once; the page's frames run it from then
// on. `files` and `types` must live as long as the page. 2 when WebGL 2 cannot start.
int startInPage(const GameFiles& files, const BehaviourTypes& types, KeyTargets keys);

}  // namespace se
