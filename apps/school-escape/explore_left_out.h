#pragma once
// What a state of the game holds that nothing reads again before it is written anew, and which
// the state key therefore leaves out (docs/explorer.md, "What the walk leaves out"):
//   - the pose of a prop once everything in it that a finger could tap is gone for good (the
//     upper drawer of the landing's chest, which never closes again once open, after the clay in
//     it is taken): a pose is read only by the hit tests of what it carries;
//   - the text of an object that the game writes anew every time before it shows it (the hint
//     panel's line), while the object is hidden.

#include <string>
#include <vector>

#include "apps/school-escape/explore_state_key.h"

namespace se {

// A prop whose pose only the taps on what lies in it read.
struct CarryingProp {
    std::string prop;                  // the object whose pose it moves
    std::vector<std::string> carries;  // what lies in it: once hidden, never shown again
};

struct LeftOutRules {
    std::vector<CarryingProp> props;
    std::vector<std::string> textsWrittenOnShowing;
};

// The School's, each argued where it is written.
LeftOutRules schoolLeftOut();

// The rules bound to one game: the objects they name, resolved once, and what of them the state
// key leaves out in the game's state of the moment.
class LeftOut {
  public:
    LeftOut() = default;
    LeftOut(const LeftOutRules& rules, const Runtime& rt);
    ObjectMarks now(const Runtime& rt) const;

  private:
    struct Prop {
        ObjectId prop;
        std::vector<ObjectId> carried;
    };
    std::vector<Prop> props_;
    std::vector<ObjectId> texts_;
};

}  // namespace se
