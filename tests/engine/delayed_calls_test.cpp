// The queue of delayed calls on its own: run order, the frame rule, and dropping calls.

#include "engine/runtime/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/records.h"

namespace se {
namespace {

// The steps' indices name the calls in these tests; the owner is never called.
std::vector<std::uint32_t> drain(DelayedCalls& q, double now, std::uint64_t frame) {
    std::vector<std::uint32_t> ran;
    while (auto c = q.takeDue(now, frame)) ran.push_back(c->step.index);
    return ran;
}

TEST(DelayedCalls, RunInTimeOrderWithTiesInSchedulingOrder) {
    struct Case {
        const char* name;
        std::vector<double> dues;  // scheduled in this order; call i is step i
        std::vector<std::uint32_t> order;
    };
    const Case cases[] = {
        {"already in order", {1, 2, 3}, {0, 1, 2}},
        {"reversed", {3, 2, 1}, {2, 1, 0}},
        {"all tied", {1, 1, 1, 1}, {0, 1, 2, 3}},
        {"ties among others", {2, 1, 2, 1, 0.5, 2}, {4, 1, 3, 0, 2, 5}},
    };
    for (const auto& c : cases) {
        DelayedCalls q;
        for (std::uint32_t i = 0; i < c.dues.size(); ++i) q.schedule(c.dues[i], 0, nullptr, {i});
        EXPECT_EQ(drain(q, 10, 1), c.order) << c.name;
        EXPECT_TRUE(q.empty()) << c.name;
    }
}

TEST(DelayedCalls, OnlyDueCallsRunAndTheRestKeepTheirOrder) {
    DelayedCalls q;
    for (std::uint32_t i = 0; i < 6; ++i) q.schedule(6.0 - i, 0, nullptr, {i});
    EXPECT_EQ(drain(q, 3, 1), (std::vector<std::uint32_t>{5, 4, 3}));
    EXPECT_EQ(q.nextDue(), 4.0);
    EXPECT_EQ(drain(q, 6, 2), (std::vector<std::uint32_t>{2, 1, 0}));
    EXPECT_FALSE(q.nextDue());
}

TEST(DelayedCalls, ACallScheduledInAFrameWaitsForTheNextEvenWhenDue) {
    DelayedCalls q;
    q.schedule(1.0, 0, nullptr, {0});  // before frame 1
    q.schedule(0.5, 1, nullptr, {1});  // during frame 1, already due
    EXPECT_EQ(drain(q, 1.0, 1), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(q.nextDue(), 0.5) << "a waiting call is still pending";
    EXPECT_EQ(q.inRunOrder().size(), 1u);
    EXPECT_EQ(drain(q, 1.0, 2), (std::vector<std::uint32_t>{1}));
}

TEST(DelayedCalls, ErasedCallsNeverRunAndTheOthersKeepTheirOrder) {
    DelayedCalls q;
    for (std::uint32_t i = 0; i < 8; ++i) q.schedule(8.0 - i, i % 2 ? 0 : 5, nullptr, {i});
    q.eraseIf([](const DelayedCall& c) { return c.step.index % 3 == 0; });
    std::vector<std::uint32_t> order;
    for (const auto& c : q.inRunOrder()) order.push_back(c.step.index);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{7, 5, 4, 2, 1}));
    EXPECT_EQ(drain(q, 10, 6), order);
}

TEST(Records, KeepTheNewestAndIndexFromTheStartOfTheRun) {
    Records<int> r(3);
    EXPECT_TRUE(r.empty());
    for (int i = 0; i < 5; ++i) r.push(i);
    EXPECT_EQ(r.size(), 5u);
    EXPECT_EQ(r.first(), 2u);
    EXPECT_EQ(r[2], 2);
    EXPECT_EQ(r[4], 4);
    EXPECT_EQ(std::vector<int>(r.begin(), r.end()), (std::vector<int>{2, 3, 4}));
    // A reader's cursor from before the drop goes on at the oldest kept record.
    std::size_t cursor = 1;
    std::vector<int> seen;
    for (cursor = std::max(cursor, r.first()); cursor < r.size(); ++cursor)
        seen.push_back(r[cursor]);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
}

}  // namespace
}  // namespace se
