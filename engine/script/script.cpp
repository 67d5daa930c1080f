#include "engine/script/script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/render/label_text.h"
#include "engine/script/script_runner.h"
#include "engine/signals/stop_request.h"

namespace se {

namespace script {

std::vector<std::string> tokenize(const std::string& line, bool* ok) {
    std::vector<std::string> out;
    std::size_t i = 0;
    *ok = true;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        if (line[i] == '"') {
            std::string s;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                s += line[i++];
            }
            if (i >= line.size()) *ok = false;
            ++i;
            out.push_back(s);
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// strtod rather than std::stod: the browser build does not catch exceptions.
bool parseFloat(const std::string& s, double* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    *v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(*v);
}

// One command of the language: its name, how many arguments it takes, and what runs it.
struct Runner::Verb {
    const char* name;
    std::size_t minArgs, maxArgs;  // after the verb itself
    int (Runner::*run)(const Args& t);
};

// clang-format off
const Runner::Verb Runner::kVerbs[] = {
    {"tap",      1, 1, &Runner::tap},
    {"tap-at",   2, 2, &Runner::tapAt},
    {"wait",     1, 1, &Runner::wait},
    {"frames",   1, 1, &Runner::frames},
    {"settle",   0, 1, &Runner::settle},
    {"skip",     0, 0, &Runner::skip},
    {"close-ad", 0, 0, &Runner::closeAd},
    {"slider",   2, 2, &Runner::slider},
    {"call",     1, 1, &Runner::call},
    {"restart",  0, 0, &Runner::restart},
    {"store",    1, 1, &Runner::store},
    {"pause",    0, 0, &Runner::pause},
    {"resume",   0, 0, &Runner::resume},
    {"language", 1, 1, &Runner::language},
    {"say",      1, 1, &Runner::say},
    {"dump",     1, 1, &Runner::dump},
    {"expect",   1, SIZE_MAX, &Runner::expect},
};
// clang-format on

int Runner::line(int number, const std::string& text) {
    number_ = number;
    if (stopRequested()) return stopped();
    const int status = command(text);
    if (run_.narrate) narrateChanges();
    return status;
}

int Runner::command(const std::string& text) {
    if (text.size() > kMaxLineBytes)
        return broken("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // What the next frame would start first (after a load or a restart) has started before
    // any command looks at the scene.
    run_.session.rt().prepare();
    bool ok = true;
    auto t = tokenize(text, &ok);
    if (!ok) return broken("unterminated quote");
    if (t.empty()) return kScriptPassed;
    const std::size_t args = t.size() - 1;
    for (const Verb& verb : kVerbs)
        if (t[0] == verb.name && args >= verb.minArgs && args <= verb.maxArgs)
            return (this->*verb.run)(t);
    return broken("unknown command or wrong arguments: " + text);
}

int Runner::tap(const Args& t) {
    Runtime& rt = run_.session.rt();
    ObjectId id = rt.find(t[1]);
    if (!id.valid()) return broken("no object \"" + t[1] + "\"");
    std::string why;
    auto point = rt.tapPointOf(id, &why);
    if (!point) return fail("cannot tap \"" + t[1] + "\": " + why);
    narrateTap(rt.tapAt(point->x, point->y));
    return kScriptPassed;
}

int Runner::tapAt(const Args& t) {
    double x, y;
    if (!parseFloat(t[1], &x) || !parseFloat(t[2], &y))
        return broken("tap-at takes X Y in reference pixels");
    narrateTap(run_.session.rt().tapAt(static_cast<float>(x), static_cast<float>(y)));
    return kScriptPassed;
}

int Runner::playFrames(double count) {
    Runtime& rt = run_.session.rt();
    for (double i = 0; i < count; ++i) {
        if (stopRequested()) return stopped();
        rt.frame(Runtime::kFrame);
        sequences_.watch(rt);
    }
    return kScriptPassed;
}

int Runner::skip(const Args&) {
    // What the player's skip control does: offered only once a sequence has played a second.
    Runtime& rt = run_.session.rt();
    sequences_.watch(rt);
    if (!sequences_.offered())
        return fail("nothing to skip: no timed sequence has played for " +
                    std::to_string(static_cast<int>(SequenceSkip::kOfferAfter)) + " s");
    SimulatedAds* ads = run_.session.simulatedAds();
    sequences_.skip(rt, [ads] { return ads && ads->fullScreen(); });
    return kScriptPassed;
}

int Runner::closeAd(const Args&) {
    // The close control of a full-screen ad, which lies over the game and never reaches it.
    SimulatedAds* ads = run_.session.simulatedAds();
    if (!ads || !ads->fullScreen()) return fail("no full-screen advertisement to close");
    ads->closeFullScreen();
    return kScriptPassed;
}

int Runner::stopped() {
    return broken("stopped by signal " + std::to_string(stopRequested()));
}

int Runner::wait(const Args& t) {
    double s;
    if (!parseFloat(t[1], &s) || s < 0 || s > kMaxSeconds)
        return broken("wait takes seconds from 0 to " + std::to_string(int(kMaxSeconds)));
    // Rounded to the nearest frame, as the runtime's own advance does.
    return playFrames(std::round(s / Runtime::kFrame));
}

int Runner::frames(const Args& t) {
    double n;
    if (!parseFloat(t[1], &n) || n < 0 || n != std::floor(n) ||
        n > std::round(kMaxSeconds / Runtime::kFrame))
        return broken("frames takes a whole number from 0 to " +
                      std::to_string(std::lround(kMaxSeconds / Runtime::kFrame)));
    return playFrames(n);
}

int Runner::settle(const Args& t) {
    // Plays fixed frames until no delayed call is pending (at most the given seconds).
    Runtime& rt = run_.session.rt();
    double limit = 600;
    if (t.size() == 2 && (!parseFloat(t[1], &limit) || limit > kMaxSeconds))
        return broken("settle takes at most seconds");
    const double end = rt.time() + limit;
    while (!rt.pendingCalls().empty() && rt.time() < end) {
        if (stopRequested()) return stopped();
        rt.frame(Runtime::kFrame);
    }
    if (!rt.pendingCalls().empty())
        return fail("calls still pending after " + t.back() + " s: " + rt.pendingCalls()[0]);
    return kScriptPassed;
}

int Runner::slider(const Args& t) {
    Runtime& rt = run_.session.rt();
    double v;
    if (!parseFloat(t[2], &v)) return broken("slider takes NAME VALUE");
    ObjectId id = rt.find(t[1]);
    if (!id.valid()) return broken("no object \"" + t[1] + "\"");
    std::string why;
    if (!rt.setSlider(id, static_cast<float>(v), &why)) return fail("cannot move slider: " + why);
    return kScriptPassed;
}

int Runner::call(const Args& t) {
    std::string why;
    if (!run_.session.rt().call(t[1], &why)) return broken(why);
    return kScriptPassed;
}

int Runner::restart(const Args&) {
    run_.session.restart();
    soundCursor_ = logCursor_ = narratedLogs_ = 0;
    shownTexts_.clear();
    sayLine("(the app is closed and opened again)");
    return kScriptPassed;
}

int Runner::store(const Args& t) {
    // A key the store refuses (one the game never writes) is told like any other warning.
    run_.session.store().write(t[1], true);
    return kScriptPassed;
}

int Runner::pause(const Args&) {
    run_.session.rt().setPaused(true);
    return kScriptPassed;
}

int Runner::resume(const Args&) {
    run_.session.rt().setPaused(false);
    return kScriptPassed;
}

int Runner::language(const Args& t) {
    if (t[1] != "en" && t[1] != "ja") return broken("language is en or ja");
    run_.session.rt().setLanguage(t[1]);
    return kScriptPassed;
}

int Runner::say(const Args& t) {
    sayLine(t[1]);
    return kScriptPassed;
}

int Runner::dump(const Args& t) {
    std::ofstream f(t[1]);
    if (!f) return broken("cannot write \"" + t[1] + "\"");
    // Keys and log lines may hold any bytes (a save from elsewhere): bytes that are not UTF-8
    // come out as U+FFFD instead of stopping the game.
    f << run_.session.rt().dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
      << "\n";
    // A full disk shows only when the bytes are flushed.
    f.close();
    if (!f) return broken("cannot write \"" + t[1] + "\"");
    return kScriptPassed;
}

// Tells what a player would read after each step: lines of text that came on screen (the
// dialogue, a hint) and the puzzles' solves.
void Runner::narrateChanges() {
    Runtime& rt = run_.session.rt();
    std::set<std::uint32_t> now;
    for (ObjectId id : rt.uiInDrawOrder()) {
        const auto* d = rt.defOf(id);
        if (!d || d->ui.kind != content::UiKind::Text || !rt.live(id)) continue;
        const std::string said = rt.resolveText(rt.text(id));
        now.insert(id.index);
        if (!shownTexts_.count(id.index) && !said.empty()) run_.out << "  \"" << said << "\"\n";
    }
    shownTexts_ = std::move(now);
    const auto& logs = rt.logs();
    for (narratedLogs_ = std::max(narratedLogs_, logs.first()); narratedLogs_ < logs.size();
         ++narratedLogs_) {
        const auto& l = logs[narratedLogs_];
        if (l.text == "true" || l.text == "OK")
            run_.out << "  (it opens)\n";
        else if (l.warning)
            run_.out << "  (warning: " << l.text << ")\n";
    }
}

int Runner::broken(const std::string& msg) {
    run_.err << name_ << ":" << number_ << ": " << msg << "\n";
    return kScriptBroken;
}

int Runner::fail(const std::string& msg) {
    run_.err << name_ << ":" << number_ << ": " << msg << "\n";
    return kScriptFailed;
}

void Runner::sayLine(const std::string& s) {
    if (run_.narrate) run_.out << s << "\n";
}

void Runner::narrateTap(const TapOutcome& o) {
    if (!run_.narrate) return;
    Runtime& rt = run_.session.rt();
    if (!o.hit) {
        run_.out << "  (the tap lands on nothing)\n";
        return;
    }
    // The words a player knows the target by: its name, else the words written on it; the
    // internal name only when it has neither.
    const auto* d = o.targetDef;
    std::string label = d ? chosenLabel(d->label, rt.language()) : std::string{};
    if (label.empty() && !rt.text(o.target).empty()) label = rt.resolveText(rt.text(o.target));
    if (label.empty()) label = d ? d->name : rt.nameOf(o.target);
    run_.out << "tap " << label;
    for (const auto& op : o.ran) run_.out << "  -> " << op;
    run_.out << "\n";
}

}  // namespace script

int runScript(const std::string& text, const std::string& name, ScriptRun run) {
    script::Runner runner(name, run);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        int status = runner.line(number, line);
        if (status != kScriptPassed) return status;
    }
    return kScriptPassed;
}

}  // namespace se
