#pragma once
// What a state of the game holds that nothing reads again before it is written anew, and which
// the state key therefore leaves out (docs/explorer.md, "What the walk leaves out"):
//   - the pose of a prop once everything in it that a finger could tap is gone for good (the
//     upper drawer of the landing's chest, which never closes again once open, after the clay in
//     it is taken): a pose is read only by the hit tests of what it carries;
//   - the text of an object that the game writes anew every time before it shows it (the hint
//     panel's line), while the object is hidden;
//   - an exposed value that decides nothing but what a full-screen ad shows while nothing is
//     tapped (the interstitial counter).

#include <optional>
#include <string>
#include <vector>

#include "apps/school-escape/explore_state_key.h"

namespace se {

// A prop whose pose only the taps on what lies in it read.
struct CarryingProp {
    std::string prop;                  // the object whose pose it moves
    std::vector<std::string> carries;  // what lies in it: once hidden, never shown again
};

// An exposed value of the behaviours of one type.
struct BehaviourValue {
    std::string type, name;
};

struct LeftOutRules {
    std::vector<CarryingProp> props;
    std::vector<std::string> textsWrittenOnShowing;
    std::vector<BehaviourValue> values;
};

// The School's, each argued where it is written. `tapsPerSequence`: the taps the walk makes one
// after another while a sequence runs (ExploreOptions), on which the interstitial counter's rule
// rests.
LeftOutRules schoolLeftOut(int tapsPerSequence = 1);

// The rules on one game: the objects they name, found in the scene as it stands (found again after
// a scene load, which makes every object anew), and what of them the state key leaves out in the
// game's state of the moment.
class LeftOut {
  public:
    LeftOut() = default;
    explicit LeftOut(LeftOutRules rules) : rules_(std::move(rules)) {}
    LeftOutFacts now(const Runtime& rt) const;

  private:
    struct Prop {
        ObjectId prop;
        std::vector<ObjectId> carried;
    };
    struct Bound {
        std::vector<Prop> props;
        std::vector<ObjectId> texts;
        std::vector<const void*> values;
        std::vector<ObjectId> all;  // every object above, to tell when the scene was made anew
    };
    static Bound bind(const LeftOutRules& rules, const Runtime& rt);
    LeftOutRules rules_;
    mutable std::optional<Bound> bound_;
};

}  // namespace se
