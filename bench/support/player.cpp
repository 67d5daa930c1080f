/*
 * Plays the game without a window, from steps that come either from a script or from a tour
 * recorded on the spot. walkthroughSteps yields the step list; Player::run turns one step into
 * calls on the runtime, and runAll plays a list through it. The player's store outlives its
 * runtime, so a restart builds a new runtime over the progress written so far. Tour tries each
 * step on a live player through the same run and keeps those that succeed, so that its list can be
 * replayed from a fresh player.
 */
#include "bench/support/player.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/school-escape/school_navigation.h"
#include "game/progress/key_table.h"

namespace se::bench {

namespace {

// Splits on blanks outside quotes and drops the quotes: `tap "Left Door" # in` gives tap and Left
// Door. `any` records that a word has begun, so "" still yields an empty word while repeated
// blanks yield none.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else if (!quoted && ch == '#') {
            break;
        } else {
            cur += ch;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// The fallback covers a missing word only; text that is no number reads as 0 through strtod.
double number(const std::vector<std::string>& t, std::size_t i, double fallback) {
    return t.size() > i ? std::strtod(t[i].c_str(), nullptr) : fallback;
}

}  // namespace

// Blank and comment-only lines add no step, nor does a line whose first word matches no command
// below. A missing name becomes an empty string and a missing number 0, except that settle falls
// back to 600.
std::vector<Step> stepsOfScript(const std::string& text) {
    using K = Step::Kind;
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto t = tokens(line);
        if (t.empty()) continue;
        const std::string& cmd = t[0];
        const std::string arg = t.size() > 1 ? t[1] : "";
        if (cmd == "tap")
            steps.push_back({K::Tap, arg});
        else if (cmd == "tap-at")
            steps.push_back({K::TapAt, "", number(t, 1, 0), number(t, 2, 0)});
        else if (cmd == "call")
            steps.push_back({K::Call, arg});
        else if (cmd == "wait")
            steps.push_back({K::Wait, "", number(t, 1, 0)});
        else if (cmd == "frames")
            steps.push_back({K::Frames, "", number(t, 1, 0)});
        else if (cmd == "settle")
            steps.push_back({K::Settle, "", number(t, 1, 600)});
        else if (cmd == "store")
            steps.push_back({K::Store, arg});
        else if (cmd == "restart")
            steps.push_back({K::Restart});
        else if (cmd == "pause")
            steps.push_back({K::Pause});
        else if (cmd == "resume")
            steps.push_back({K::Resume});
        else if (cmd == "slider")
            steps.push_back({K::Slider, arg, number(t, 2, 0)});
        else if (cmd == "language")
            steps.push_back({K::Language, arg});
    }
    return steps;
}

Player::Player(const Content& c) : c_(c) {
    restart();
}

Player::~Player() = default;

void Player::restart() {
    // The old runtime goes before the new one is built, so the two never share the store.
    // References to the old one are dead after this.
    rt_.reset();
    Services services;
    services.store = &store_;
    rt_ = std::make_unique<Runtime>(*c_.def, c_.types, services);
    content::Diagnostics diag;
    if (!rt_->start(diag)) {
        std::cerr << "bench: the content does not build:\n" << diag.text();
        std::exit(2);
    }
}

void Player::settle(double limit) {
    // The limit counts from now in game time: called at 12 with a limit of 600, it stops at 612
    // even if calls are still pending.
    const double end = rt_->time() + limit;
    while (!rt_->pendingCalls().empty() && rt_->time() < end) rt_->frame(Runtime::kFrame);
}

void Player::runToIdle() {
    // Goes from call to call instead of frame by frame. The cap ends the loop if calls keep
    // scheduling others.
    for (int n = 0; n < 100000 && rt_->runToNextCall(); ++n) {
    }
}

bool Player::run(const Step& s, std::vector<double>* tapMicros) {
    using K = Step::Kind;
    std::string why;
    // Only tapAt lies between the clock readings; finding the object and its tap point happens
    // before and is not timed.
    auto timedTap = [&](float x, float y) {
        const auto t0 = std::chrono::steady_clock::now();
        rt_->tapAt(x, y);
        const auto t1 = std::chrono::steady_clock::now();
        if (tapMicros)
            tapMicros->push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    };
    switch (s.kind) {
        case K::Tap: {
            const ObjectId id = rt_->find(s.name);
            const auto point = id.valid() ? rt_->tapPointOf(id, &why) : std::nullopt;
            if (!point) return false;
            timedTap(point->x, point->y);
            return true;
        }
        case K::TapAt:
            timedTap(static_cast<float>(s.a), static_cast<float>(s.b));
            return true;
        case K::Call:
            return rt_->call(s.name, &why);
        case K::Wait:
            rt_->advance(s.a);
            return true;
        case K::Frames:
            for (int n = 0; n < static_cast<int>(s.a); ++n) rt_->frame(Runtime::kFrame);
            return true;
        case K::Settle:
            settle(s.a);
            return true;
        case K::Store:
            store_.write(s.name, true);
            return true;
        case K::Restart:
            restart();
            return true;
        case K::Pause:
            rt_->setPaused(true);
            return true;
        case K::Resume:
            rt_->setPaused(false);
            return true;
        case K::Slider:
            return rt_->setSlider(rt_->find(s.name), static_cast<float>(s.a), &why);
        case K::Language:
            rt_->setLanguage(s.name);
            return true;
    }
    return false;
}

void Player::runAll(const std::vector<Step>& steps, std::vector<double>* tapMicros) {
    // Results are dropped, so a failed step does not stop the ones after it, and tapMicros can
    // hold fewer samples than the list has taps.
    for (const Step& s : steps) run(s, tapMicros);
}

std::vector<std::string> allProgressKeys() {
    std::vector<std::string> keys;
    for (const KeyRow& k : kKeys) keys.emplace_back(k.key);
    return keys;
}

void Player::continueFromFullSave() {
    // The keys must be in the store before the restart, so that the new runtime starts with them
    // there.
    for (const std::string& k : allProgressKeys()) store_.write(k, true);
    restart();
    std::string why;
    rt_->call("Item.PushButtonConti", &why);
    runToIdle();
}

namespace {

// Walks the navigation tree depth first through the buttons a finger would use, recording each
// step it makes. A view that cannot be entered in the current state of the game is left out; a back
// button that cannot be tapped is replaced by a direct call of the operation it runs.
class Tour {
  public:
    Tour(const Content& c, Player& p, std::vector<Step>& steps)
        : c_(c), tree_(navigationOf(*c.def)), p_(p), steps_(steps) {}

    void record(Step s) {
        if (p_.run(s)) steps_.push_back(std::move(s));
    }

    void walls() {
        for (const NavWall& w : tree_.walls()) {
            for (const NavEdge& e : tree_.edges())
                if (e.parent == w.name) visit(e);
            // The tour turns after the last wall too. When the button cannot be tapped, the direct
            // call makes the turn instead.
            if (!tap(tree_.turnRightButton()))
                record({Step::Kind::Call, std::string("move.") + kTurnRightOp});
        }
    }

  private:
    bool tap(const std::string& name) {
        const ObjectId id = p_.rt().find(name);
        std::string why;
        // Checked before anything is recorded, so a false return adds no step and the caller can
        // try another way.
        if (!id.valid() || !p_.rt().tapPointOf(id, &why)) return false;
        record({Step::Kind::Tap, name});
        record({Step::Kind::Settle, "", 600});
        return true;
    }
    // Taps the first object that can be tapped now and runs `move.<op>`.
    bool tapOperation(std::string_view op) {
        for (const auto& o : c_.def->objects)
            for (const auto& t : o.onTap)
                if (t.behaviour == "move" && t.operation == op && tap(o.name)) return true;
        return false;
    }
    std::string placeAfter(const std::string& backTo) const {
        const NavWall* w = tree_.wallOfReturn(backTo);
        return w ? w->name : backTo;
    }
    // Returns where the camera stands afterwards; empty when the view could not be entered.
    std::string visit(const NavEdge& e) {
        if (!tapOperation(e.viewpoint)) return {};
        // `at` follows the camera. If a child comes back to this view, the next child is tapped
        // directly; if it lands elsewhere, this view is entered again first, and the loop ends
        // when that is not possible.
        std::string at = e.viewpoint;
        for (const NavProp& prop : tree_.props())
            if (prop.view == e.viewpoint) tapOperation(prop.operation);
        for (const NavEdge& child : tree_.edges()) {
            if (child.parent != e.viewpoint) continue;
            // A close-up inside a stall goes back past its parent: enter the parent again.
            if (at != e.viewpoint && !tapOperation(e.viewpoint)) break;
            at = e.viewpoint;
            if (std::string after = visit(child); !after.empty()) at = after;
        }
        // The camera has already left this view, so its back button is not pressed and the caller
        // gets the actual place.
        if (at != e.viewpoint) return at;
        if (!tap(e.back)) record({Step::Kind::Call, "move." + e.backTo});
        return placeAfter(e.backTo);
    }

    const Content& c_;
    const NavigationTree tree_;
    Player& p_;
    std::vector<Step>& steps_;
};

}  // namespace

std::vector<Step> walkthroughSteps(const Content& c) {
    if (const auto script = walkthroughScript(c); !script.empty()) {
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        return stepsOfScript(text.str());
    }
    std::vector<Step> steps;
    Player p(c);
    Tour tour(c, p, steps);
    // Records the start that continueFromFullSave makes, but as steps, so that a replay needs only
    // a fresh player: the keys first, then the restart that builds a runtime over them, then the
    // continue call.
    for (const std::string& k : allProgressKeys()) tour.record({Step::Kind::Store, k});
    tour.record({Step::Kind::Restart});
    tour.record({Step::Kind::Call, "Item.PushButtonConti"});
    tour.record({Step::Kind::Settle, "", 600});
    tour.walls();
    return steps;
}

}  // namespace se::bench
