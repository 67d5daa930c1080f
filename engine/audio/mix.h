#pragma once
// How loud each bus is, worked out from the scene's mixer parameters and what is on screen, and
// how the music of one mood gives way to the next. Plain arithmetic, no device: the tests check
// it by itself.
//
// - Music: "BGMVol", the game's own music volume in decibels (the bottom of its range silence),
//   lowered while a dialogue is on screen so the lines can be followed.
// - Effects: "SEVol" in decibels, the bottom of its range silence too.
// - "Mute" silences both; so does an advertisement on the full screen, which has sound of its own.

#include <map>
#include <string>
#include <vector>

namespace se {

constexpr float kDuckDb = -10;             // the music under a dialogue
constexpr double kCrossfadeSeconds = 2.5;  // one mood's music giving way to the next
constexpr double kBusRampSeconds = 0.25;   // a bus reaching a new level, so nothing clicks

struct MixInputs {
    float musicDb = 0, musicFloorDb = -80;
    float effectsDb = 0, effectsFloorDb = -80;
    bool muted = false;
    bool dialogue = false;
    bool adOnScreen = false;
};

struct BusGains {
    float music = 1, effects = 1;
};

// The gain (0 to 1) of a level in decibels; `floorDb` and below is silence.
float gainOfDecibels(float db, float floorDb);

BusGains busGains(const MixInputs& in);

// A level that follows its target over `kBusRampSeconds` from silence to full.
class Ramp {
  public:
    explicit Ramp(float start = 0) : value_(start) {}
    float step(float target, double dt);
    void set(float value) { value_ = value; }
    float value() const { return value_; }

  private:
    float value_;
};

// The music tracks and how far each is faded in. The wanted track rises to full over the
// crossfade while every other falls away; a track that has fallen silent is dropped.
class MusicFader {
  public:
    void want(const std::string& track) { wanted_ = track; }
    const std::string& wanted() const { return wanted_; }
    void step(double dt);
    // Every track still sounding, with its weight (0 to 1].
    const std::map<std::string, float>& weights() const { return weights_; }

  private:
    std::string wanted_;
    std::map<std::string, float> weights_;
};

}  // namespace se
