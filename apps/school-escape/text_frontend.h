#pragma once
// The game in a terminal, for players without a display and players with a screen reader: the
// same runtime as the window, told in plain lines. After every step it says where the player
// stands, what appeared or went, what there is to read (dialogue, hints), the inventory with the
// selected item, and a numbered list of what can be tapped; the player answers with a number or
// a label. Timed sequences play in real time, or all at once when a line is typed (Enter alone
// skips). Input is read line by line, so the game can be driven through a pipe.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/school-escape/text_view.h"
#include "engine/ads/simulated_ads.h"
#include "engine/runtime/runtime.h"
#include "engine/script/saved_mark.h"
#include "engine/window/tap_targets.h"

namespace se {

// Where the player's lines come from.
class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, waiting for it; nothing at the end of the input.
    virtual std::optional<std::string> next() = 0;
    // True when a line (or the end of the input) is there within `seconds`.
    virtual bool ready(double seconds) = 0;
};

// Standard input, which may be a terminal or a pipe.
std::unique_ptr<LineSource> stdinLines();

// Keeps the sound libraries' own chatter (a sound system that is not there, a buffer that ran
// dry) off the terminal the player reads: OpenAL's log is turned off unless the player asked for
// one (ALSOFT_LOGLEVEL already set), and ALSA's error lines go nowhere once OpenAL has loaded it.
// The game's own lines, its "no audio device" among them, still reach stderr. Call it before the
// sound opens and again after.
void quietSoundLibraries();
// A stream that is read to its end (tests); its lines are always ready.
std::unique_ptr<LineSource> streamLines(std::istream& in);

struct TextFrontEndConfig {
    InventoryTable inventory;
    bool realTime = true;  // timed sequences take their time unless a line is typed
    bool echo = false;     // repeat each line read (input from a pipe shows in the transcript)
    std::function<void()> afterFrame;  // the sound's music bus follows each frame
    SavedMark* saved = nullptr;        // the store's acknowledgements, told as a line
    std::function<void()> onAdClosed;  // a full-screen ad closed by the player (a recording)
};

class TextFrontEnd {
  public:
    static constexpr double kMoment = 0.5;  // game time that passes with every step

    TextFrontEnd(Runtime& rt, LineSource& in, std::ostream& out, TextFrontEndConfig config,
                 SimulatedAds* ads = nullptr);

    // Plays until the player quits or the input ends; returns the exit status.
    int run();

  private:
    bool command(const std::string& typed);
    // A target as the list prints it: its label, and for a thing of the scene what is written on
    // it.
    std::string listed(const TapTarget& t) const;
    void tap(const TapTarget& t, const std::string& argument);
    void advance(double seconds);
    void playSequence();
    bool sequenceRunning() const;
    void describe(bool full);
    void reportChanges();
    void help();

    Runtime& rt_;
    LineSource& in_;
    std::ostream& out_;
    TextFrontEndConfig config_;
    SimulatedAds* ads_;
    ScreenWords seen_;
    std::vector<TapTarget> targets_;
    std::optional<std::string> typedAhead_;
};

}  // namespace se
