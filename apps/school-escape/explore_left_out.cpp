#include "apps/school-escape/explore_left_out.h"

#include <algorithm>

namespace se {

namespace {

// The object of the scene made from this definition, or an invalid one.
ObjectId instanceOf(const Runtime& rt, std::size_t def) {
    const content::ObjectDef* d = &rt.def().objects[def];
    for (ObjectId id : rt.findAll(d->name))
        if (rt.defOf(id) == d) return id;
    return {};
}

}  // namespace

LeftOutRules schoolLeftOut(int tapsPerSequence) {
    LeftOutRules r;
    // The upper drawer of the landing's chest (`UTAni`) slides open by its clip, from its lock
    // (`KanQ`) or from its own hit box (`Props`), and nothing closes it again: its pose would
    // double every later moment of the game. Nothing reads a pose but the hit tests of what
    // hangs under it, and the only hit box in the drawer is the clay (`NendL`), which the
    // inventory hides when it picks it up and nothing shows again (the lock switches only its
    // hit box; a continue rebuilds the scene, drawer and all).
    //
    // Not the lower drawer (`DTance`): the handle in it (`HandleL`) is shown again, after it was
    // taken, by the portrait's left eye pressed once more (`NigaoeQ` opens the drawer anew), so
    // the drawer's pose is read by a tap elsewhere and stays in the state.
    r.props.push_back({"UTAni", {"NendL"}});
    // The hint panel's line (`text`) is set by the hint button's first operation, before the
    // second opens the panel or the video offer (`Hints`); the rewarded video shows the panel
    // only at the reward of a video chosen from that offer. No behaviour reads it, so while it
    // is hidden the last hint shown decides nothing.
    r.textsWrittenOnShowing.push_back("text");
    // The interstitial counter (`AdsInterstitialM::c`) is read by nothing but its own request,
    // which at the third shows a full-screen ad. Outside a sequence that ad plays its five seconds
    // in the rest after the menu's route and leaves nothing behind but the counter (no listener
    // is bound to its opening or closing). Inside one, no time passes on a tap and the ad stays
    // on show, where it takes the taps; but the route was that sequence's one tap, and the walk
    // only lets the steps run or quits from there, which an ad on show does not change. With
    // more taps per sequence an ad could take one, and the counter stays.
    if (tapsPerSequence <= 1) r.values.push_back({"AdsInterstitialM", "c"});
    return r;
}

LeftOut::Bound LeftOut::bind(const LeftOutRules& rules, const Runtime& rt) {
    Bound out;
    const auto& objects = rt.def().objects;
    for (const CarryingProp& row : rules.props) {
        const auto prop =
            std::find_if(objects.begin(), objects.end(),
                         [&](const content::ObjectDef& d) { return d.name == row.prop; });
        if (prop == objects.end()) continue;
        // Everything under the prop that a finger could tap must be among what it carries: a hit
        // box or a button that the row does not name would read the pose too.
        Prop bound{instanceOf(rt, static_cast<std::size_t>(prop - objects.begin())), {}};
        bool whole = bound.prop.valid();
        std::vector<bool> under(objects.size(), false);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const int parent = objects[i].parent;
            under[i] = objects.begin() + static_cast<std::ptrdiff_t>(i) == prop ||
                       (parent >= 0 && under[static_cast<std::size_t>(parent)]);
            const bool tappable =
                objects[i].collider || objects[i].ui.kind != content::UiKind::None;
            if (!under[i] || !tappable) continue;
            const bool carried = std::find(row.carries.begin(), row.carries.end(),
                                           objects[i].name) != row.carries.end();
            whole = whole && carried;
            bound.carried.push_back(instanceOf(rt, i));
        }
        if (!whole) continue;
        out.all.push_back(bound.prop);
        out.all.insert(out.all.end(), bound.carried.begin(), bound.carried.end());
        out.props.push_back(std::move(bound));
    }
    for (const std::string& name : rules.textsWrittenOnShowing)
        for (ObjectId id : rt.findAll(name)) out.texts.push_back(id);
    for (const BehaviourValue& v : rules.values)
        for (const auto& [name, b] : rt.behaviours()) {
            if (v.type != b->typeName()) continue;
            if (const ValueEntry* e = b->registry().findValue(v.name)) {
                out.values.push_back(e->target);
                out.all.push_back(b->self().id());
            }
        }
    out.all.insert(out.all.end(), out.texts.begin(), out.texts.end());
    return out;
}

LeftOutFacts LeftOut::now(const Runtime& rt) const {
    if (!bound_ || std::any_of(bound_->all.begin(), bound_->all.end(),
                               [&](ObjectId id) { return !rt.alive(id); }))
        bound_ = bind(rules_, rt);
    LeftOutFacts out;
    for (const Prop& p : bound_->props)
        if (std::none_of(p.carried.begin(), p.carried.end(),
                         [&](ObjectId id) { return rt.shown(id); }))
            out.mark(p.prop, LeftOutFacts::kPose);
    for (ObjectId id : bound_->texts)
        if (!rt.live(id)) out.mark(id, LeftOutFacts::kText);
    out.values = bound_->values;
    return out;
}

}  // namespace se
