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
    for (const Act& a : acts) {
        Bound b{&a};
        switch (a.what) {
            case Do::Show:
            case Do::Hide:
            case Do::ColliderOn:
            case Do::ColliderOff:
            case Do::AnimatorOn:
            case Do::Place:
            case Do::Scale:
            case Do::Turn:
                b.object = &object(a.name);
                break;
            case Do::Face:
                b.object = &object(a.name);
                b.material = &fields_.material(a.asset);
                break;
            case Do::Clip:
                b.clip = &fields_.clip(a.asset);
                break;
            case Do::Later:
                b.step = &foreignSteps_.emplace_back();
                item_.stepNamed(a.name, b.step);
                break;
            default:
                break;
        }
        out.push_back(b);
    }
    return out;
}

bool ActRunner::allowed(const Acts& acts) const {
    for (const Bound& b : acts)
        if (b.act->what == Do::When && static_cast<bool>(item_.*(b.act->flag)) != b.act->value)
            return false;
    return true;
}

void ActRunner::run(const Acts& acts) {
    for (const Bound& b : acts) apply(b);
}

void ActRunner::runStep(const Chain& c, std::size_t index) {
    if (index >= c.steps.size()) return;
    const Segment& s = c.steps[index];
    if (!allowed(s.acts)) return;
    run(s.acts);
    if (index + 1 < c.steps.size()) item_.later(c.steps[index + 1].delay, c.steps[index + 1].id);
}

void ActRunner::apply(const Bound& b) {
    const Act& a = *b.act;
    switch (a.what) {
        case Do::Show:
            b.object->show();
            break;
        case Do::Hide:
            b.object->hide();
            break;
        case Do::ColliderOn:
            b.object->enableCollider();
            break;
        case Do::ColliderOff:
            b.object->disableCollider();
            break;
        case Do::AnimatorOn:
            b.object->setAnimatorEnabled(true);
            break;
        case Do::Clip:
            (item_.*(a.anim)).play(*b.clip);
            break;
        case Do::Sound:
            (item_.*(a.sound)).play();
            break;
        case Do::Raise:
            item_.*(a.flag) = true;
            break;
        case Do::Clear:
            item_.*(a.flag) = false;
            break;
        case Do::HintOff:
            item_.i = 0;
            break;
        case Do::Save:
            saveKey(item_, a.key);
            break;
        case Do::Camera:
            item_.cam.setPose({a.at, a.euler});
            break;
        case Do::Place:
            b.object->setPosition(a.at);
            break;
        case Do::Scale:
            b.object->setLocalScale(a.at);
            break;
        case Do::Turn:
            b.object->setEuler(a.euler);
            break;
        case Do::Face:
            b.object->setMaterial(*b.material);
            break;
        case Do::Later:
            item_.later(a.delay, *b.step);
            break;
        case Do::Operation:
        case Do::PrivateStep:
        case Do::Inline:
        case Do::Step:
        case Do::When:
            break;
    }
}

}  // namespace se
