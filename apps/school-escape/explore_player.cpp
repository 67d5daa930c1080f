/*
 * Drives one game headlessly through discrete moves and reports what each one did, so that a
 * search over game states can list, make, repeat and write down moves. The constructor sorts the
 * scene's tappable objects into targets, settings and menu buttons; reset() must then run before
 * anything that touches the runtime, because only build() creates it. From there moves() and
 * ways() offer actions, apply() makes one and fills in its frame counts, and replay() makes it
 * again and checks those counts. Both go through run(), which plays frames until the game rests or
 * a step is pending. The store outlives the runtime, which is how quitting and continuing is
 * played; scriptLines() turns an applied action into script text.
 */
#include "apps/school-escape/explore_player.h"

#include "game/effects/effects_option.h"
#include "game/effects/enviroment_controller.h"
#include "game/effects/sound_option.h"
#include "game/flow/settings_panel.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace se {

// Keeps what the game played and logged during one move, for deciding whether a tap answered.
class ExplorePlayer::Recorder final : public RuntimeListener {
  public:
    // The `on` flag is raised by run() for one move at a time, so sounds made while replaying are
    // dropped.
    void onSound(const SoundRecord& s) override {
        if (on) record.sounds.push_back(s);
    }
    void onLog(const LogRecord& l) override {
        if (on) record.logs.push_back(l);
    }
    // Infinity says that the recorder has nothing of its own coming due, so it gives no reason to
    // play a quiet frame one by one.
    double quietSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool on = false;
    MoveRecord record;
};

namespace {

// The simulated ad network runs on the game's clock, as in the app.
struct AdClock final : RuntimeListener {
    explicit AdClock(SimulatedAds& ads) : ads(ads) {}
    void onFrame(double dt) override { ads.advance(dt); }
    // The time to the network's next event, or infinity when none is due. Without it a jump over
    // quiet frames could pass the moment an ad loads or ends.
    double quietSeconds() const override {
        return ads.nextEventIn().value_or(std::numeric_limits<double>::infinity());
    }
    SimulatedAds& ads;
};

// Nine significant digits are enough to read the same float back, so a written tap-at lands on the
// very point that was aimed at.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

}  // namespace

// rfind with position 0 matches only at the start of the line, so it works as a prefix test: "tap
// Door" plays, while "say hello" and "expect ..." do not. The empty test comes first because
// line[0] is read next.
bool playsAlong(const std::string& line) {
    return !line.empty() && line[0] != '#' && line.rfind("expect", 0) != 0 &&
           line.rfind("say", 0) != 0;
}

ExplorePlayer::ExplorePlayer(PlayerConfig config) : config_(std::move(config)) {
    const auto& objects = config_.def->objects;
    // Counts how often each name occurs. A name held by two objects cannot tell a script which one
    // to tap, so scriptLines() then falls back to coordinates.
    std::map<std::string, int> seen;
    for (const auto& o : objects) seen[o.name]++;
    uniqueName_.resize(objects.size());
    puzzleInput_.resize(objects.size());
    way_.resize(objects.size());
    // Needed before the loop below: menu buttons are kept out of the targets only if the scene has
    // at least one complete route. With none they stay ordinary targets, or no move would ever tap
    // them.
    menu_ = menuRoutes(*config_.def);
    // One instance per behaviour type, tied to no running game and dropped at the end of the
    // constructor. It serves only to ask which operations are puzzle inputs and whether the type
    // is an inert twin.
    std::map<std::string, std::unique_ptr<Behaviour>> probes;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        uniqueName_[i] = seen[objects[i].name] == 1;
        if (objects[i].onTap.empty()) continue;
        // The light and sound settings (the mute button too) and the reading ones (language and
        // text size) change nothing of the game, but each of their choices would make every
        // other state anew: the language and the text size alone made four of every state
        // reached with the menu's settings panel open.
        const bool setting = std::any_of(
            objects[i].onTap.begin(), objects[i].onTap.end(), [](const content::OpName& op) {
                return op.behaviour == EnviromentController::kType ||
                       op.behaviour == SoundOption::kType || op.behaviour == EffectsOption::kType ||
                       op.behaviour == SettingsPanel::kType || opensSettingsPanel(op);
            });
        if (setting) {
            settings_.push_back(static_cast<int>(i));
            continue;
        }
        // The menu's buttons are tapped along its routes alone.
        if (!menu_.empty() && isMenuButton(objects[i].onTap)) continue;
        // An object is a way only if every operation of its tap navigates; one that also does
        // something else stays a plain target. The test of `navigates` comes first because calling
        // an unset std::function throws.
        way_[i] = config_.navigates &&
                  std::all_of(objects[i].onTap.begin(), objects[i].onTap.end(), config_.navigates);
        bool inert = true;  // every operation of it a lamp of an inert twin
        for (const auto& op : objects[i].onTap) {
            // emplace keeps the first entry, so when several objects run the same operation,
            // puzzle entries tap the one with the lowest index.
            opTarget_.emplace(op.behaviour + "." + op.operation, static_cast<int>(i));
            // The null placeholder is filled only on the first meeting of a type. A type for which
            // create() gives null is remembered too, and counts as no puzzle.
            auto [it, fresh] = probes.emplace(op.behaviour, nullptr);
            if (fresh) it->second = config_.types->create(op.behaviour);
            const PuzzleKind* kind = it->second ? puzzleKindOf(*it->second) : nullptr;
            const bool input = kind && kind->isInput(*it->second, op.operation);
            if (input) puzzleInput_[i] = true;
            // A single operation that is not an input of an inert twin makes this false, and the
            // object goes to the targets.
            inert = inert && input && isInertTwin(*it->second);
        }
        (inert ? settings_ : targets_).push_back(static_cast<int>(i));
    }
    // Events of the simulated network arrive on the game's own thread: a worker thread would make
    // two runs of the same moves differ.
    if (config_.simulatedAds) config_.simulatedAds->eventThread = EventThread::Main;
    // Ads fill at once: whether one has loaded yet is not part of a state, so it must not depend
    // on how long ago the path to that state asked for one.
    if (config_.simulatedAds) {
        config_.simulatedAds->network.loadDelay = 0;
        config_.simulatedAds->videoAds.loadDelay = 0;
    }
}

// The runtime goes first because it was given raw pointers to the store, the ads and the
// listeners. The destructor is defined here since Recorder, held by unique_ptr, is a complete type
// only in this file.
ExplorePlayer::~ExplorePlayer() {
    rt_.reset();
}

// Replaces the running game by a fresh one on whatever the store holds. The old one is taken down
// in order of dependence: the runtime, then the clock that refers to the ads, then the ads. The
// store is left alone, so the caller decides whether this is a new game (reset() empties it first)
// or a reopened one (Quit).
void ExplorePlayer::build() {
    rt_.reset();
    adClock_.reset();
    ads_.reset();
    Services services;
    services.store = &store_;
    if (config_.simulatedAds) {
        ads_ = std::make_unique<SimulatedAds>(*config_.simulatedAds);
        services.ads = &ads_->network();
        services.videoAds = &ads_->videoAds();
    }
    services.settings = config_.settings;
    // Each build starts from the same seed, so that the same moves after a reset lead to the same
    // state.
    services.seed = config_.seed;
    rt_ = std::make_unique<Runtime>(*config_.def, *config_.types, services);
    // The object ids bound for the previous runtime mean nothing in this one, so the rules start
    // unbound.
    leftOut_ = LeftOut(config_.leftOut);
    if (ads_) {
        adClock_ = std::make_unique<AdClock>(*ads_);
        rt_->addListener(adClock_.get());
    }
    // Kept across builds, so a quit in the middle of run() goes on filling the same record.
    if (!recorder_) recorder_ = std::make_unique<Recorder>();
    rt_->addListener(recorder_.get());
    content::Diagnostics diag;
    rt_->start(diag);
    rt_->prepare();
}

// The left-out facts depend on the state of the moment and are worked out for every call. text()
// uses the same facts, so it describes exactly what the key tells apart.
StateKey ExplorePlayer::key() const {
    const LeftOutFacts unread = leftOut_.now(*rt_);
    return stateKey(*rt_, store_, ads_.get(), &unread);
}

std::string ExplorePlayer::text() const {
    const LeftOutFacts unread = leftOut_.now(*rt_);
    return stateText(*rt_, store_, ads_.get(), &unread);
}

// The store must be empty before build(), or the new runtime would start on saved progress.
void ExplorePlayer::reset() {
    for (const auto& key : store_.keys()) store_.erase(key);
    build();
}

std::string ExplorePlayer::tapLine(int target) const {
    return "tap " + targetName(target);
}

const std::string& ExplorePlayer::targetName(int target) const {
    return config_.def->objects[static_cast<std::size_t>(target)].name;
}

// Where a tap on the target would land now, or nothing if it cannot be tapped. Names may repeat,
// so candidates are matched by the address of their definition. The first match decides alone: if
// it is not live, or is a scene object with its collider off, the answer is nothing.
std::optional<glm::vec2> ExplorePlayer::aim(int target, ObjectId* id) const {
    const content::ObjectDef* def = &config_.def->objects[static_cast<std::size_t>(target)];
    for (ObjectId candidate : rt_->findAll(def->name)) {
        if (rt_->defOf(candidate) != def) continue;
        *id = candidate;
        if (!rt_->live(candidate)) return std::nullopt;
        // The collider is asked for only on scene objects; UI objects are judged by being live and
        // having a tap point.
        const bool ui = def->ui.kind != content::UiKind::None;
        if (!ui && !rt_->colliderEnabled(candidate)) return std::nullopt;
        return rt_->tapPointOf(candidate, nullptr);
    }
    return std::nullopt;
}

std::vector<ExploreAction> ExplorePlayer::moves(bool tapsWhilePending, bool noQuit) const {
    std::vector<ExploreAction> out;
    const bool waiting = pending();
    if (!waiting || tapsWhilePending) {
        for (int target : targets_) {
            const auto t = static_cast<std::size_t>(target);
            // Puzzle inputs come in through addEntries() instead. Ways are skipped only at rest,
            // where ways() lists them; during a sequence ways() is empty, so they are offered here
            // as plain taps.
            if (puzzleInput_[t] || (way_[t] && !waiting)) continue;
            if (auto a = tapOn(target)) out.push_back(*a);
        }
        addEntries(out);
        // At most one action per route, aimed at the first opening button that can be tapped. Its
        // `taps` stay empty, which tells takeRoute() to look for the buttons as it goes.
        for (std::size_t r = 0; r < menu_.size(); ++r)
            for (int button : menu_[r].taps.front().buttons)
                if (auto a = tapOn(button)) {
                    a->kind = ExploreAction::Kind::Menu;
                    a->route = static_cast<int>(r);
                    out.push_back(*a);
                    break;
                }
    }
    const auto only = [](ExploreAction::Kind kind) {
        ExploreAction a;
        a.kind = kind;
        return a;
    };
    if (waiting) out.push_back(only(ExploreAction::Kind::Wait));
    if (!noQuit) out.push_back(only(ExploreAction::Kind::Quit));
    return out;
}

std::vector<ExploreAction> ExplorePlayer::ways() const {
    std::vector<ExploreAction> out;
    if (pending()) return out;
    for (int target : targets_)
        if (way_[static_cast<std::size_t>(target)])
            if (auto a = tapOn(target)) out.push_back(*a);
    return out;
}

// The point is kept for scriptLines(); making the move aims again.
std::optional<ExploreAction> ExplorePlayer::tapOn(int target) const {
    ObjectId id;
    auto point = aim(target, &id);
    if (!point) return std::nullopt;
    ExploreAction a;
    a.kind = ExploreAction::Kind::Tap;
    a.target = target;
    a.x = point->x;
    a.y = point->y;
    return a;
}

// Offers each puzzle move as one action whose taps are looked up by "Type.Operation". All its
// inputs must be tappable now: with three inputs of which the second is blocked, the whole entry
// is dropped, not shortened.
void ExplorePlayer::addEntries(std::vector<ExploreAction>& out) const {
    for (const auto& [name, b] : rt_->behaviours()) {
        const PuzzleKind* kind = puzzleKindOf(*b);
        if (!kind) continue;
        for (const PuzzleMove& move : kind->moves(*rt_, *b)) {
            ExploreAction a;
            a.kind = ExploreAction::Kind::Entry;
            a.entry = move.entry;
            bool tappable = true;
            for (const auto& op : move.ops) {
                auto it = opTarget_.find(std::string(b->typeName()) + "." + op);
                ObjectId id;
                // The order of the tests matters: aim() reads the iterator, which must not be the
                // end.
                tappable = tappable && it != opTarget_.end() && aim(it->second, &id);
                if (!tappable) break;
                a.taps.push_back(it->second);
            }
            if (tappable && !a.taps.empty()) {
                a.target = a.taps.front();
                out.push_back(std::move(a));
            }
        }
    }
}

// Only delivers the tap and plays no frame; the callers decide how much time passes after it.
bool ExplorePlayer::tap(int target, std::string* whyNot) {
    ObjectId id;
    auto point = aim(target, &id);
    if (!point) {
        *whyNot = "\"" + targetName(target) + "\" cannot be tapped";
        return false;
    }
    rt_->tapAt(point->x, point->y);
    return true;
}

// Makes the route in one of two ways. With `taps` empty, as moves() gives it, the buttons are
// chosen as their turn comes; with `taps` filled, as in a replay, exactly those are pressed and
// any that cannot be tapped is a failure. Either way the taps and frames are written anew, which
// lets replay() compare the totals.
bool ExplorePlayer::takeRoute(ExploreAction& action, std::string* whyNot) {
    const std::vector<int> made = std::move(action.taps);
    action.taps.clear();
    action.tapFrames.clear();
    action.frames = 0;
    const auto press = [&](int button) {
        // A finger's pace, as for any tap: outside a sequence the game comes to rest after each.
        const bool inSequence = pending();
        if (!tap(button, whyNot)) return false;
        int frames = 0;
        if (!inSequence) {
            rt_->frame(Runtime::kFrame);
            frames = 1 + rest(config_.restFrames);
        }
        action.taps.push_back(button);
        action.tapFrames.push_back(frames);
        action.frames += frames;
        return true;
    };
    // Made again as it was made: the same buttons.
    if (!made.empty()) return std::all_of(made.begin(), made.end(), press);
    // The first button of each tap that can be tapped when its turn comes; a tap none of whose
    // buttons can be ends the route there, unless it may be missing.
    for (const MenuTap& t : menu_[static_cast<std::size_t>(action.route)].taps) {
        const auto it = std::find_if(t.buttons.begin(), t.buttons.end(), [&](int b) {
            ObjectId id;
            return aim(b, &id).has_value();
        });
        // In "the hint's video" a missing video button is passed over and the route goes on to
        // close the hint. A missing button that is not optional ends the route early, which still
        // counts as success, with the taps made so far.
        if (it == t.buttons.end() && t.optional) continue;
        if (it == t.buttons.end()) break;
        if (!press(*it)) return false;
    }
    return true;
}

// Plays one script line straight on the runtime. The frames it plays are not put into the action,
// since the line itself says how long it lasts.
bool ExplorePlayer::playLine(const std::string& line, std::string* whyNot) {
    std::istringstream in(line);
    std::string verb, name;
    in >> verb;
    const auto bad = [&] {
        *whyNot = "cannot play \"" + line + "\"";
        return false;
    };
    if (verb == "tap") {
        in >> name;
        const ObjectId id = rt_->find(name);
        auto point = id.valid() ? rt_->tapPointOf(id, whyNot) : std::nullopt;
        if (!point) return bad();
        rt_->tapAt(point->x, point->y);
    } else if (verb == "tap-at") {
        float x = 0, y = 0;
        if (!(in >> x >> y)) return bad();
        rt_->tapAt(x, y);
    } else if (verb == "wait") {
        double seconds = 0;
        if (!(in >> seconds)) return bad();
        // Rounded to the nearest whole frame, so a wait shorter than half a frame plays none.
        playFrames(std::lround(seconds / Runtime::kFrame));
    } else if (verb == "frames") {
        long n = 0;
        if (!(in >> n)) return bad();
        playFrames(n);
    } else if (verb == "settle") {
        // Ends when no call is pending or the limit is used up. Passing only what remains keeps a
        // skip of quiet frames from overshooting the limit.
        for (int n = 0; n < config_.stepFrameLimit && pending();)
            n += playFrame(config_.stepFrameLimit - n);
    } else if (verb == "slider") {
        float v = 0;
        if (!(in >> name >> v)) return bad();
        const ObjectId id = rt_->find(name);
        if (!id.valid() || !rt_->setSlider(id, v, whyNot)) return bad();
    } else {
        return bad();
    }
    return true;
}

// A 64-bit FNV-1a hash over the keys in the order the store lists them. The closing 1 or 2 tells
// an unset key from a set one and also marks where a key ends, so "ab","c" and "a","bc" feed in
// different bytes.
std::uint64_t ExplorePlayer::keysHash() const {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const auto& key : store_.keys()) {
        for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        h = (h ^ (store_.read(key) ? 2u : 1u)) * 0x100000001b3ULL;
    }
    return h;
}

int ExplorePlayer::savedKeys() const {
    const auto keys = store_.keys();
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [&](const auto& k) { return store_.read(k); }));
}

// Returns how many frames passed. When nothing can be skipped it plays one, so a loop that counts
// the result up always moves on.
int ExplorePlayer::playFrame(int most) {
    if (const int quiet = rt_->skipQuietFrames(most)) return quiet;
    rt_->frame(Runtime::kFrame);
    return 1;
}

// The cap makes a long count fit the int that playFrame() takes; larger counts take several
// rounds.
void ExplorePlayer::playFrames(long n) {
    while (n > 0) n -= playFrame(static_cast<int>(std::min<long>(n, 1 << 30)));
}

// Plays until a step is pending or the limit is reached, and returns the frames played. It does
// not stop early because the game looks still: with nothing scheduled it uses the whole limit. If
// a step is already pending it returns 0.
int ExplorePlayer::rest(int limit) {
    int n = 0;
    // Quiet frames schedule nothing: only a frame that runs something can begin a sequence.
    while (n < limit && !pending()) {
        n += playFrame(limit - n);
    }
    return n;
}

MoveRecord ExplorePlayer::apply(ExploreAction& action) {
    return run(action, true);
}

// Works on a copy because run() overwrites the frame counts. A different count means the game took
// another course: a tap that once rested for 1 + 360 = 361 frames but now starts a sequence on the
// fifth frame of the rest takes 6, and the replay fails.
MoveRecord ExplorePlayer::replay(const ExploreAction& action) {
    ExploreAction copy = action;
    MoveRecord r = run(copy, false);
    if (r.ok && copy.frames != action.frames) {
        r.ok = false;
        r.whyNot = "the move took " + std::to_string(copy.frames) + " frames instead of " +
                   std::to_string(action.frames);
    }
    return r;
}

MoveRecord ExplorePlayer::run(ExploreAction& action, bool record) {
    recorder_->record = {};
    recorder_->on = record;
    rt_->prepare();
    // Read before the tap, which may itself schedule a step. Read afterwards, a tap that starts a
    // sequence would be taken for one made inside it and get no frame.
    const bool wasPending = pending();
    MoveRecord failed;
    switch (action.kind) {
        case ExploreAction::Kind::Tap: {
            if (!tap(action.target, &failed.whyNot)) {
                failed.ok = false;
                recorder_->on = false;
                return failed;
            }
            // A tap in the middle of a sequence lets no time pass: the sequence's own steps are
            // the explorer's clock there, and a tap that does nothing leaves the state as it was.
            action.frames = 0;
            if (wasPending) break;
            rt_->frame(Runtime::kFrame);
            action.frames = 1 + rest(config_.restFrames);
            break;
        }
        case ExploreAction::Kind::Entry: {
            // A finger's pace: one frame after each tap, and the game left to rest after the last.
            for (int target : action.taps) {
                // A failure here returns at once with the earlier taps already played, so the game
                // then stands partway through the entry.
                if (!tap(target, &failed.whyNot)) {
                    failed.ok = false;
                    recorder_->on = false;
                    return failed;
                }
                rt_->frame(Runtime::kFrame);
            }
            // Counts the frame after the last tap plus the rest. The single frames between the
            // taps are not included; scriptLines() writes them out.
            action.frames = 1 + rest(config_.restFrames);
            break;
        }
        case ExploreAction::Kind::Menu:
            if (!takeRoute(action, &failed.whyNot)) {
                failed.ok = false;
                recorder_->on = false;
                return failed;
            }
            break;
        case ExploreAction::Kind::Line:
            if (!playLine(action.line, &failed.whyNot)) {
                failed.ok = false;
                recorder_->on = false;
                return failed;
            }
            break;
        case ExploreAction::Kind::Wait: {
            // The step has come due once the pending calls differ from these. If it takes 30
            // frames and another step follows, rest() adds 0 and the move is 30 frames; if it was
            // the last one and nothing new starts, it is 30 + 360 = 390 with the default rest.
            const auto before = rt_->pendingCalls();
            int n = 0;
            while (n < config_.stepFrameLimit) {
                n += playFrame(config_.stepFrameLimit - n);
                if (rt_->pendingCalls() != before) break;
            }
            action.frames = n + rest(config_.restFrames);
            break;
        }
        case ExploreAction::Kind::Quit: {
            // The app is closed and opened again: nothing but the store survives.
            build();
            recorder_->on = record;
            action.continued = false;
            action.frames = 0;
            // With no continue to tap, the move still succeeds: `continued` stays false, no frame
            // is played and the game is left as build() started it.
            ObjectId conti = rt_->find(config_.continueTarget);
            if (conti.valid()) {
                if (auto point = rt_->tapPointOf(conti, nullptr)) {
                    rt_->tapAt(point->x, point->y);
                    rt_->frame(Runtime::kFrame);
                    action.continued = true;
                    action.frames = 1 + rest(config_.restFrames);
                }
            }
            break;
        }
    }
    recorder_->on = false;
    // `ok` keeps its default of true here. The moved-out record is set afresh at the start of the
    // next run().
    return std::move(recorder_->record);
}

// Expects an action that has been applied, since the frame counts, and for a menu route the taps
// too, are known only then.
std::vector<std::string> ExplorePlayer::scriptLines(const ExploreAction& action) const {
    std::vector<std::string> out;
    const auto frames = [&] {
        if (action.frames > 0) out.push_back("frames " + std::to_string(action.frames));
    };
    switch (action.kind) {
        case ExploreAction::Kind::Tap:
            out.push_back(uniqueName_[static_cast<std::size_t>(action.target)]
                              ? tapLine(action.target)
                              : "tap-at " + number(action.x) + " " + number(action.y));
            frames();
            break;
        case ExploreAction::Kind::Entry:
            // A comment line in the script, which playsAlong() turns away when such a script is
            // walked along.
            out.push_back("# the " + std::string(entryName(action.entry)) + " entry");
            for (std::size_t i = 0; i < action.taps.size(); ++i) {
                out.push_back(tapLine(action.taps[i]));
                // The last tap gets no line of its own because its frame is the 1 in `frames`.
                // Three taps resting in full give: tap, frames 1, tap, frames 1, tap, frames 361.
                if (i + 1 < action.taps.size()) out.push_back("frames 1");
            }
            frames();
            break;
        case ExploreAction::Kind::Wait:
            frames();
            break;
        case ExploreAction::Kind::Menu:
            out.push_back("# the menu: " +
                          std::string(menu_[static_cast<std::size_t>(action.route)].what));
            for (std::size_t i = 0; i < action.taps.size(); ++i) {
                out.push_back(tapLine(action.taps[i]));
                // A tap made inside a sequence has 0 frames, and its successor follows at the same
                // moment.
                if (action.tapFrames[i] > 0)
                    out.push_back("frames " + std::to_string(action.tapFrames[i]));
            }
            break;
        case ExploreAction::Kind::Line:
            out.push_back(action.line);
            break;
        case ExploreAction::Kind::Quit:
            out.push_back("restart");
            if (action.continued) {
                out.push_back("tap " + config_.continueTarget);
                frames();
            }
            break;
    }
    return out;
}

}  // namespace se
