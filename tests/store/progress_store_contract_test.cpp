// What the game relies on from any progress store, checked on every store it can be given: the
// memory store of the behaviour tests, the SQLite store, and the SQLite store when it had to fall
// back to memory.

#include <memory>
#include <string>
#include <vector>

#include "engine/store/memory_progress_store.h"
#include "engine/store/sqlite_progress_store.h"
#include "store_test_support.h"

namespace se::test {
namespace {

struct StoreKind {
    const char* name;
    // Whether a write can become durable, and so report success.
    bool durable;
    std::function<std::unique_ptr<ProgressStore>(const fs::path& dir)> make;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const StoreKind& c, std::ostream* os) {
    *os << c.name;
}

const StoreKind kKinds[] = {
    {"Memory", true, [](const fs::path&) { return std::make_unique<MemoryProgressStore>(); }},
    {"Sqlite", true,
     [](const fs::path& dir) {
         std::string notice;
         auto store = SqliteProgressStore::open(dir, &notice);
         EXPECT_EQ(notice, "");
         EXPECT_FALSE(store->inMemoryOnly());
         return std::unique_ptr<ProgressStore>(std::move(store));
     }},
    {"SqliteInMemory", false,
     [](const fs::path& dir) {
         // A regular file where the save directory should be forces the memory fallback.
         writeBytes(dir / "blocker", "not a directory");
         std::string notice;
         auto store = SqliteProgressStore::open(dir / "blocker" / "save", &notice);
         EXPECT_TRUE(store->inMemoryOnly());
         return std::unique_ptr<ProgressStore>(std::move(store));
     }},
};

class ProgressStoreContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override { store_ = GetParam().make(dir_.path()); }

    TempDir dir_;
    std::unique_ptr<ProgressStore> store_;
};

TEST_P(ProgressStoreContract, MissingKeyIsAbsentAndReadsFalse) {
    EXPECT_FALSE(store_->exists("doesHaveChoke"));
    EXPECT_FALSE(store_->read("doesHaveChoke"));
    EXPECT_TRUE(store_->keys().empty());
}

TEST_P(ProgressStoreContract, WriteReplacesAndEraseRemoves) {
    EXPECT_EQ(store_->write("doesHaveChoke", true), GetParam().durable);
    EXPECT_TRUE(store_->exists("doesHaveChoke"));
    EXPECT_TRUE(store_->read("doesHaveChoke"));

    // A false value is still a stored key.
    store_->write("doesHaveChoke", false);
    EXPECT_TRUE(store_->exists("doesHaveChoke"));
    EXPECT_FALSE(store_->read("doesHaveChoke"));

    store_->erase("doesHaveChoke");
    EXPECT_FALSE(store_->exists("doesHaveChoke"));
    EXPECT_FALSE(store_->read("doesHaveChoke"));
    // Erasing a key that is not stored is no error, and leaves other keys alone.
    store_->write("doesHaveStart", true);
    store_->erase("doesHaveChoke");
    store_->erase("neverWritten");
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"doesHaveStart"});
}

TEST_P(ProgressStoreContract, KeysAreCaseSensitiveAndInNameOrder) {
    for (const char* key : {"doesHaveZou", "doesHaveBuhinB", "doesHaveBuhin", "DoesHaveBuhin"}) {
        store_->write(key, true);
    }
    EXPECT_FALSE(store_->exists("doeshavebuhin"));
    EXPECT_EQ(store_->keys(), (std::vector<std::string>{"DoesHaveBuhin", "doesHaveBuhin",
                                                        "doesHaveBuhinB", "doesHaveZou"}));
}

TEST_P(ProgressStoreContract, LookupByViewOfLargerString) {
    // The game passes string_views into longer buffers; only the viewed characters are the key.
    const std::string buffer = "doesHaveHammerOn";
    store_->write(std::string_view(buffer).substr(0, 14), true);
    EXPECT_TRUE(store_->exists("doesHaveHammer"));
    EXPECT_FALSE(store_->exists("doesHaveHammerOn"));
}

INSTANTIATE_TEST_SUITE_P(AllStores, ProgressStoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace se::test
