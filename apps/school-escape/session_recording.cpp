#include "apps/school-escape/session_recording.h"

#include <sstream>

namespace se {

namespace {

// Enough digits that a point read back is the same float, so the replay's hit test agrees.
std::string number(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

}  // namespace

SessionRecording::SessionRecording(const Runtime& rt, std::ostream& out, std::uint64_t seed,
                                   const std::vector<std::string>& savedKeys)
    : rt_(rt), out_(out), frame_(rt.frameCount()) {
    out_ << "# A recorded session: play it again with\n"
         << "#   school-escape --seed " << seed << " script FILE\n";
    if (!savedKeys.empty()) {
        // The replay's save starts empty: the session's milestones go in first, and the game
        // starts again on them, as the player's did.
        out_ << "# The save the session continued from.\n";
        for (const std::string& key : savedKeys) out_ << "store " << key << "\n";
        out_ << "restart\n";
    }
    line("language " + rt_.language());
}

void SessionRecording::line(const std::string& text) {
    finish();
    out_ << text << "\n";
    out_.flush();
}

void SessionRecording::onTap(glm::vec2 at) {
    std::string text = "tap-at " + number(at.x) + " " + number(at.y);
    // The name only helps a reader of the report; the point is what replays.
    if (const ObjectId hit = rt_.hitTest(at.x, at.y); hit.valid()) text += "  # " + rt_.nameOf(hit);
    line(text);
}

void SessionRecording::onSlider(ObjectId id, float value) {
    line("slider " + rt_.nameOf(id) + " " + number(value));
}

void SessionRecording::onPaused(bool paused) {
    line(paused ? "pause" : "resume");
}

void SessionRecording::onLanguage(const std::string& language) {
    line("language " + language);
}

void SessionRecording::onAdTap(bool closed) {
    line(closed ? "close-ad" : "# a tap on a banner advertisement");
}

void SessionRecording::finish() {
    const std::uint64_t now = rt_.frameCount();
    if (now > frame_) out_ << "frames " << now - frame_ << "\n";
    frame_ = now;
    out_.flush();
}

}  // namespace se
