/*
 * Builds the scene as one JSON text by joining fixed pieces with pieces that depend on the
 * arguments. The two dead-end flags become values of the Cellar behaviour, and the buttons name
 * that behaviour's ops in their onTap, so names here and in the class have to change together. The
 * optional objects follow End, the last fixed one, and each optional piece brings its own leading
 * comma, which keeps the array valid whichever pieces are left out.
 */
#pragma once
// The cellar's content, with its planted dead ends switched on or off, and with or without a
// language choice on the wall (a reading setting, which the walk leaves out), and with or without
// a sliding crate with a coin in it (and, with `Crate::CoinAndLamp`, a lamp in it as well).

#include <string>

namespace se::test {

// Each value adds to the one before: the lamp is written into the crate's list of children, after
// the coin, so it cannot exist without the crate.
enum class Crate { None, Coin, CoinAndLamp };

// KeyBox has the same rect as ShelfHit, so two taps on one spot open the shelf and then take the
// key; the two views are not shown together. Attic would also lead to the end, but it starts
// hidden and no Cellar op shows it.
inline std::string cellarScene(bool drainTakesKey, bool continueForgetsKey,
                               bool readingSettings = true, Crate crate = Crate::None) {
    // JSON wants the words true and false, whereas std::to_string would turn a bool into 1 or 0.
    const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    // The crate is opened by one condition and closed by a second, equal one, with the lamp
    // between them; if the two differed, the brackets would not match. With Crate::Coin the text
    // after the coin is "]}" for the crate and its children, then "]}" for the object list and the
    // scene. CrateLid is a sibling of Crate, not a child, so it stays in place when the crate
    // slides.
    return R"({"scene": "School",
  "sounds": {"click": {"frequency": 880, "seconds": 0.1, "wave": "square"}},
  "objects": [
    {"name": "cam", "camera": {"fov": 60}},
    {"name": "Game", "behaviours": [{"type": "Cellar", "values": {"drainTakesKey": )" +
           flag(drainTakesKey) + R"(, "continueForgetsKey": )" + flag(continueForgetsKey) +
           R"(}}]},
    {"name": "Title", "ui": {"kind": "canvas"}},
    {"name": "NewGame", "parent": "Title", "ui": {"kind": "button", "rect": [100, 100, 300, 200]}, "onTap": "Cellar.NewGame"},
    {"name": "Conti", "parent": "Title", "ui": {"kind": "button", "rect": [500, 100, 300, 200]}, "onTap": "Cellar.Continue"},
    {"name": "Room", "shown": false, "ui": {"kind": "canvas"}},
    {"name": "ShelfHit", "parent": "Room", "ui": {"kind": "button", "rect": [100, 400, 200, 200]}, "onTap": "Cellar.LookAtShelf"},
    {"name": "Shelf", "shown": false, "ui": {"kind": "canvas"}, "children": [
      {"name": "KeyBox", "ui": {"kind": "button", "rect": [100, 400, 200, 200]}, "onTap": "Cellar.TakeKey"},
      {"name": "ShelfBack", "ui": {"kind": "button", "rect": [400, 1700, 300, 150]}, "onTap": "Cellar.LeaveShelf"}]},
    {"name": "Door", "parent": "Room", "ui": {"kind": "button", "rect": [400, 400, 200, 200]}, "onTap": "Cellar.OpenDoor"},
    {"name": "Drain", "parent": "Room", "ui": {"kind": "button", "rect": [700, 400, 200, 200]}, "onTap": "Cellar.Drain"},
    {"name": "Exit", "parent": "Room", "shown": false, "ui": {"kind": "button", "rect": [400, 700, 200, 200]}, "onTap": "Cellar.Leave"},
    {"name": "Attic", "parent": "Room", "shown": false, "ui": {"kind": "button", "rect": [700, 700, 200, 200]}, "onTap": "Cellar.Leave"},
    {"name": "End", "shown": false, "ui": {"kind": "text", "rect": [0, 1000, 1080, 200]}})" +
           std::string(!readingSettings ? "" : R"(,
    {"name": "Reading", "parent": "Room", "ui": {"kind": "panel", "rect": [0, 1300, 1080, 400]},
     "behaviours": [{"type": "SettingsPanel"}], "children": [
      {"name": "LanguageEn", "ui": {"kind": "button", "rect": [100, 1350, 300, 150]}, "onTap": "SettingsPanel.PushButtonLanguageEn"},
      {"name": "LanguageJa", "ui": {"kind": "button", "rect": [500, 1350, 300, 150]}, "onTap": "SettingsPanel.PushButtonLanguageJa"},
      {"name": "LanguageEnMark", "ui": {"kind": "image", "rect": [100, 1520, 50, 50]}},
      {"name": "LanguageJaMark", "shown": false, "ui": {"kind": "image", "rect": [500, 1520, 50, 50]}},
      {"name": "TextNormalMark", "ui": {"kind": "image", "rect": [100, 1600, 50, 50]}},
      {"name": "TextLargeMark", "shown": false, "ui": {"kind": "image", "rect": [500, 1600, 50, 50]}}]})") +
           std::string(crate == Crate::None ? "" : R"(,
    {"name": "CrateLid", "parent": "Room", "ui": {"kind": "button", "rect": [500, 1750, 300, 150]}, "onTap": "Cellar.SlideCrate"},
    {"name": "Crate", "parent": "Room", "children": [
      {"name": "Coin", "ui": {"kind": "button", "rect": [150, 1760, 100, 100]}, "onTap": "Cellar.TakeCoin"})") +
           std::string(crate != Crate::CoinAndLamp ? "" : R"(,
      {"name": "Lamp", "ui": {"kind": "button", "rect": [280, 1760, 100, 100]}, "onTap": "Cellar.TakeCoin"})") +
           std::string(crate == Crate::None ? "" : "]}") +
           R"(
  ]})";
}

}  // namespace se::test
