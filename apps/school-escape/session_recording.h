#pragma once
// `--record FILE`: the player's taps, slider moves, language switches and trips to the
// background written as a script, with the frames played between them, so `school-escape script
// FILE` plays the session again to the same state and any player's report can be reproduced. Each
// line is written as it happens, so a session that ends badly is still on file up to its last
// input.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace se {

class SessionRecording final : public RuntimeListener {
  public:
    // Starts the script on `out` with what a replay must match: the seed, the milestones the save
    // held when the session began (a continued game replays from the same save) and the
    // language.
    SessionRecording(const Runtime& rt, std::ostream& out, std::uint64_t seed,
                     const std::vector<std::string>& savedKeys = {});
    void onTap(glm::vec2 at) override;
    void onSlider(ObjectId id, float value) override;
    void onPaused(bool paused) override;
    void onLanguage(const std::string& language) override;
    // A tap an advertisement took: its close control (replayed by `close-ad`), or a banner,
    // which changes nothing and is written for the reader.
    void onAdTap(bool closed);
    // The frames played since the last input, so a replay ends where the session did.
    void finish();

  private:
    void line(const std::string& text);

    const Runtime& rt_;
    std::ostream& out_;
    std::uint64_t frame_;
};

}  // namespace se
