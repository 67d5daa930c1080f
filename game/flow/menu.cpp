#include "game/flow/menu.h"

namespace se {
namespace {

struct PanelRow {
    std::string_view op;
    std::vector<std::string_view> shows;
    std::vector<std::string_view> hides;
    SoundField Item::*sound;
};

// A sub-panel takes the menu's place while it is open, and closing it brings the menu back.
// clang-format off
const std::vector<PanelRow> kPanels = {
    //  operation              shows           hides           sound
    {"PushButtonMenu",      {"MenuG"},      {"InterstiAd"}, &Item::se34},
    {"PushButtonMenuF",     {"InterstiAd"}, {"MenuG"},      &Item::se3},
    {"PushButtonLightM",    {"LightM"},     {"MenuG"},      &Item::se34},
    {"PushButtonLightMF",   {"MenuG"},      {"LightM"},     &Item::se3},
    {"PushButtonSoundM",    {"SoundM"},     {"MenuG"},      &Item::se34},
    {"PushButtonSoundMF",   {"MenuG"},      {"SoundM"},     &Item::se3},
    {"PushButtonGameBM",    {"GameBM"},     {"MenuG"},      &Item::se34},
    {"PushButtonGameBMF",   {"MenuG"},      {"GameBM"},     &Item::se3},
    // The big banner is never hidden again by the game manager.
    {"PushButtonBigBanner", {"BigBanner"},  {},             nullptr},
};
// clang-format on

}  // namespace

Menu::Menu(Item& item) : ItemPart(item), binding_(item) {
    panels_.reserve(kPanels.size());
    for (const PanelRow& row : kPanels)
        panels_.push_back({binding_.shownSet(row.shows, row.hides), row.sound});
    for (std::size_t n = 0; n < kPanels.size(); ++n)
        item.operation(std::string(kPanels[n].op), [this, n] { run(panels_[n]); });
    item.operation("PushButtonSBack", [this] { PushButtonSBack(); });
}

void Menu::run(const Bound& b) const {
    b.shown.apply();
    if (b.sound) (item.*b.sound).play();
}

void Menu::PushButtonSBack() {
    item.world().loadScene("School");
}

}  // namespace se
