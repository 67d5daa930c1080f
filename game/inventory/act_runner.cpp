#include "game/inventory/act_runner.h"

namespace se {

void ActRunner::add(std::span<const Act> script) {
    // Split the script at its markers: each chain marker opens a chain, each step marker a step.
    struct Opened {
        Chain* chain;
        Mark entry;
    };
    std::vector<Opened> opened;
    std::size_t begin = 0;
    auto closeStep = [&](std::size_t end) {
        if (!opened.empty())
            opened.back().chain->steps.back().acts = bind(script.subspan(begin, end - begin));
    };
    for (std::size_t n = 0; n < script.size(); ++n) {
        const Act& a = script[n];
        const bool opens = isChainMarker(a.mark);
        if (!opens && a.mark != Mark::Step) continue;
        closeStep(n);
        if (opens) opened.push_back({&chains_.emplace_back(), a.mark});
        if (opened.empty()) continue;  // a step before any chain; wellFormed rules this out
        opened.back().chain->steps.push_back({a.name, a.delay, {}, {}});
        begin = n + 1;
    }
    closeStep(script.size());

    for (const Opened& o : opened) {
        const Chain& c = *o.chain;
        std::vector<Segment>& steps = o.chain->steps;
        if (o.entry == Mark::Operation)
            item_.operation(steps[0].name, [this, &c] { runStep(c, 0); });
        else if (o.entry == Mark::PrivateStep)
            steps[0].id = item_.privateStep(steps[0].name, [this, &c] { runStep(c, 0); });
        for (std::size_t k = 1; k < steps.size(); ++k)
            steps[k].id = item_.privateStep(steps[k].name, [this, &c, k] { runStep(c, k); });
        // A step whose guards hold schedules the next one, with that one's delay, last.
        for (std::size_t k = 0; k + 1 < steps.size(); ++k)
            steps[k].acts.push_back(
                {.verb = Verb::After, .step = &steps[k + 1].id, .seconds = steps[k + 1].delay});
    }
}

const ActRunner::Chain& ActRunner::chain(std::string_view name) {
    for (const Chain& c : chains_)
        if (!c.steps.empty() && name == c.steps.front().name) return c;
    binder_.refuse("no chain \"" + std::string(name) + "\" to enter from code");
    static const Chain none;
    return none;
}

ActRunner::Acts ActRunner::bind(std::span<const Act> acts) {
    Acts out;
    out.reserve(acts.size());
    for (const Act& a : acts)
        if (a.mark == Mark::None) out.push_back(binder_.bind(a.change));
    return out;
}

void ActRunner::runStep(const Chain& c, std::size_t index) {
    if (index >= c.steps.size()) return;
    const double now = item_.world().time();
    if (index == 0 && now < c.busyUntil) return;
    // A step whose guards stop it schedules nothing, and the chain is free again.
    const bool goesOn = runEffects(item_, c.steps[index].acts) && index + 1 < c.steps.size();
    c.busyUntil = goesOn ? now + c.steps[index + 1].delay : -1;
}

}  // namespace se
