#pragma once
// A headless player for the benchmarks: the runtime on the benchmark content with a progress store
// in memory (so a milestone's store write, measured on its own, costs nothing here), driven by a
// list of steps: the action lines of a script (taps, waits, settles, calls, restarts) without its
// expectations. A tap is timed from the input event to the changed scene.

#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_content.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"

namespace se::bench {

struct Step {
    enum class Kind {
        Tap,
        TapAt,
        Call,
        Wait,
        Frames,
        Settle,
        Store,
        Restart,
        Pause,
        Resume,
        Slider,
        Language
    };
    Kind kind;
    std::string name{};  // object, operation, key or language
    double a = 0, b = 0;
};

// The action lines of a script (see docs/scripts.md); expectations, narration and dumps are left
// out, since they only look.
std::vector<Step> stepsOfScript(const std::string& text);

class Player {
  public:
    explicit Player(const Content& c);
    ~Player();

    Runtime& rt() { return *rt_; }
    MemoryProgressStore& store() { return store_; }

    // Runs one step. A tap's time in microseconds is appended to `tapMicros` when given. Returns
    // false when the step could not be made (a target that cannot be tapped, an unknown name).
    bool run(const Step& step, std::vector<double>* tapMicros = nullptr);
    void runAll(const std::vector<Step>& steps, std::vector<double>* tapMicros = nullptr);

    // Plays 1/60 s frames until no delayed call is pending (at most `limit` seconds), as a
    // script's `settle` does.
    void settle(double limit = 600);
    // Jumps the virtual clock from call to call until none is pending.
    void runToIdle();
    // Stores every progress key, restarts and continues: the hall with every milestone reached.
    void continueFromFullSave();
    void restart();

  private:
    const Content& c_;
    MemoryProgressStore store_;
    std::unique_ptr<Runtime> rt_;
};

// The progress keys of a full save.
std::vector<std::string> allProgressKeys();

// The walkthrough's steps when the script exists; until then a tour of the navigation tree from
// a full save: every close-up that can be entered, its props, and back, on all four walls.
std::vector<Step> walkthroughSteps(const Content& c);

}  // namespace se::bench
