#include "game/inventory/act_runner.h"

namespace se {

void ActRunner::add(std::span<const Act> script) {
    // Split the script at its markers: each chain marker opens a chain, each step marker a step.
    struct Opened {
        Chain* chain;
        Do entry;
    };
    std::vector<Opened> opened;
    std::size_t begin = 0;
    auto closeStep = [&](std::size_t end) {
        if (!opened.empty())
            opened.back().chain->steps.back().acts = bind(script.subspan(begin, end - begin));
    };
    for (std::size_t n = 0; n < script.size(); ++n) {
        const Act& a = script[n];
        const bool opens = isChainMarker(a.what);
        if (!opens && a.what != Do::Step) continue;
        closeStep(n);
        if (opens) opened.push_back({&chains_.emplace_back(), a.what});
        if (opened.empty()) continue;  // a step before any chain; wellFormed rules this out
        opened.back().chain->steps.push_back({a.name, a.delay, {}, {}});
        begin = n + 1;
    }
    closeStep(script.size());

    for (const Opened& o : opened) {
        const Chain& c = *o.chain;
        std::vector<Segment>& steps = o.chain->steps;
        if (o.entry == Do::Operation)
            item_.operation(steps[0].name, [this, &c] { runStep(c, 0); });
        else if (o.entry == Do::PrivateStep)
            steps[0].id = item_.privateStep(steps[0].name, [this, &c] { runStep(c, 0); });
        for (std::size_t k = 1; k < steps.size(); ++k)
            steps[k].id = item_.privateStep(steps[k].name, [this, &c, k] { runStep(c, k); });
        // A step whose guards hold schedules the next one, with that one's delay, last.
        for (std::size_t k = 0; k + 1 < steps.size(); ++k)
            steps[k].acts.push_back(effect::schedule(steps[k + 1].id, steps[k + 1].delay));
    }
}

const ActRunner::Chain& ActRunner::chain(std::string_view name) const {
    for (const Chain& c : chains_)
        if (!c.steps.empty() && name == c.steps.front().name) return c;
    static const Chain none;
    return none;
}

ActRunner::Acts ActRunner::bind(std::span<const Act> acts) {
    Acts out;
    out.reserve(acts.size());
    for (const Act& a : acts)
        if (!isChainMarker(a.what) && a.what != Do::Step) out.push_back(bindOne(a));
    return out;
}

Effect ActRunner::bindOne(const Act& a) {
    switch (a.what) {
        case Do::Show:
            return effect::shown(object(a.name), true);
        case Do::Hide:
            return effect::shown(object(a.name), false);
        case Do::ColliderOn:
            return effect::collider(object(a.name), true);
        case Do::ColliderOff:
            return effect::collider(object(a.name), false);
        case Do::AnimatorOn:
            return effect::animator(object(a.name), true);
        case Do::Clip:
            // The handle is the game manager's, taken at start-up; the effect reads it when it
            // runs.
            return effect::clip(item_.*(a.anim), fields_.clip(a.asset));
        case Do::Sound:
            return effect::sound(fields_.sound((item_.*(a.sound)).name()));
        case Do::Raise:
            return effect::flag(item_.*(a.flag), true);
        case Do::Clear:
            return effect::flag(item_.*(a.flag), false);
        case Do::HintOff:
            return effect::number(item_.i, 0);
        case Do::Save:
            return effect::custom([this, key = a.key] { saveKey(item_, key); });
        case Do::Camera:
            return effect::pose(item_.cam, {a.at, a.euler});
        case Do::Place:
            return effect::place(object(a.name), a.at);
        case Do::Scale:
            return effect::scale(object(a.name), a.at);
        case Do::Turn:
            return effect::turn(object(a.name), a.euler);
        case Do::Face:
            return effect::face(object(a.name), fields_.material(a.asset));
        case Do::Later:
            item_.stepNamed(a.name, &foreignSteps_.emplace_back());
            return effect::schedule(foreignSteps_.back(), a.delay);
        case Do::When:
            return effect::require(item_.*(a.flag), a.value);
        case Do::Operation:
        case Do::PrivateStep:
        case Do::Inline:
        case Do::Step:
            break;
    }
    return effect::custom({});
}

void ActRunner::runStep(const Chain& c, std::size_t index) {
    if (index < c.steps.size()) run(c.steps[index].acts);
}

}  // namespace se
