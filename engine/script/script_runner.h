#pragma once
// The runner of one script: each line's verb looked up in a table and run against the session,
// and what a player would read after each step told. The expectations are in
// script_expect.cpp.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/sequence_skip.h"
#include "engine/script/script.h"

namespace se::script {

using Args = std::vector<std::string>;

// A whole script line is at most this long; a longer one is refused before it is split.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// `wait`, `frames` and `settle` play at most one day of game time: hours of virtual time are
// legitimate, numbers beyond it are a mistake (and would not fit the frame counter).
inline constexpr double kMaxSeconds = 86400;

std::vector<std::string> tokenize(const std::string& line, bool* ok);
bool parseFloat(const std::string& s, double* v);

class Runner {
  public:
    Runner(const std::string& name, ScriptRun run) : name_(name), run_(run) {}

    int line(int number, const std::string& text);

  private:
    struct Verb;
    struct Expectation;
    static const Verb kVerbs[];
    static const Expectation kExpectations[];

    int command(const std::string& text);

    // The verbs, one per command of the language; `t` holds the verb and its arguments.
    int tap(const Args& t);
    int tapAt(const Args& t);
    int wait(const Args& t);
    int frames(const Args& t);
    int settle(const Args& t);
    int skip(const Args& t);
    int closeAd(const Args& t);
    int slider(const Args& t);
    int call(const Args& t);
    int restart(const Args& t);
    int store(const Args& t);
    int pause(const Args& t);
    int resume(const Args& t);
    int language(const Args& t);
    int say(const Args& t);
    int dump(const Args& t);
    int expect(const Args& t);

    // The expectations; `t` holds "expect", what is expected, and its arguments.
    int expectFlag(const Args& t);
    int expectCollider(const Args& t);
    int expectMaterial(const Args& t);
    int expectText(const Args& t);
    int expectKey(const Args& t);
    int expectValue(const Args& t);
    int expectLog(const Args& t);
    int expectSound(const Args& t);
    int expectSilence(const Args& t);
    int expectCamera(const Args& t);
    int unknownExpectation(const Args& t);

    // Plays `count` fixed frames, stopping early when the game is asked to stop.
    int playFrames(double count);
    int stopped();
    void narrateChanges();
    void narrateTap(const TapOutcome& o);
    void sayLine(const std::string& s);
    int broken(const std::string& msg);
    int fail(const std::string& msg);
    SceneObject object(const std::string& name, int* status);
    std::string recentSounds() const;
    std::string recentLogs() const;

    std::string name_;
    ScriptRun run_;
    int number_ = 0;
    std::size_t soundCursor_ = 0, logCursor_ = 0, narratedLogs_ = 0;
    std::set<std::uint32_t> shownTexts_;
    // Whether a timed sequence has played long enough to be skipped, as a front-end tracks it.
    SequenceSkip sequences_;
};

}  // namespace se::script
