#pragma once
// What the text front-end says about the screen: where the player stands, what can be read, what
// lies in the inventory, and what changed since the last look. It reads the same views of the
// runtime the renderer draws from, so the terminal and the window always tell the same story.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"

namespace se {

// An item of the inventory bar: its icon in the bar and the flag that marks it selected.
struct InventoryEntry {
    std::string icon;      // "<stem>I"
    std::string selected;  // "doesHave<stem>S", a flag of `owner`
};

struct InventoryTable {
    std::string owner = "Item";
    std::vector<InventoryEntry> items;
};

// What stands on the screen at one moment, as words.
struct ScreenWords {
    struct Entry {
        std::string words;
        bool reads = false;  // dialogue, hints and other texts to read out, not things to see
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Entry> shown;  // by object id
    // What the drawings in view show, for the player who cannot see them: "Name: description",
    // by object id, only while the drawing is large enough on screen to be read.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> described;
    std::map<std::string, std::string> banners;  // ad unit -> where it stands
};

ScreenWords screenWords(const Runtime& rt, const SimulatedAds* ads);

// The lines that tell what changed from `before` to `after`: "Appeared: ...", "Gone: ...",
// each text that is new or changed as "Reads: ...", and each drawing that came into view as
// "Name: what it shows".
std::vector<std::string> changes(const ScreenWords& before, const ScreenWords& after);

// True when objects that were on screen no longer exist: the scene was built anew (back to the
// title).
bool sceneRebuilt(const Runtime& rt, const ScreenWords& before);

// The words written on a thing's surface now (its material's words: a name chalked in a slot, a
// digit on a lamp), "blank" for a surface of blank lines only, empty for one with no words.
std::string writtenOn(const Runtime& rt, ObjectId id);
// `label` followed by what is written on the thing: `Name 1 (reads "Rika")`, `Name 2 (blank)`.
std::string withWriting(const Runtime& rt, ObjectId id, const std::string& label);

// Where the player stands: a full-screen panel that covers everything, or the named things the
// camera sees (on the screen and not behind a wall or another solid surface), nearest first.
std::string whereLine(const Runtime& rt);

// Every text on screen, as "Reads:" lines, then what the drawings in view show (for a full
// look).
std::vector<std::string> readingLines(const ScreenWords& words);

// "Inventory: clay (selected), key" or "Inventory: empty".
std::string inventoryLine(const Runtime& rt, const InventoryTable& table);

}  // namespace se
