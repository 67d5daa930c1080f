#pragma once
// How the explorer uses the in-game menu: not tap by tap, which made each viewpoint of each moment
// of the game some seventy states (every panel, stacked panels, the big banner, each with three
// values of the interstitial counter), but as whole moves, one table of them written once: the
// menu opened, one of its entries made, and the menu closed again. The states with a panel open
// are passed through, never kept; docs/explorer.md ("The menu") says why no dead state is lost.

#include <string_view>
#include <vector>

#include "engine/content/scene_def.h"

namespace se {

// One tap of a menu route: the first of these buttons that can be tapped then (`optional`: none
// may be, and the route goes on without it; otherwise it ends there).
struct MenuTap {
    std::vector<int> buttons;  // scene-definition indices
    bool optional = false;
};

struct MenuRoute {
    const char* what;
    std::vector<MenuTap> taps;  // the first opens the menu
};

// The routes this scene has every button of (none in a scene without the menu).
std::vector<MenuRoute> menuRoutes(const content::SceneDef& def);

// Whether a tap running these operations is a button of the menu, tapped only along its routes.
bool isMenuButton(const std::vector<content::OpName>& onTap);

// Whether the operation opens or closes one of the menu's panels whose every control is a
// setting (light, sound, reading): the walk leaves them out with the settings.
bool opensSettingsPanel(const content::OpName& op);

}  // namespace se
