/*
 * Plays the game through lines of text: it prints what is on the screen and a numbered list of
 * what can be tapped, reads a line, acts on it and tells what changed. The loop takes lines from a
 * source that is either standard input or a stream, and each goes through one command handler. Two
 * pieces of state tie the methods together: the words last told, against which changes are found,
 * and the list last printed, which typed numbers index. Time in the game moves only when a command
 * advances it.
 */
#include "apps/school-escape/text_frontend.h"

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "apps/school-escape/typed_words.h"
#include "engine/render/overlays.h"
#include "engine/signals/stop_request.h"

namespace se {

namespace {

// Measured on the runtime's clock, and it bounds a watched sequence as well; a scene that keeps
// queuing calls cannot hold the prompt for ever.
constexpr double kLongestSequence = 600;  // game seconds a skipped sequence may run at most

// Blanks alone give an empty string. In "  tap 3\r" the first kept character is at 2 and the last
// at 6, so 6 - 2 + 1 = 5 characters remain: "tap 3".
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Keeps a reference, so the stream must outlive it. It is always ready, so a sequence played in
// real time is skipped at its first look and takes the next line with it.
class StreamLines final : public LineSource {
  public:
    explicit StreamLines(std::istream& in) : in_(in) {}
    std::optional<std::string> next() override {
        std::string line;
        if (!std::getline(in_, line)) return std::nullopt;
        return line;
    }
    bool ready(double) override { return true; }

  private:
    std::istream& in_;
};

// Standard input through poll, so a timed sequence can watch for a key while it plays.
class StdinLines final : public LineSource {
  public:
    std::optional<std::string> next() override {
        while (!hasLine() && !ended_) fill(-1);
        // Lines already buffered are handed out even after the input has ended. A last line
        // without a newline comes out once, and after it nullopt.
        if (hasLine()) {
            const auto nl = buffer_.find('\n');
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        if (buffer_.empty()) return std::nullopt;
        std::string rest;
        rest.swap(buffer_);
        return rest;
    }
    // The end of input counts as ready, since next() will then answer without waiting. False may
    // come before the time is up, when only part of a line has arrived.
    bool ready(double seconds) override {
        if (hasLine() || ended_) return true;
        fill(static_cast<int>(seconds * 1000));
        return hasLine() || ended_;
    }

  private:
    bool hasLine() const { return buffer_.find('\n') != std::string::npos; }
    void fill(int timeoutMs) {
        // SIGTERM or Ctrl-C wakes the wait through the stop descriptor and ends the input.
        pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {stopFd(), POLLIN, 0}};
        // Without a stop descriptor only standard input is watched. A negative timeout waits
        // without limit.
        const int ready = poll(p, stopFd() >= 0 ? 2 : 1, timeoutMs);
        if (stopRequested()) {
            ended_ = true;
            return;
        }
        // A hang-up or error goes on to read(), which then reports the end; ignoring it would
        // leave next() polling for ever. A timeout or an interrupted wait just returns, and next()
        // tries again.
        if (ready <= 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
        // One read may bring several lines or half of one; buffer_ keeps what is left over for
        // later calls.
        char chunk[512];
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0)
            ended_ = true;
        else
            buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    std::string buffer_;
    bool ended_ = false;
};

// ALSA's error handler type: a function of the file, line, function and error of the message.
extern "C" void noAlsaLine(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

}  // namespace

// Zero for `overwrite` keeps a log level the user has set.
void quietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    // Only an ALSA that is already loaded is told; the game never loads it itself.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&noAlsaLine);
    // dlopen took a reference even with RTLD_NOLOAD; this gives it back, and whoever loaded the
    // library still holds theirs.
    dlclose(alsa);
}

std::unique_ptr<LineSource> stdinLines() {
    return std::make_unique<StdinLines>();
}
std::unique_ptr<LineSource> streamLines(std::istream& in) {
    return std::make_unique<StreamLines>(in);
}

// `ads` may be null, which is why each use tests it first.
TextFrontEnd::TextFrontEnd(Runtime& rt, LineSource& in, std::ostream& out,
                           TextFrontEndConfig config, SimulatedAds* ads)
    : rt_(rt), in_(in), out_(out), config_(std::move(config)), ads_(ads) {}

int TextFrontEnd::run() {
    out_ << "A night in the school. Type the number or the name of what you tap; \"help\" lists "
            "the commands.\n";
    rt_.frame(Runtime::kFrame);
    seen_ = screenWords(rt_, ads_);
    describe(true);
    while (!stopRequested()) {
        // A line typed while a scene played is taken up once the scene is told.
        std::optional<std::string> line = typedAhead_;
        // Cleared as it is taken, so the line runs once.
        typedAhead_.reset();
        if (line) {
            out_ << "> " << *line << "\n";
        } else {
            out_ << "> " << std::flush;
            line = in_.next();
            if (!line) {
                out_ << "\n";
                break;
            }
            if (config_.echo) out_ << *line << "\n";
        }
        if (!command(trimmed(*line))) break;
    }
    out_ << "Good night.\n";
    return 0;
}

void TextFrontEnd::help() {
    out_ << "Commands: a number or a name from the list taps it; \"NUMBER VALUE\" moves a slider; "
            "\"look\" says it all again; \"wait SECONDS\" lets time pass; \"close\" closes an "
            "advertisement; "
            "\"language en\" or \"language ja\"; \"quit\". While a scene plays, Enter skips it.\n";
}

// Returns false only to leave the game. The order of the tests decides what a word means: verbs
// come first, then an advertisement takes the rest, then numbers, then names. A thing labelled
// like a verb can therefore be tapped only by its number.
bool TextFrontEnd::command(const std::string& typed) {
    // Read as the player meant it: any case, accents or not, full-width or narrow.
    const std::string line = foldedForMatching(typed);
    std::istringstream words(line);
    std::string first, rest;
    words >> first;
    std::getline(words, rest);
    rest = trimmed(rest);
    const std::string& verb = first;
    if (line.empty() || verb == "look" || verb == "l") {
        describe(true);
        return true;
    }
    if (verb == "quit" || verb == "q" || verb == "exit") return false;
    if (verb == "help" || verb == "h" || verb == "?") {
        help();
        return true;
    }
    if (verb == "wait") {
        // "wait" alone is one second. A negative number is raised to 0, and text that is no number
        // reads as 0.
        advance(rest.empty() ? 1.0 : std::max(0.0, std::atof(rest.c_str())));
        describe(false);
        return true;
    }
    // Any other language falls through and is matched like a name.
    if (verb == "language" && (rest == "en" || rest == "ja")) {
        rt_.setLanguage(rest);
        seen_ = screenWords(rt_, ads_);
        describe(true);
        return true;
    }
    if (ads_ && ads_->fullScreen()) {
        if (verb == "close" || verb == "1") {
            ads_->closeFullScreen();
            if (config_.onAdClosed) config_.onAdClosed();
            advance(kMoment);
        } else {
            out_ << "The advertisement covers the screen: type \"close\", or Enter to let it "
                    "play.\n";
        }
        describe(false);
        return true;
    }
    // A number picks from the list; anything else is matched against the labels.
    const bool number =
        !first.empty() &&
        std::all_of(first.begin(), first.end(), [](unsigned char c) { return std::isdigit(c); });
    // "3 0.5" splits into "3" and "0.5": the third entry is tapped, and 0.5 is the value if it is
    // a slider.
    if (number) {
        // More digits than any list has are no entry (and no overflow).
        const std::size_t n = first.size() > 6 ? 0 : std::stoul(first);
        // Zero is refused here, so n - 1 below cannot wrap round.
        if (n < 1 || n > targets_.size()) {
            out_ << "There is no " << first << " in the list.\n";
            return true;
        }
        tap(targets_[n - 1], rest);
        return true;
    }
    const std::string& wanted = line;
    std::vector<const TapTarget*> exact, partial;
    for (const TapTarget& t : targets_) {
        const std::string label = foldedForMatching(t.label);
        // The whole line as the list printed it, with what is written on the thing, is the thing.
        const std::string printed = t.button ? label : foldedForMatching(listed(t));
        if (label == wanted || printed == wanted || foldedForMatching(t.name) == wanted)
            exact.push_back(&t);
        else if (label.find(wanted) != std::string::npos)
            partial.push_back(&t);
    }
    // An exact match beats partial ones: with "Key" and "Key box" listed, "key" taps the first,
    // and "ke" is ambiguous.
    const auto& found = exact.empty() ? partial : exact;
    if (found.size() == 1)
        tap(*found.front(), "");
    else if (found.empty())
        out_ << "Nothing called \"" << typed
             << "\" can be tapped here. Type a number from the list.\n";
    else
        out_ << "\"" << typed << "\" could be several things: type its number.\n";
    return true;
}

std::string TextFrontEnd::listed(const TapTarget& t) const {
    return t.button ? t.label : withWriting(rt_, t.id, t.label);
}

// `t` usually refers into targets_, which describe() at the end replaces, so nothing may read `t`
// after that call. A slider chosen by name arrives with an empty argument and is told its range
// instead of being moved.
void TextFrontEnd::tap(const TapTarget& t, const std::string& argument) {
    if (t.slider) {
        const auto& ui = rt_.defOf(t.id)->ui;
        char* end = nullptr;
        const float value = std::strtof(argument.c_str(), &end);
        // strtof leaves `end` at the start when it read no number. That case returns before any
        // time passes.
        if (argument.empty() || end == argument.c_str()) {
            out_ << "\"" << t.label << "\" is a slider from " << ui.min << " to " << ui.max
                 << ", now at " << rt_.sliderValue(t.id) << ": type its number and a value.\n";
            return;
        }
        std::string why;
        if (!rt_.setSlider(t.id, value, &why))
            out_ << "The slider cannot be moved: " << why << "\n";
    } else {
        // The tap goes to a point on the screen, so the runtime decides what it hits, as with a
        // finger.
        const TapOutcome tapped = rt_.tapAt(t.point.x, t.point.y);
        if (tapped.ran.empty()) out_ << "Nothing happens.\n";
        for (const std::string& line : tapped.told) out_ << line << "\n";
    }
    advance(kMoment);
    if (sequenceRunning()) playSequence();
    describe(false);
}

void TextFrontEnd::advance(double seconds) {
    // Rounded, so a quotient just under a whole number does not lose a frame.
    const long frames = std::lround(seconds / Runtime::kFrame);
    for (long i = 0; i < frames; ++i) {
        rt_.frame(Runtime::kFrame);
        if (config_.afterFrame) config_.afterFrame();
    }
}

bool TextFrontEnd::sequenceRunning() const {
    return !rt_.pendingCalls().empty() || (ads_ && ads_->fullScreen());
}

void TextFrontEnd::playSequence() {
    bool skip = !config_.realTime;
    if (!skip) out_ << "(A scene plays; press Enter to skip it.)\n" << std::flush;
    const double start = rt_.time();
    while (sequenceRunning() && rt_.time() - start < kLongestSequence && !stopRequested()) {
        // The wait for a key also sets the pace: up to one frame's time here, then one frame of
        // the game below.
        if (!skip && in_.ready(Runtime::kFrame)) {
            skip = true;
            // A line typed during the scene skips it; anything but Enter alone is the next step.
            if (auto typed = in_.next(); typed && !trimmed(*typed).empty()) typedAhead_ = *typed;
        }
        if (skip) {
            if (ads_ && ads_->fullScreen()) {
                // The extra frame carries the clock past the end of the advertisement; the loop
                // then looks again, as calls may still be pending.
                advance(ads_->fullScreen()->timeLeft + Runtime::kFrame);
                continue;
            }
            // The frames the player would have watched, at once: the school ends as if watched.
            advance(Runtime::kFrame);
        } else {
            advance(Runtime::kFrame);
            // Only a watched scene is told as it goes. After a skip, the caller's describe() tells
            // the sum of the changes.
            reportChanges();
        }
    }
    // Fades and clips the last step started finish before the player looks.
    advance(kMoment);
}

void TextFrontEnd::reportChanges() {
    // Going back to the title builds every object anew; that is no list of changes.
    if (sceneRebuilt(rt_, seen_)) {
        out_ << "The school starts again from the title.\n";
        seen_ = screenWords(rt_, ads_);
        for (const auto& l : readingLines(seen_)) out_ << l << "\n";
        return;
    }
    ScreenWords now = screenWords(rt_, ads_);
    for (const auto& l : changes(seen_, now)) out_ << l << "\n";
    // Replaced only after the comparison, so each change is told once.
    seen_ = std::move(now);
    if (config_.saved && config_.saved->takeNew()) out_ << rt_.resolveText("ui.saved") << "\n";
    out_ << std::flush;
}

// A full description starts again from the present screen; the short one tells only what differs
// from the last telling. Both then print the list afresh.
void TextFrontEnd::describe(bool full) {
    if (full) {
        seen_ = screenWords(rt_, ads_);
        for (const auto& l : readingLines(seen_)) out_ << l << "\n";
    } else {
        reportChanges();
    }
    if (ads_)
        if (auto ad = ads_->fullScreen()) {
            out_ << "An advertisement fills the screen (" << adCountdown(*ad)
                 << ").\n  1. Close the advertisement\n";
            // The old list goes, so a number cannot reach something beneath the advertisement.
            targets_.clear();
            return;
        }
    out_ << whereLine(rt_) << "\n";
    out_ << inventoryLine(rt_, config_.inventory) << "\n";
    // Kept in the order printed: the entry shown as n is targets_[n - 1], which command() relies
    // on.
    targets_ = tapTargets(rt_);
    if (targets_.empty()) {
        out_ << "Nothing can be tapped now; \"wait\" lets time pass.\n";
        return;
    }
    out_ << "You can tap:\n";
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const TapTarget& t = targets_[i];
        // A slot written in shows what is written: two slots that differ read differently.
        out_ << "  " << i + 1 << ". " << listed(t);
        const auto& items = config_.inventory.items;
        if (std::any_of(items.begin(), items.end(),
                        [&](const InventoryEntry& e) { return e.icon == t.name; }))
            out_ << " (in the inventory)";
        if (t.slider) out_ << " (slider, now " << rt_.sliderValue(t.id) << ")";
        out_ << "\n";
    }
    out_ << std::flush;
}

}  // namespace se
