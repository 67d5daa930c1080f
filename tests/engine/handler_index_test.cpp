// The handler index of a behaviour class: shared by the instances that register like the first,
// never by one that registers otherwise, and answering as a walk from the front would.

#include <gtest/gtest.h>

#include "engine/runtime/handler_tables.h"

namespace se {
namespace {

// Registers `extra` more steps than its first instance when asked: a class whose table depends
// on what it was given.
class Stepper final : public Behaviour {
  public:
    static constexpr const char* kType = "HandlerIndexStepper";
    const char* typeName() const override { return kType; }
    explicit Stepper(int extra = 0, bool swapped = false) {
        step(swapped ? "B" : "A", [] {});
        step(swapped ? "A" : "B", [] {});
        for (int i = 0; i < extra; ++i) step("Extra" + std::to_string(i), [] {});
        step("A", [] {});  // a second "A": the first one answers
        op("Go", [] {});
    }
    Value<int> n{this, "n"};
};

TEST(HandlerIndex, InstancesThatRegisterAlikeShareTheFirstOnesIndex) {
    Stepper first, second;
    attachHandlerIndex(first);
    attachHandlerIndex(second);
    ASSERT_NE(first.registry().index, nullptr);
    EXPECT_EQ(first.registry().index, second.registry().index);
    EXPECT_EQ(second.registry().stepIndex("A"), 0) << "the first of a name answers";
    EXPECT_EQ(second.registry().stepIndex("B"), 1);
    EXPECT_EQ(second.registry().opIndex("Go"), 0);
    EXPECT_EQ(second.registry().findValue("n"), &second.registry().values[0]);
    EXPECT_EQ(second.registry().stepIndex("Nothing"), -1);
}

TEST(HandlerIndex, AnInstanceThatRegistersOtherwiseGetsItsOwn) {
    struct Case {
        const char* name;
        int extra;
        bool swapped;
        int stepA, stepB;
    };
    const Case cases[] = {
        {"more steps", 2, false, 0, 1},
        {"the same steps in another order", 0, true, 1, 0},
    };
    Stepper first;
    attachHandlerIndex(first);
    for (const auto& c : cases) {
        Stepper other(c.extra, c.swapped);
        attachHandlerIndex(other);
        EXPECT_NE(other.registry().index, first.registry().index) << c.name;
        EXPECT_EQ(other.registry().stepIndex("A"), c.stepA) << c.name;
        EXPECT_EQ(other.registry().stepIndex("B"), c.stepB) << c.name;
    }
}

}  // namespace
}  // namespace se
