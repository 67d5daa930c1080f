#include "engine/script/script.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/render/label_text.h"
#include "engine/scene/transform.h"

namespace se {

namespace {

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

bool parseFloat(const std::string& s, double* v) {
    try {
        std::size_t used = 0;
        *v = std::stod(s, &used);
        return used == s.size() && std::isfinite(*v);
    } catch (...) {
        return false;
    }
}

class Runner {
  public:
    Runner(const std::string& name, ScriptRun run) : name_(name), run_(run) {}

    int line(int number, const std::string& text) {
        const int status = command(number, text);
        if (run_.narrate) narrateChanges();
        return status;
    }

  private:
    int command(int number, const std::string& text) {
        number_ = number;
        // What the next frame would start first (after a load or a restart) has started before
        // any command looks at the scene.
        run_.session.rt().prepare();
        bool ok = true;
        auto t = tokenize(text, &ok);
        if (!ok) return broken("unterminated quote");
        if (t.empty()) return kScriptPassed;
        const std::string& cmd = t[0];
        auto need = [&](std::size_t n) { return t.size() == n; };
        Runtime& rt = run_.session.rt();

        if (cmd == "tap" && need(2)) return tap(t[1]);
        if (cmd == "tap-at" && need(3)) {
            double x, y;
            if (!parseFloat(t[1], &x) || !parseFloat(t[2], &y))
                return broken("tap-at takes X Y in reference pixels");
            auto outcome = rt.tapAt(static_cast<float>(x), static_cast<float>(y));
            narrateTap(outcome);
            return kScriptPassed;
        }
        if (cmd == "wait" && need(2)) {
            double s;
            if (!parseFloat(t[1], &s) || s < 0) return broken("wait takes seconds");
            rt.advance(s);
            return kScriptPassed;
        }
        if (cmd == "frames" && need(2)) {
            double n;
            if (!parseFloat(t[1], &n) || n < 0 || n != std::floor(n))
                return broken("frames takes a whole number");
            for (long i = 0; i < static_cast<long>(n); ++i) rt.frame(Runtime::kFrame);
            return kScriptPassed;
        }
        if (cmd == "settle" && (need(1) || need(2))) {
            // Plays fixed frames until no delayed call is pending (at most the given seconds).
            double limit = 600;
            if (need(2) && !parseFloat(t[1], &limit)) return broken("settle takes at most seconds");
            const double end = rt.time() + limit;
            while (!rt.pendingCalls().empty() && rt.time() < end) rt.frame(Runtime::kFrame);
            if (!rt.pendingCalls().empty())
                return fail("calls still pending after " + t.back() +
                            " s: " + rt.pendingCalls()[0]);
            return kScriptPassed;
        }
        if (cmd == "slider" && need(3)) {
            double v;
            if (!parseFloat(t[2], &v)) return broken("slider takes NAME VALUE");
            ObjectId id = rt.find(t[1]);
            if (!id.valid()) return broken("no object \"" + t[1] + "\"");
            std::string why;
            if (!rt.setSlider(id, static_cast<float>(v), &why))
                return fail("cannot move slider: " + why);
            return kScriptPassed;
        }
        if (cmd == "call" && need(2)) {
            std::string why;
            if (!rt.call(t[1], &why)) return broken(why);
            return kScriptPassed;
        }
        if (cmd == "restart" && need(1)) {
            run_.session.restart();
            soundCursor_ = logCursor_ = narratedLogs_ = 0;
            shownTexts_.clear();
            say("(the app is closed and opened again)");
            return kScriptPassed;
        }
        if (cmd == "store" && need(2)) {
            run_.session.store().write(t[1], true);
            return kScriptPassed;
        }
        if (cmd == "pause" && need(1)) {
            rt.setPaused(true);
            return kScriptPassed;
        }
        if (cmd == "resume" && need(1)) {
            rt.setPaused(false);
            return kScriptPassed;
        }
        if (cmd == "language" && need(2)) {
            if (t[1] != "en" && t[1] != "ja") return broken("language is en or ja");
            rt.setLanguage(t[1]);
            return kScriptPassed;
        }
        if (cmd == "say" && need(2)) {
            say(t[1]);
            return kScriptPassed;
        }
        if (cmd == "dump" && need(2)) {
            std::ofstream f(t[1]);
            if (!f) return broken("cannot write \"" + t[1] + "\"");
            // Keys and log lines may hold any bytes (a script's `store`, a save from elsewhere):
            // bytes that are not UTF-8 come out as U+FFFD instead of stopping the game.
            f << rt.dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            return kScriptPassed;
        }
        if (cmd == "expect" && t.size() >= 2) return expect(t);
        return broken("unknown command or wrong arguments: " + text);
    }

    // Tells what a player would read after each step: lines of text that came on screen (the
    // dialogue, a hint) and the puzzles' solves.
    void narrateChanges() {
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
        for (; narratedLogs_ < logs.size(); ++narratedLogs_) {
            const auto& l = logs[narratedLogs_];
            if (l.text == "true" || l.text == "OK")
                run_.out << "  (it opens)\n";
            else if (l.warning)
                run_.out << "  (warning: " << l.text << ")\n";
        }
    }

    int broken(const std::string& msg) {
        run_.err << name_ << ":" << number_ << ": " << msg << "\n";
        return kScriptBroken;
    }
    int fail(const std::string& msg) {
        run_.err << name_ << ":" << number_ << ": " << msg << "\n";
        return kScriptFailed;
    }
    void say(const std::string& s) {
        if (run_.narrate) run_.out << s << "\n";
    }

    void narrateTap(const TapOutcome& o) {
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

    int tap(const std::string& name) {
        Runtime& rt = run_.session.rt();
        ObjectId id = rt.find(name);
        if (!id.valid()) return broken("no object \"" + name + "\"");
        std::string why;
        auto point = rt.tapPointOf(id, &why);
        if (!point) return fail("cannot tap \"" + name + "\": " + why);
        narrateTap(rt.tapAt(point->x, point->y));
        return kScriptPassed;
    }

    SceneObject object(const std::string& name, int* status) {
        Runtime& rt = run_.session.rt();
        ObjectId id = rt.find(name);
        if (!id.valid()) *status = broken("no object \"" + name + "\"");
        return SceneObject(&rt, id);
    }

    int expect(const std::vector<std::string>& t) {
        Runtime& rt = run_.session.rt();
        const std::string& what = t[1];
        int status = kScriptPassed;
        auto flagCheck = [&](bool want, bool got, const std::string& desc) {
            return want == got ? kScriptPassed : fail("expected " + desc + ", found the opposite");
        };
        if ((what == "shown" || what == "hidden" || what == "live" || what == "not-live") &&
            t.size() == 3) {
            SceneObject o = object(t[2], &status);
            if (status) return status;
            if (what == "shown" || what == "hidden")
                return flagCheck(what == "shown", o.shown(), t[2] + " " + what);
            return flagCheck(what == "live", o.live(), t[2] + " " + what);
        }
        if (what == "collider" && t.size() == 4 && (t[3] == "on" || t[3] == "off")) {
            SceneObject o = object(t[2], &status);
            if (status) return status;
            return flagCheck(t[3] == "on", o.colliderEnabled(),
                             "the hit box of " + t[2] + " " + t[3]);
        }
        if (what == "material" && t.size() == 4) {
            SceneObject o = object(t[2], &status);
            if (status) return status;
            if (!rt.materialNamed(t[3]).valid()) return broken("no material \"" + t[3] + "\"");
            std::string got = rt.materialName(o.material());
            return got == t[3] ? kScriptPassed
                               : fail("expected material " + t[3] + " on " + t[2] + ", found " +
                                      (got.empty() ? "none" : got));
        }
        if (what == "text" && t.size() == 4) {
            SceneObject o = object(t[2], &status);
            if (status) return status;
            return o.text() == t[3] ? kScriptPassed
                                    : fail("expected text \"" + t[3] + "\" on " + t[2] +
                                           ", found \"" + o.text() + "\"");
        }
        if ((what == "key" || what == "no-key") && t.size() == 3) {
            const bool has = run_.session.store().exists(t[2]) && run_.session.store().read(t[2]);
            return flagCheck(what == "key", has,
                             "key \"" + t[2] + "\" " + (what == "key" ? "stored" : "not stored"));
        }
        if (what == "value" && t.size() == 4) return expectValue(t[2], t[3]);
        if (what == "log" && t.size() == 3) {
            const auto& logs = rt.logs();
            for (std::size_t i = logCursor_; i < logs.size(); ++i)
                if (logs[i].text == t[2]) {
                    logCursor_ = i + 1;
                    return kScriptPassed;
                }
            return fail("expected the log line \"" + t[2] + "\"" + recentLogs());
        }
        if (what == "sound" && t.size() == 3) {
            const auto& sounds = rt.sounds();
            auto dot = t[2].rfind('.');
            if (dot == std::string::npos) return broken("expect sound takes BEHAVIOUR.SLOT");
            std::string beh = t[2].substr(0, dot), slot = t[2].substr(dot + 1), object;
            if (auto slash = beh.find('/'); slash != std::string::npos) {
                object = beh.substr(0, slash);
                beh = beh.substr(slash + 1);
            }
            std::string why;
            if (!rt.findBehaviour(object.empty() ? beh : object + "/" + beh, &why))
                return broken(why);
            for (std::size_t i = soundCursor_; i < sounds.size(); ++i)
                if (sounds[i].behaviour == beh && sounds[i].slot == slot &&
                    (object.empty() || sounds[i].object == object)) {
                    soundCursor_ = i + 1;
                    return kScriptPassed;
                }
            return fail("expected the sound " + t[2] + " since the previous expect sound" +
                        recentSounds());
        }
        if (what == "silence" && t.size() == 2) {
            const auto& sounds = rt.sounds();
            if (soundCursor_ == sounds.size()) return kScriptPassed;
            return fail("expected no sound since the previous expect sound" + recentSounds());
        }
        if (what == "camera" && t.size() == 9 && t[5] == "/") {
            double v[6];
            for (int i = 0; i < 6; ++i)
                if (!parseFloat(t[static_cast<std::size_t>(i < 3 ? 2 + i : 3 + i)], &v[i]))
                    return broken("expect camera X Y Z / EX EY EZ");
            ObjectId cam = rt.activeCamera();
            if (!cam.valid()) return fail("no camera is live");
            const Vec3 p = rt.worldPosition(cam), e = rt.worldEuler(cam);
            const bool posOk = std::abs(p.x - v[0]) <= 1e-3 && std::abs(p.y - v[1]) <= 1e-3 &&
                               std::abs(p.z - v[2]) <= 1e-3;
            const bool rotOk = sameRotation(
                e,
                Vec3{static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5])});
            if (posOk && rotOk) return kScriptPassed;
            std::ostringstream s;
            s << "expected the camera at (" << v[0] << ", " << v[1] << ", " << v[2] << ") / ("
              << v[3] << ", " << v[4] << ", " << v[5] << "), found (" << p.x << ", " << p.y << ", "
              << p.z << ") / (" << e.x << ", " << e.y << ", " << e.z << ")";
            return fail(s.str());
        }
        return broken("unknown expectation: expect " + what);
    }

    int expectValue(const std::string& ref, const std::string& want) {
        Runtime& rt = run_.session.rt();
        auto dot = ref.rfind('.');
        if (dot == std::string::npos) return broken("expect value takes BEHAVIOUR.FIELD V");
        std::string why;
        Behaviour* b = rt.findBehaviour(ref.substr(0, dot), &why);
        if (!b) return broken(why);
        const ValueEntry* v = b->registry().findValue(ref.substr(dot + 1));
        if (!v)
            return broken(std::string(b->typeName()) + " has no field \"" + ref.substr(dot + 1) +
                          "\"");
        std::string got;
        bool match = false;
        double num;
        switch (v->kind) {
            case ValueKind::Bool:
            case ValueKind::AtomicBool: {
                const bool value = v->kind == ValueKind::Bool
                                       ? *static_cast<const bool*>(v->target)
                                       : static_cast<const std::atomic<bool>*>(v->target)->load();
                if (want != "true" && want != "false") return broken("a flag is true or false");
                got = value ? "true" : "false";
                match = got == want;
                break;
            }
            case ValueKind::Int:
                if (!parseFloat(want, &num)) return broken("an int field takes a number");
                got = std::to_string(*static_cast<const int*>(v->target));
                match = *static_cast<const int*>(v->target) == num;
                break;
            case ValueKind::Float:
                if (!parseFloat(want, &num)) return broken("a float field takes a number");
                got = std::to_string(*static_cast<const float*>(v->target));
                match = std::abs(*static_cast<const float*>(v->target) - num) <= 1e-4;
                break;
            case ValueKind::String:
                got = *static_cast<const std::string*>(v->target);
                match = got == want;
                break;
        }
        return match ? kScriptPassed : fail("expected " + ref + " = " + want + ", found " + got);
    }

    std::string recentSounds() const {
        const auto& s = run_.session.rt().sounds();
        std::string out = "; played since: ";
        if (soundCursor_ >= s.size()) return out + "nothing";
        for (std::size_t i = soundCursor_; i < s.size() && i < soundCursor_ + 8; ++i)
            out += (i > soundCursor_ ? ", " : "") + s[i].behaviour + "." + s[i].slot;
        return out;
    }
    std::string recentLogs() const {
        const auto& l = run_.session.rt().logs();
        std::string out = "; logged since: ";
        if (logCursor_ >= l.size()) return out + "nothing";
        for (std::size_t i = logCursor_; i < l.size() && i < logCursor_ + 5; ++i)
            out += (i > logCursor_ ? ", \"" : "\"") + l[i].text + "\"";
        return out;
    }

    std::string name_;
    ScriptRun run_;
    int number_ = 0;
    std::size_t soundCursor_ = 0, logCursor_ = 0, narratedLogs_ = 0;
    std::set<std::uint32_t> shownTexts_;
};

}  // namespace

int runScript(const std::string& text, const std::string& name, ScriptRun run) {
    Runner runner(name, run);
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
