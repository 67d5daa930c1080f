// The browser's progress store without a browser: the page is a channel that records what it is
// handed. What was read before the start is played as saved, damaged rows are left out, a change
// is a milestone only when the page acknowledges it, and refused or failing storage says so once.

#include <gtest/gtest.h>

#include "engine/device/web/indexeddb_progress_store.h"

namespace se {
namespace {

// Stands in for the web page around a progress store: submissions, warnings, acknowledgements and
// notices land in vectors that the tests compare. A test opens a store, writes or erases keys,
// then plays the page's part by calling completed or stopped by hand. The callbacks hold the
// page's address, so it must outlive the store and not move, which is why each test declares it
// first.
struct Page {
    struct Submitted {
        int id;
        std::string key;
        std::optional<bool> value;
    };
    std::vector<Submitted> submitted;
    std::vector<StoreNoticeKind> told;  // at the start, then during play
    std::vector<std::string> warnings, acknowledged;

    // No saved text means storage was refused, and only then is a refusal reason given; "{}" means
    // storage works but holds nothing yet.
    IndexedDbProgressStore open(std::optional<std::string_view> saved, bool newer = false) {
        IndexedDbProgressStore::Found found;
        found.savedJson = saved;
        found.newer = newer;
        found.refusal = saved ? "" : "SecurityError";
        found.database = "school-escape";
        StoreSinks sinks;
        sinks.warning = [this](std::string_view l) { warnings.emplace_back(l); };
        sinks.writeCompleted = [this](std::string_view key, bool, std::uint64_t n) {
            acknowledged.push_back(std::to_string(n) + " " + std::string(key));
        };
        sinks.playerNotice = [this](const StoreNotice& n) { told.push_back(n.kind); };
        StoreNotice atStart;
        IndexedDbProgressStore store(
            found,
            [this](int id, std::string_view key, std::optional<bool> value) {
                submitted.push_back({id, std::string(key), value});
            },
            std::move(sinks), &atStart);
        // The notice from the start comes back through the out-parameter; adding it before the
        // store is returned keeps it ahead of those from play.
        if (atStart) told.push_back(atStart.kind);
        return store;
    }
};

TEST(IndexedDbStore, PlaysWhatWasSavedAndLeavesDamagedRowsOut) {
    Page page;
    // Only the plain numbers 0 and 1 are read as values: 2, the string "1" and true are each
    // turned down. Six rows less the two kept give the 4 in the warning.
    auto store = page.open(R"({"doesHaveStart": 1, "doesHaveRed": 0, "doesHaveHead": 2,
                               "": 1, "doesHaveHammer": "1", "doesHaveChoke": true})");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"doesHaveRed", "doesHaveStart"}));
    EXPECT_TRUE(store.read("doesHaveStart"));
    EXPECT_TRUE(store.exists("doesHaveRed"));
    // A saved 0 is a key that exists with the value false, so read alone can't tell it from a
    // missing key.
    EXPECT_FALSE(store.read("doesHaveRed"));
    ASSERT_EQ(page.warnings.size(), 1u);
    EXPECT_NE(page.warnings[0].find("4 saved row(s)"), std::string::npos) << page.warnings[0];
    EXPECT_TRUE(page.submitted.empty()) << "damaged rows are left as they are";
    EXPECT_EQ(page.told, std::vector<StoreNoticeKind>{StoreNoticeKind::PartlyUnreadable});
}

TEST(IndexedDbStore, AChangeIsAMilestoneOnlyOnceThePageAcknowledgesIt) {
    Page page;
    auto store = page.open("{}");
    store.write("doesHaveStart", true);
    store.write("doesHaveChoke", true);
    store.erase("doesHaveStart");
    ASSERT_EQ(page.submitted.size(), 3u);
    EXPECT_FALSE(page.submitted[2].value.has_value()) << "an erase";
    EXPECT_TRUE(store.read("doesHaveChoke")) << "read back before it is durable";
    EXPECT_TRUE(page.acknowledged.empty());
    EXPECT_EQ(store.inFlight(), 3u);

    // Acknowledged out of order, one of them twice, one the page never asked for.
    store.completed(page.submitted[1].id);
    store.completed(page.submitted[1].id);
    store.completed(99);
    store.completed(page.submitted[0].id);
    store.completed(page.submitted[2].id);
    // The numbers follow the order of acknowledgement, not of submission: doesHaveChoke was sent
    // second but is 1. The repeated id and 99 add nothing, and the write and erase of
    // doesHaveStart together give one entry.
    EXPECT_EQ(page.acknowledged, (std::vector<std::string>{"1 doesHaveChoke", "2 doesHaveStart"}));
    EXPECT_EQ(store.inFlight(), 0u);
}

TEST(IndexedDbStore, RefusedOrFailingStoragePlaysOnAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool refusedAtStart, newer;
        StoreNoticeKind told;
    };
    for (const Case c : {Case{"refused at the start", true, false, StoreNoticeKind::CannotSave},
                         Case{"written by a newer game", true, true, StoreNoticeKind::NewerLeft},
                         Case{"full during play", false, false, StoreNoticeKind::CannotSave}}) {
        SCOPED_TRACE(c.name);
        Page page;
        auto store = c.refusedAtStart ? page.open(std::nullopt, c.newer) : page.open("{}");
        store.write("doesHaveStart", true);
        if (!c.refusedAtStart) {
            store.stopped("QuotaExceededError");
            // Storage can report the same failure again; the player must still be told only once.
            store.stopped("QuotaExceededError");
        }
        store.write("doesHaveChoke", true);
        EXPECT_TRUE(store.read("doesHaveChoke")) << "the game goes on with its progress in memory";
        EXPECT_FALSE(store.keeping());
        EXPECT_EQ(page.told, std::vector<StoreNoticeKind>{c.told});
        // During play, doesHaveStart went out before the stop, hence 1; doesHaveChoke came after
        // it and stays in memory.
        EXPECT_EQ(page.submitted.size(), c.refusedAtStart ? 0u : 1u) << "nothing more is written";
        // The page never completes that one submission, so stopping has to clear it from the
        // count.
        EXPECT_EQ(store.inFlight(), 0u);
    }
}

}  // namespace
}  // namespace se
