// What the player meets in every sequence, watched over the whole walkthrough (every cut-scene,
// dialogue and chain row the game has, as a player meets them), frame by frame:
// - no sequence flashes more than three times in any one second: the topmost full-screen image
//   drawn strongly enough to change the picture's brightness (a white-out, a black-out, the red
//   haze) is read after every frame, and each change of it is half a flash;
// - every sequence long enough to need telling says what happens in words: some line of text is
//   on screen while it plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "engine/content/loader.h"
#include "engine/script/script.h"
#include "engine/script/session.h"
#include "engine/settings/settings.h"
#include "game/behaviours.h"

namespace se {
namespace {

namespace fs = std::filesystem;

// A veil this opaque changes what the player sees as a whole; a faint one (a shadow, a hint's
// dimming under a panel) does not count.
constexpr float kStrongAlpha = 0.25f;
constexpr int kMostChangesPerSecond = 6;
// A sequence this long is a scene the player watches, not the settling of a drawer, a lock or a
// solved puzzle, whose result stands on screen when it ends.
constexpr double kToldAfter = 5.0;

bool coversTheScreen(const content::UiDef& ui) {
    return ui.kind == content::UiKind::Image && ui.w >= 1080 && ui.h >= 1920;
}

class Veils final : public RuntimeListener {
  public:
    explicit Veils(Runtime& rt) : rt_(rt) {}

    void onFrame(double) override {
        watchWords();
        const std::string now = topVeil();
        if (now != current_) {
            changes_.push_back(rt_.time());
            current_ = now;
            ++seen_;
        }
        while (!changes_.empty() && changes_.front() <= rt_.time() - 1.0) changes_.pop_front();
        if (static_cast<int>(changes_.size()) > kMostChangesPerSecond && worst_.empty())
            worst_ = std::to_string(changes_.size()) +
                     " changes of the screen's veil in the second "
                     "before " +
                     std::to_string(rt_.time()) + " s, now " + (now.empty() ? "none" : now);
    }
    const std::string& worst() const { return worst_; }
    int changesSeen() const { return seen_; }
    // The sequences that played long enough with no line of text, as "from-to s".
    const std::vector<std::string>& untold() const { return untold_; }
    int sequencesSeen() const { return sequences_; }

  private:
    bool anyLine() const {
        for (ObjectId id : rt_.uiInDrawOrder()) {
            const content::ObjectDef* d = rt_.defOf(id);
            if (d && d->ui.kind == content::UiKind::Text && rt_.live(id) && !rt_.text(id).empty())
                return true;
        }
        return false;
    }
    void watchWords() {
        if (rt_.hasPendingCalls()) {
            if (!since_) {
                since_ = rt_.time();
                first_ = rt_.pendingCalls().front();
                told_ = false;
            }
            told_ = told_ || anyLine();
            return;
        }
        if (since_ && rt_.time() - *since_ >= kToldAfter) {
            ++sequences_;
            if (!told_) untold_.push_back(first_ + " to " + std::to_string(rt_.time()) + " s");
        }
        since_.reset();
    }

    std::string topVeil() {
        std::string top;
        for (ObjectId id : rt_.uiInDrawOrder()) {
            const content::ObjectDef* d = rt_.defOf(id);
            if (d && coversTheScreen(d->ui) && rt_.live(id) && rt_.imageColor(id).a >= kStrongAlpha)
                top = d->name;
        }
        return top;
    }

    Runtime& rt_;
    std::string current_;
    std::deque<double> changes_;
    std::string worst_;
    int seen_ = 0;
    std::optional<double> since_;
    std::string first_;  // the sequence's first pending step, "Type.Step@time"
    bool told_ = false;
    std::vector<std::string> untold_;
    int sequences_ = 0;
};

// The walkthrough, played once for every test of this file.
const Veils& walked() {
    static std::unique_ptr<Veils> veils = [] {
        BehaviourTypes types;
        registerGameBehaviours(types);
        content::Diagnostics diag;
        auto def = content::loadScene(SE_CONTENT_ROOT, diag);
        EXPECT_TRUE(def) << diag.text();
        std::string why;
        auto settings = readSettingsFile(SE_SETTINGS, &why);
        EXPECT_TRUE(settings) << why;
        const fs::path saves =
            fs::temp_directory_path() / ("se-flashes-" + std::to_string(::getpid()));
        fs::remove_all(saves);
        fs::create_directories(saves);
        SessionConfig config;
        config.saveDir = saves;
        if (settings) {
            config.settings = settings->values;
            config.simulatedAds = settings->simulatedAds;
        }
        std::unique_ptr<Veils> seen;
        if (!def) return seen;
        Session session(*def, types, config);
        std::string notice;
        EXPECT_TRUE(session.start(diag, &notice)) << diag.text();
        seen = std::make_unique<Veils>(session.rt());
        session.rt().addListener(seen.get());
        std::ifstream in(SE_WALKTHROUGH);
        std::stringstream script;
        script << in.rdbuf();
        std::ostringstream out, err;
        EXPECT_EQ(runScript(script.str(), "walkthrough.txt", ScriptRun{session, out, err, false}),
                  kScriptPassed)
            << err.str();
        session.close();
        fs::remove_all(saves);
        return seen;
    }();
    return *veils;
}

TEST(Sequences, NoneFlashesMoreThanThreeTimesASecond) {
    const Veils& v = walked();
    EXPECT_GT(v.changesSeen(), 20) << "the walkthrough's white-outs were not seen at all";
    EXPECT_EQ(v.worst(), "");
}

TEST(Sequences, EveryOneThePlayerWatchesSaysWhatHappensInWords) {
    const Veils& v = walked();
    EXPECT_GT(v.sequencesSeen(), 5) << "the walkthrough's scenes were not seen at all";
    EXPECT_EQ(v.untold(), std::vector<std::string>{});
}

}  // namespace
}  // namespace se
