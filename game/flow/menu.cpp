#include "game/flow/menu.h"

namespace se {
namespace {

struct PanelRow {
    std::string_view op;
    std::vector<std::string_view> shows;
    std::vector<std::string_view> hides;
    const char* sound;
};

// A sub-panel takes the menu's place while it is open, and closing it brings the menu back.
// clang-format off
const std::vector<PanelRow> kPanels = {
    //  operation              shows           hides           sound
    {"PushButtonMenu",      {"MenuG"},      {"InterstiAd"}, "se34"},
    {"PushButtonMenuF",     {"InterstiAd"}, {"MenuG"},      "se3"},
    {"PushButtonLightM",    {"LightM"},     {"MenuG"},      "se34"},
    {"PushButtonLightMF",   {"MenuG"},      {"LightM"},     "se3"},
    {"PushButtonSoundM",    {"SoundM"},     {"MenuG"},      "se34"},
    {"PushButtonSoundMF",   {"MenuG"},      {"SoundM"},     "se3"},
    {"PushButtonGameBM",    {"GameBM"},     {"MenuG"},      "se34"},
    {"PushButtonGameBMF",   {"MenuG"},      {"GameBM"},     "se3"},
    // The big banner is never hidden again by the game manager.
    {"PushButtonBigBanner", {"BigBanner"},  {},             nullptr},
};
// clang-format on

}  // namespace

Menu::Menu(Item& item) : ItemPart(item), binding_(item) {
    panels_.reserve(kPanels.size());
    for (const PanelRow& row : kPanels) {
        std::vector<Effect>& panel = panels_.emplace_back(binding_.shown(row.shows, row.hides));
        if (row.sound) panel.push_back({.verb = Verb::Sound, .sound = binding_.sound(row.sound)});
    }
    for (std::size_t n = 0; n < kPanels.size(); ++n)
        item.operation(std::string(kPanels[n].op), [this, n] { binding_.run(panels_[n]); });
    item.operation("PushButtonSBack", [this] { PushButtonSBack(); });
}

void Menu::PushButtonSBack() {
    item.world().loadScene("School");
}

}  // namespace se
