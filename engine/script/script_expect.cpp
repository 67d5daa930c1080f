// The expectations of the script language: `expect WHAT ARGS...`, each checked by one function.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>

#include "engine/scene/transform.h"
#include "engine/script/script_runner.h"

namespace se::script {

// What can be expected: the word after `expect`, how many arguments follow it, and the check.
struct Runner::Expectation {
    const char* what;
    // Counts only the words after the name, so "expect" and the name itself are left out.
    std::size_t args;
    int (Runner::*check)(const Args& t);
};

// clang-format off
const Runner::Expectation Runner::kExpectations[] = {
    {"shown",    1, &Runner::expectFlag},
    {"hidden",   1, &Runner::expectFlag},
    {"live",     1, &Runner::expectFlag},
    {"not-live", 1, &Runner::expectFlag},
    {"collider", 2, &Runner::expectCollider},
    {"material", 2, &Runner::expectMaterial},
    {"text",     2, &Runner::expectText},
    {"key",      1, &Runner::expectKey},
    {"no-key",   1, &Runner::expectKey},
    {"value",    2, &Runner::expectValue},
    {"log",      1, &Runner::expectLog},
    {"sound",    1, &Runner::expectSound},
    {"silence",  0, &Runner::expectSilence},
    {"camera",   7, &Runner::expectCamera},
};
// clang-format on

int Runner::expect(const Args& t) {
    // The verb table guarantees at least one argument, so t[1] exists here. Each check may index
    // its arguments without testing the size, because the count must match exactly: `expect
    // camera` has 7 arguments, so t holds 9 words.
    for (const Expectation& e : kExpectations)
        if (t[1] == e.what && t.size() == e.args + 2) return (this->*e.check)(t);
    return unknownExpectation(t);
}

// Reports a broken script rather than a failed expectation. The checks also use it when an
// argument has the right count but not an accepted form.
int Runner::unknownExpectation(const Args& t) {
    return broken("unknown expectation: expect " + t[1]);
}

// On an unknown name the error is already reported and the object returned holds an invalid id, so
// callers must test `status` before using it. On success `status` is left untouched, which is why
// callers set it to kScriptPassed first.
SceneObject Runner::object(const std::string& name, int* status) {
    Runtime& rt = run_.session.rt();
    ObjectId id = rt.find(name);
    if (!id.valid()) *status = broken("no object \"" + name + "\"");
    return SceneObject(&rt, id);
}

// Serves four words: "shown" and "hidden" test the same property with opposite wishes, as do
// "live" and "not-live".
int Runner::expectFlag(const Args& t) {
    int status = kScriptPassed;
    SceneObject o = object(t[2], &status);
    if (status) return status;
    const std::string& what = t[1];
    const bool want = what == "shown" || what == "live";
    const bool got = (what == "shown" || what == "hidden") ? o.shown() : o.live();
    return want == got ? kScriptPassed
                       : fail("expected " + t[2] + " " + what + ", found the opposite");
}

int Runner::expectCollider(const Args& t) {
    if (t[3] != "on" && t[3] != "off") return unknownExpectation(t);
    int status = kScriptPassed;
    SceneObject o = object(t[2], &status);
    if (status) return status;
    return (t[3] == "on") == o.colliderEnabled()
               ? kScriptPassed
               : fail("expected the hit box of " + t[2] + " " + t[3] + ", found the opposite");
}

// A material name the runtime doesn't know is a mistake in the script and gives broken; a known
// material that isn't on the object gives fail.
int Runner::expectMaterial(const Args& t) {
    Runtime& rt = run_.session.rt();
    int status = kScriptPassed;
    SceneObject o = object(t[2], &status);
    if (status) return status;
    if (!rt.materialNamed(t[3]).valid()) return broken("no material \"" + t[3] + "\"");
    std::string got = rt.materialName(o.material());
    return got == t[3] ? kScriptPassed
                       : fail("expected material " + t[3] + " on " + t[2] + ", found " +
                              (got.empty() ? "none" : got));
}

// The comparison is exact, with case and spaces counting. Text with spaces must be quoted in the
// script, or it splits into too many arguments.
int Runner::expectText(const Args& t) {
    int status = kScriptPassed;
    SceneObject o = object(t[2], &status);
    if (status) return status;
    return o.text() == t[3]
               ? kScriptPassed
               : fail("expected text \"" + t[3] + "\" on " + t[2] + ", found \"" + o.text() + "\"");
}

int Runner::expectKey(const Args& t) {
    const bool want = t[1] == "key";
    // A key stored as false counts as not stored, so `no-key` passes both for an absent key and
    // for one holding false.
    const bool has = run_.session.store().exists(t[2]) && run_.session.store().read(t[2]);
    return want == has ? kScriptPassed
                       : fail("expected key \"" + t[2] + "\" " + (want ? "stored" : "not stored") +
                              ", found the opposite");
}

int Runner::expectValue(const Args& t) {
    const std::string& ref = t[2];
    const std::string& want = t[3];
    Runtime& rt = run_.session.rt();
    // Splits at the last dot, so the field name can't contain a dot but the part before it can.
    auto dot = ref.rfind('.');
    if (dot == std::string::npos) return broken("expect value takes BEHAVIOUR.FIELD V");
    std::string why;
    Behaviour* b = rt.findBehaviour(ref.substr(0, dot), &why);
    if (!b) return broken(why);
    const ValueEntry* v = b->registry().findValue(ref.substr(dot + 1));
    if (!v)
        return broken(std::string(b->typeName()) + " has no field \"" + ref.substr(dot + 1) + "\"");
    std::string got;
    bool match = false;
    double num;
    // The target is an untyped pointer, and `kind` alone says what it points to. Each cast must
    // agree with the kind, so a new kind needs its own case here.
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
            // The int is compared as a double, so "3.0" matches 3, while "2.5" is accepted as a
            // number but never matches.
            match = *static_cast<const int*>(v->target) == num;
            break;
        case ValueKind::Float:
            if (!parseFloat(want, &num)) return broken("a float field takes a number");
            got = std::to_string(*static_cast<const float*>(v->target));
            // The tolerance is absolute and absorbs the rounding of decimals held as float: 0.1 in
            // the script differs slightly from 0.1f, yet matches. A field of 0.5 does not match
            // 0.501.
            match = std::abs(*static_cast<const float*>(v->target) - num) <= 1e-4;
            break;
        case ValueKind::String:
            got = *static_cast<const std::string*>(v->target);
            match = got == want;
            break;
    }
    return match ? kScriptPassed : fail("expected " + ref + " = " + want + ", found " + got);
}

// Searches forward from the cursor for an identical line and moves the cursor just past it, so
// expectations must follow the order of logging. With A, B, C logged, expecting B skips A and
// leaves the cursor at 2; C can then be found, but A no longer can. A failure leaves the cursor
// where it was.
int Runner::expectLog(const Args& t) {
    const auto& logs = run_.session.rt().logs();
    for (std::size_t i = std::max(logCursor_, logs.first()); i < logs.size(); ++i)
        if (logs[i].text == t[2]) {
            logCursor_ = i + 1;
            return kScriptPassed;
        }
    return fail("expected the log line \"" + t[2] + "\"" + recentLogs());
}

int Runner::expectSound(const Args& t) {
    Runtime& rt = run_.session.rt();
    const auto& sounds = rt.sounds();
    auto dot = t[2].rfind('.');
    if (dot == std::string::npos) return broken("expect sound takes BEHAVIOUR.SLOT");
    std::string beh = t[2].substr(0, dot), slot = t[2].substr(dot + 1), object;
    // An optional object before the first slash narrows the match: "door/Lock.open" gives object
    // "door", behaviour "Lock" and slot "open". Without it, the sound may come from any object.
    if (auto slash = beh.find('/'); slash != std::string::npos) {
        object = beh.substr(0, slash);
        beh = beh.substr(slash + 1);
    }
    std::string why;
    // Checked before the search so that a misspelt behaviour is reported as a broken script, not
    // as a sound that didn't play.
    if (!rt.findBehaviour(object.empty() ? beh : object + "/" + beh, &why)) return broken(why);
    for (std::size_t i = std::max(soundCursor_, sounds.first()); i < sounds.size(); ++i)
        if (sounds[i].behaviour == beh && sounds[i].slot == slot &&
            (object.empty() || sounds[i].object == object)) {
            // Sounds passed over on the way to the match are consumed too, so a later `expect
            // silence` doesn't see them.
            soundCursor_ = i + 1;
            return kScriptPassed;
        }
    return fail("expected the sound " + t[2] + " since the previous expect sound" + recentSounds());
}

int Runner::expectSilence(const Args&) {
    // Passes only if nothing was played after the last matched sound. The cursor doesn't move, so
    // repeating the check gives the same answer until another sound plays or is matched.
    if (soundCursor_ == run_.session.rt().sounds().size()) return kScriptPassed;
    return fail("expected no sound since the previous expect sound" + recentSounds());
}

int Runner::expectCamera(const Args& t) {
    // The slash is a word of its own between position and angles, so it needs spaces around it.
    if (t[5] != "/") return unknownExpectation(t);
    Runtime& rt = run_.session.rt();
    double v[6];
    // Skips the slash at t[5]: i = 0 to 2 reads t[2] to t[4], and i = 3 to 5 reads t[6] to t[8].
    for (int i = 0; i < 6; ++i)
        if (!parseFloat(t[static_cast<std::size_t>(i < 3 ? 2 + i : 3 + i)], &v[i]))
            return broken("expect camera X Y Z / EX EY EZ");
    ObjectId cam = rt.activeCamera();
    if (!cam.valid()) return fail("no camera is live");
    const Vec3 p = rt.worldPosition(cam), e = rt.worldEuler(cam);
    // Each axis may be off by 0.001 on its own; the distance as a whole isn't measured.
    const bool posOk = std::abs(p.x - v[0]) <= 1e-3 && std::abs(p.y - v[1]) <= 1e-3 &&
                       std::abs(p.z - v[2]) <= 1e-3;
    const bool rotOk = sameRotation(
        e, Vec3{static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5])});
    if (posOk && rotOk) return kScriptPassed;
    std::ostringstream s;
    s << "expected the camera at (" << v[0] << ", " << v[1] << ", " << v[2] << ") / (" << v[3]
      << ", " << v[4] << ", " << v[5] << "), found (" << p.x << ", " << p.y << ", " << p.z
      << ") / (" << e.x << ", " << e.y << ", " << e.z << ")";
    return fail(s.str());
}

// Builds the tail of a failure message from at most eight sounds at or after the cursor. It reads
// the cursor without moving it, so reporting doesn't affect later expectations.
std::string Runner::recentSounds() const {
    const auto& s = run_.session.rt().sounds();
    std::string out = "; played since: ";
    if (soundCursor_ >= s.size()) return out + "nothing";
    for (std::size_t i = std::max(soundCursor_, s.first()); i < s.size() && i < soundCursor_ + 8;
         ++i)
        out += (i > soundCursor_ ? ", " : "") + s[i].behaviour + "." + s[i].slot;
    return out;
}

// Works as recentSounds does, with at most five lines, each quoted so that its spaces and ends can
// be seen.
std::string Runner::recentLogs() const {
    const auto& l = run_.session.rt().logs();
    std::string out = "; logged since: ";
    if (logCursor_ >= l.size()) return out + "nothing";
    for (std::size_t i = std::max(logCursor_, l.first()); i < l.size() && i < logCursor_ + 5; ++i)
        out += (i > logCursor_ ? ", \"" : "\"") + l[i].text + "\"";
    return out;
}

}  // namespace se::script
