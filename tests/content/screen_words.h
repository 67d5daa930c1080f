#pragma once
// The words on the screen at a moment of play, and whatever drawn over them stands in their way.

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace se::test {

// Each live box of words (a text, or a button or image carrying words) that something drawn after
// it overlaps without hiding it whole, as "EText under EndBack": words faintly seen through a
// translucent panel, or two boxes of words over each other. Words that an opaque panel or image
// covers entirely are off the screen and are not told.
inline std::vector<std::string> wordsShowingThrough(const Runtime& rt) {
    struct Box {
        const content::ObjectDef* def;
        bool words, opaque;
    };
    std::vector<Box> drawn;  // live, in drawing order: later is on top
    for (ObjectId id : rt.uiInDrawOrder()) {
        const content::ObjectDef* d = rt.defOf(id);
        if (!rt.live(id) || d->ui.kind == content::UiKind::Canvas || d->ui.w <= 0 || d->ui.h <= 0)
            continue;
        const bool filled = d->ui.kind != content::UiKind::Text;
        drawn.push_back({d, !rt.text(id).empty(), filled && rt.imageColor(id).a >= 1.0f});
    }
    const auto overlaps = [](const content::UiDef& a, const content::UiDef& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const auto contains = [](const content::UiDef& outer, const content::UiDef& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].words) continue;
        const content::UiDef& words = drawn[i].def->ui;
        bool hidden = false;
        std::string over;
        for (std::size_t j = i + 1; j < drawn.size() && !hidden; ++j) {
            const content::UiDef& above = drawn[j].def->ui;
            if (!overlaps(words, above)) continue;
            hidden = drawn[j].opaque && contains(above, words);
            if (over.empty()) over = drawn[j].def->name;
        }
        if (!hidden && !over.empty()) out.push_back(drawn[i].def->name + " under " + over);
    }
    return out;
}

}  // namespace se::test
