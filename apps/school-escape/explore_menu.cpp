#include "apps/school-escape/explore_menu.h"

#include <algorithm>
#include <array>
#include <string>

namespace se {
namespace {

// Every operation a button of the menu runs (a close of the menu also counts an interstitial
// request, the big banner's button also shows the banner).
constexpr std::array<std::string_view, 12> kMenuOps = {
    "Item.PushButtonMenu",   "Item.PushButtonMenuF",    "AdsInterstitialM.ShowInterstitialAd",
    "Item.PushButtonHint",   "Item.PushButtonHintKaku", "Item.PushButtonHintF",
    "Item.PushButtonHintAF", "Item.UserChoseToWatchAd", "Item.PushButtonBigBanner",
    "AdsBigBanner.Show",     "AdsBigBanner.Close",      "Item.PushButtonSBack",
};

constexpr std::array<std::string_view, 6> kSettingsPanelOps = {
    "PushButtonLightM",  "PushButtonLightMF", "PushButtonSoundM",
    "PushButtonSoundMF", "PushButtonGameBM",  "PushButtonGameBMF",
};

struct RouteRow {
    const char* what;
    // Each tap: the operations it may run, "|" between choices; "?" ahead: it may be missing.
    std::vector<std::string_view> taps;
};

// The hint panel opens over the menu when the gate is open and the video offer instead of it when
// shut; watching the video opens the gate and the hint. The big banner is closed by its own button
// as soon as it shows: it only covers the screen.
// clang-format off
const std::vector<RouteRow> kRoutes = {
    //  what                    taps
    {"opened and closed",      {"Item.PushButtonMenu", "Item.PushButtonMenuF"}},
    {"the hint",               {"Item.PushButtonMenu", "Item.PushButtonHint",
                                "Item.PushButtonHintF|Item.PushButtonHintAF", "Item.PushButtonMenuF"}},
    {"the hint's video",       {"Item.PushButtonMenu", "Item.PushButtonHint",
                                "?Item.UserChoseToWatchAd", "Item.PushButtonHintF", "Item.PushButtonMenuF"}},
    {"the big banner",         {"Item.PushButtonMenu", "Item.PushButtonBigBanner", "AdsBigBanner.Close",
                                "Item.PushButtonMenuF"}},
    {"back to the title",      {"Item.PushButtonMenu", "Item.PushButtonSBack"}},
};
// clang-format on

std::string opName(const content::OpName& op) {
    return op.behaviour + "." + op.operation;
}

}  // namespace

bool isMenuButton(const std::vector<content::OpName>& onTap) {
    return !onTap.empty() && std::all_of(onTap.begin(), onTap.end(), [](const content::OpName& op) {
        const std::string name = opName(op);
        return std::find(kMenuOps.begin(), kMenuOps.end(), name) != kMenuOps.end();
    });
}

bool opensSettingsPanel(const content::OpName& op) {
    return op.behaviour == "Item" && std::find(kSettingsPanelOps.begin(), kSettingsPanelOps.end(),
                                               op.operation) != kSettingsPanelOps.end();
}

std::vector<MenuRoute> menuRoutes(const content::SceneDef& def) {
    // The menu's buttons that run each operation.
    const auto buttons = [&](std::string_view op) {
        std::vector<int> out;
        for (std::size_t i = 0; i < def.objects.size(); ++i) {
            const auto& onTap = def.objects[i].onTap;
            if (!isMenuButton(onTap)) continue;
            if (std::any_of(onTap.begin(), onTap.end(),
                            [&](const content::OpName& o) { return opName(o) == op; }))
                out.push_back(static_cast<int>(i));
        }
        return out;
    };
    std::vector<MenuRoute> out;
    for (const RouteRow& row : kRoutes) {
        MenuRoute route{row.what, {}};
        bool complete = true;
        for (std::string_view text : row.taps) {
            MenuTap tap;
            tap.optional = text.front() == '?';
            if (tap.optional) text.remove_prefix(1);
            while (!text.empty()) {
                const std::size_t bar = std::min(text.find('|'), text.size());
                for (int b : buttons(text.substr(0, bar))) tap.buttons.push_back(b);
                text.remove_prefix(std::min(bar + 1, text.size()));
            }
            complete = complete && !tap.buttons.empty();
            route.taps.push_back(std::move(tap));
        }
        if (complete) out.push_back(std::move(route));
    }
    return out;
}

}  // namespace se
