#pragma once
// A player for content tests: taps what the scene shows, by the operation it runs, through the same
// hit test a finger uses, and names what stands in the way when it cannot.

#include <gtest/gtest.h>

#include <string>

#include "apps/school-escape/lint.h"
#include "engine/runtime/runtime.h"

namespace se::test {

class Player {
  public:
    explicit Player(Runtime& rt) : rt_(rt) {}

    // Taps something live that runs `op` ("Behaviour.Operation"), where a finger can reach it.
    // Fails the test, naming what stands in the way, when nothing can be tapped.
    bool tap(const std::string& op) {
        std::string why;
        if (tryTap(op, &why)) return true;
        ADD_FAILURE() << "cannot tap " << op << ": " << why;
        return false;
    }
    bool tryTap(const std::string& op, std::string* why) {
        *why = "nothing live runs it";
        for (ObjectId id : rt_.objects()) {
            const content::ObjectDef& d = *rt_.defOf(id);
            bool runs = false;
            for (const auto& t : d.onTap) runs = runs || t.behaviour + "." + t.operation == op;
            if (!runs || !rt_.live(id)) continue;
            if (d.collider && !rt_.colliderEnabled(id)) {
                *why = "the hit box of \"" + d.name + "\" is disabled";
                continue;
            }
            if (auto point = fingerPointOf(rt_, id, why)) {
                auto out = rt_.tapAt(point->x, point->y);
                if (out.target == id) return true;
                *why = "the tap on \"" + d.name + "\" reached something else";
            }
        }
        return false;
    }
    void taps(const std::string& op, int times) {
        for (int n = 0; n < times; ++n) tap(op);
    }
    void wait(double seconds) { rt_.advance(seconds); }

    bool flag(const std::string& name) const {
        Behaviour* item = rt_.findBehaviour("Item", nullptr);
        const ValueEntry* v = item ? item->registry().findValue(name) : nullptr;
        return v && v->kind == ValueKind::Bool && *static_cast<const bool*>(v->target);
    }

    // Picks up what lies under `stem`'s pick-up and closes the close-up that opens with it.
    void pickUp(const std::string& stem) {
        tap("Item.PushButton" + stem + "Get");
        tap("Item.PushButton" + stem + "DisF");
    }
    // Selects the item in the bar: by its icon, or by the use button of the close-up the icon
    // opens. A close-up still open afterwards is closed.
    void select(const std::string& stem) {
        std::string why;
        if (!tryTap("Item.PushButton" + stem + "S", &why)) {
            tap("Item.PushButton" + stem + "Dis");
            tap("Item.PushButton" + stem + "S");
        }
        if (rt_.live(rt_.find(stem + "Dis"))) tap("Item.PushButton" + stem + "DisF");
    }

    // Turns right until the hall camera faces `wall` (1 front, 2 right, 3 back, 4 left).
    void face(int wall) {
        Behaviour* mv = rt_.findBehaviour("move", nullptr);
        const ValueEntry* v = mv->registry().findValue("wallNo");
        for (int n = 0; n < 4 && *static_cast<const int*>(v->target) != wall; ++n)
            tap("move.PushButtonRight");
    }

  private:
    Runtime& rt_;
};

}  // namespace se::test
