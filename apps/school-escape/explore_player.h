#pragma once
// One player of the explorer: the game on a store that lives in memory, driven by the moves the
// explorer knows (a tap, letting the next step of a sequence run, quitting and continuing), each
// of which can be written as lines of a script that `school-escape script` replays.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/school-escape/explore_left_out.h"
#include "apps/school-escape/explore_menu.h"
#include "apps/school-escape/explore_puzzles.h"
#include "apps/school-escape/explore_state_key.h"
#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"
#include "engine/store/memory_progress_store.h"

namespace se {

struct ExploreAction {
    // Line: a line of a script the walk starts along (tap, tap-at, wait, frames, settle, slider).
    // Menu: one route through the menu (explore_menu.h), its taps found as it is made.
    enum class Kind : std::uint8_t { Tap, Wait, Quit, Entry, Line, Menu };
    Kind kind = Kind::Tap;
    int target = -1;                         // Tap: the object's index in the scene definition
    PuzzleEntry entry = PuzzleEntry::Right;  // Entry: which one, made by tapping `taps` in order
    std::vector<int> taps;
    int route = -1;              // Menu: its row; `taps` are those made, each with its frames
    std::vector<int> tapFrames;  // Menu: the frames played after each tap
    std::string line;
    float x = 0, y = 0;      // Tap: where it lands (written as tap-at when the name is not unique)
    int frames = 0;          // the frames played after the tap, the step or the continue
    bool continued = false;  // Quit: the continue could be tapped
};

// What one move did, besides the state it led to.
struct MoveRecord {
    bool ok = true;
    std::string whyNot;  // the tap could not be made (the state was not the one expected)
    std::vector<SoundRecord> sounds;
    std::vector<LogRecord> logs;
};

// Whether a line of a script (already stripped of its indent) is one the walk plays along: not
// empty, a comment, an expectation or a line said aloud.
bool playsAlong(const std::string& line);

struct PlayerConfig {
    const content::SceneDef* def = nullptr;
    const BehaviourTypes* types = nullptr;
    std::map<std::string, std::string> settings;
    std::optional<SimulatedAdsSettings> simulatedAds;
    std::uint64_t seed = 1;
    std::string continueTarget = "Conti";
    // Frames the game is left to come to rest after a move when no step is pending: clips end,
    // a shake settles, an ad loads and plays.
    int restFrames = 360;
    // The longest a step may take to come due.
    int stepFrameLimit = 60 * 600;
    // Whether a tap running this operation only walks from one viewpoint to another (a turn, a
    // close-up, a back button). Such taps are the ways between the views of one moment of the
    // game; the explorer checks that they are, and does not take each view for a state of its
    // own. Unset: no tap is taken for a way.
    std::function<bool(const content::OpName&)> navigates;
    // What the state key leaves out because nothing reads it again before it is written anew.
    LeftOutRules leftOut;
};

class ExplorePlayer {
  public:
    explicit ExplorePlayer(PlayerConfig config);
    ~ExplorePlayer();

    // A new game on an empty store, at the title with its start-ups run.
    void reset();
    // Makes the move; its frame counts are filled in.
    MoveRecord apply(ExploreAction& action);
    // Makes the move again as written, without changing it.
    MoveRecord replay(const ExploreAction& action);
    // The moves of this state: a tap on each tappable target (also while a step is pending when
    // `tapsWhilePending`), the entries of each puzzle that can be tapped instead of taps on its
    // inputs, the next step when one is pending, and quitting and continuing (unless `noQuit`).
    // While no step is pending, the taps on ways are left to ways().
    std::vector<ExploreAction> moves(bool tapsWhilePending, bool noQuit = false) const;
    // The taps on ways to other viewpoints that can be made now (none while a step is pending).
    std::vector<ExploreAction> ways() const;

    StateKey key() const;
    std::string text() const;
    const SimulatedAds* ads() const { return ads_.get(); }
    Runtime& rt() { return *rt_; }
    const Runtime& rt() const { return *rt_; }
    const ProgressStore& store() const { return store_; }
    // The saved keys alone, to tell which milestone a state belongs to.
    std::uint64_t keysHash() const;
    // How many saved keys are set.
    int savedKeys() const;
    bool pending() const { return rt_->hasPendingCalls(); }

    // The lines of the script language that make the move.
    std::vector<std::string> scriptLines(const ExploreAction& action) const;
    const std::string& targetName(int target) const;
    std::string tapLine(int target) const;
    // The targets of the light, sound and reading settings and the lamps of the locks' inert
    // twins, which the walk leaves out.
    const std::vector<int>& settingTargets() const { return settings_; }

  private:
    class Recorder;
    void build();
    MoveRecord run(ExploreAction& action, bool record);
    int rest(int limit);
    // One frame, or as many quiet ones at once as the runtime can skip (up to `most`); how many.
    int playFrame(int most);
    void playFrames(long n);
    std::optional<glm::vec2> aim(int target, ObjectId* id) const;
    std::optional<ExploreAction> tapOn(int target) const;
    void addEntries(std::vector<ExploreAction>& out) const;
    bool tap(int target, std::string* whyNot);
    bool takeRoute(ExploreAction& action, std::string* whyNot);
    bool playLine(const std::string& line, std::string* whyNot);

    PlayerConfig config_;
    MemoryProgressStore store_;
    std::unique_ptr<SimulatedAds> ads_;
    std::unique_ptr<RuntimeListener> adClock_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Runtime> rt_;
    LeftOut leftOut_;               // on `rt_`, made anew with it
    std::vector<int> targets_;      // scene-definition indices of every object with a tap
    std::vector<int> settings_;     // and of those left out: settings, inert twins' lamps
    std::vector<bool> uniqueName_;  // by scene-definition index
    // By scene-definition index: an input of a puzzle, entered through its puzzle's entries.
    std::vector<bool> puzzleInput_;
    std::vector<bool> way_;        // by scene-definition index: its taps only walk to another view
    std::vector<MenuRoute> menu_;  // the routes through the menu
    std::map<std::string, int> opTarget_;  // "Type.Operation": the target whose tap runs it
};

}  // namespace se
