/*
 * Passes the four choices on to the world and, on each tick, sets the marks from what the world
 * reports, so the tap handlers leave the marks alone.
 */
#include "game/flow/settings_panel.h"

namespace se {

SettingsPanel::SettingsPanel() {
    // Ticks run only while the panel is live: the marks follow a choice made anywhere.
    setTicks(true);
    op("PushButtonLanguageEn", [this] { world().setLanguage("en"); });
    op("PushButtonLanguageJa", [this] { world().setLanguage("ja"); });
    op("PushButtonTextNormal", [this] { world().setLargeText(false); });
    op("PushButtonTextLarge", [this] { world().setLargeText(true); });
}

bool SettingsPanel::idleUpdate() const {
    // For the marks, a language other than "ja" counts as English.
    const bool ja = world().language() == "ja";
    const bool large = world().largeText();
    // Must match update() mark by mark: one left out here could stay stale while the panel reports
    // itself idle.
    return LanguageEnMark.shown() == !ja && LanguageJaMark.shown() == ja &&
           TextNormalMark.shown() == !large && TextLargeMark.shown() == large;
}

void SettingsPanel::update() {
    const bool ja = world().language() == "ja";
    LanguageEnMark.setShown(!ja);
    LanguageJaMark.setShown(ja);
    TextNormalMark.setShown(!world().largeText());
    TextLargeMark.setShown(world().largeText());
}

}  // namespace se
