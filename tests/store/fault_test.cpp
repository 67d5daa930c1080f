// Faults a hostile or unlucky player meets on the save: rows changed on disk, a save whose
// creation was cut short, companions of another database, a second copy of the game, links in
// the save directory, a directory made read-only by its owner, and writes that keep failing.
// Whatever happens, nothing the game wrote is lost or taken for something else, and the player
// is told once.

#include <grp.h>
#include <pwd.h>

#include <algorithm>

#include "engine/store/save_format.h"
#include "engine/store/sqlite_progress_store.h"
#include "store_test_support.h"

namespace se::test {
namespace {

using Store = SqliteProgressStore;

void makeSave(const fs::path& dir, const std::vector<std::string>& keys) {
    std::string notice;
    auto store = Store::open(dir, &notice);
    for (const auto& key : keys) store->write(key, true);
}

bool anyNamed(const fs::path& dir, const std::string& part) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (contains(entry.path().filename().string(), part)) return true;
    return false;
}

// A version 1 save as the game wrote it before rows carried a checksum.
void makeVersion1Save(const fs::path& file, const std::string& rows) {
    RawDb raw(file);
    ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL; CREATE TABLE progress(key TEXT PRIMARY KEY, "
                       "value INTEGER NOT NULL); PRAGMA user_version=1; " +
                       rows),
              SQLITE_OK);
}

// A row changed on disk is found by its checksum or its shape. The save is kept aside as it was,
// the rows that pass their checks are loaded into a new save, and the player is told once.
struct DamagedRow {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

void PrintTo(const DamagedRow& c, std::ostream* os) {
    *os << c.name;
}

void onSave(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    ASSERT_EQ(raw.exec(sql), SQLITE_OK) << sql;
}

const DamagedRow kDamagedRows[] = {
    {"FlippedBitInAKeyName",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET key = 'doesHaveBuHinOn' WHERE key = 'doesHaveBuhinOn'");
     }},
    {"TextValue",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET value = 'abc' WHERE key = 'doesHaveBuhinOn'");
     }},
    {"ValueTwo",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET value = 2 WHERE key = 'doesHaveBuhinOn'");
     }},
    {"FlippedValue",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET value = 0 WHERE key = 'doesHaveBuhinOn'");
     }},
    {"ChecksumChanged",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET checksum = checksum + 1 WHERE key = 'doesHaveBuhinOn'");
     }},
    {"ChecksumAsText",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET checksum = 'x' WHERE key = 'doesHaveBuhinOn'");
     }},
    {"KeyTheGameNeverWrites",
     [](const fs::path& f) {
         onSave(f, "UPDATE progress SET key = 'does have' WHERE key = 'doesHaveBuhinOn'");
     }},
    {"Version1ValueNotABoolean",
     [](const fs::path& f) {
         fs::remove(f);
         makeVersion1Save(f,
                          "INSERT INTO progress VALUES('doesHaveChoke', 1), "
                          "('doesHaveBuhinOn', 'abc');");
     }},
};

using DamagedRowTest = SaveCaseTest<DamagedRow>;

TEST_P(DamagedRowTest, IsNeverReadAsProgress) {
    makeSave(dir_.path(), {"doesHaveChoke", "doesHaveBuhinOn"});
    const fs::path file = dir_.path() / "progress.db";
    GetParam().damage(file);
    {
        // Every change is in the main file, so the bytes kept aside can be compared.
        RawDb raw(file);
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const std::string damaged = readBytes(file);

    auto store = openStore();
    EXPECT_EQ(notice_,
              "Part of your saved progress could not be read; the save was kept as "
              "progress.db.broken-1, and the rest of it was loaded.");
    ASSERT_FALSE(warnings_.empty());
    EXPECT_TRUE(contains(warnings_.front(), "the game did not write")) << warnings_.front();
    EXPECT_FALSE(store->inMemoryOnly());
    EXPECT_EQ(store->keys(), std::vector<std::string>{"doesHaveChoke"});
    EXPECT_TRUE(readBytes(dir_.path() / "progress.db.broken-1") == damaged);

    // The new save holds the good row for good, and nothing else.
    expectReopensHolding(store, {"doesHaveChoke"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRowTest, ::testing::ValuesIn(kDamagedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatVersion, Version1SaveIsReadAsGoodAndGainsChecksums) {
    TempDir dir;
    const fs::path file = dir.path() / "progress.db";
    makeVersion1Save(file, "INSERT INTO progress VALUES('doesHaveChoke', 1), ('LoadChoke', 0);");
    std::string notice;
    {
        auto store = Store::open(dir.path(), &notice);
        EXPECT_EQ(notice, "");
        EXPECT_EQ(store->keys(), (std::vector<std::string>{"LoadChoke", "doesHaveChoke"}));
        EXPECT_TRUE(store->read("doesHaveChoke"));
        EXPECT_FALSE(store->read("LoadChoke"));
        EXPECT_TRUE(store->write("doesHaveRed", true));
    }
    RawDb raw(file);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), std::to_string(save_format::kVersion));
    EXPECT_EQ(raw.scalar("SELECT checksum FROM progress WHERE key = 'doesHaveChoke'"),
              std::to_string(save_format::rowChecksum("doesHaveChoke", true)));
    auto again = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(again->keys(),
              (std::vector<std::string>{"LoadChoke", "doesHaveChoke", "doesHaveRed"}));
    EXPECT_FALSE(anyNamed(dir.path(), "broken"));
}

TEST(FormatVersion, KeyRuleAndChecksum) {
    struct Case {
        const char* key;
        bool valid;
    };
    const Case cases[] = {
        {"doesHaveBuhinOn", true}, {"l0r12k3", true}, {"a.b-c_d", true}, {"", false},
        {"does have", false},      {"キー", false},   {"quote'", false}};
    for (const Case& c : cases) EXPECT_EQ(save_format::isValidKey(c.key), c.valid) << c.key;
    EXPECT_TRUE(save_format::isValidKey(std::string(save_format::kMaxKeyLength, 'k')));
    EXPECT_FALSE(save_format::isValidKey(std::string(save_format::kMaxKeyLength + 1, 'k')));
    // The checksum tells a flipped bit in the name and a flipped value apart from the row.
    const auto sum = save_format::rowChecksum("doesHaveBuhinOn", true);
    EXPECT_NE(sum, save_format::rowChecksum("doesHaveBuHinOn", true));
    EXPECT_NE(sum, save_format::rowChecksum("doesHaveBuhinOn", false));
    // The standard CRC-32 check value, so that every store computes the same sums.
    EXPECT_EQ(save_format::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(save_format::rowChecksum("k", true), save_format::crc32(std::string_view("k\0"
                                                                                       "1",
                                                                                       3)));
}

TEST(StoreWrites, RefusesAKeyTheGameNeverWrites) {
    TempDir dir;
    std::vector<std::string> warnings;
    std::string notice;
    auto store = Store::open(dir.path(), &notice,
                             [&](std::string_view line) { warnings.emplace_back(line); });
    EXPECT_FALSE(store->write("doesHave\xff\xfe", true));
    EXPECT_FALSE(store->write("two words", true));
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->pendingCount(), 0u) << "a refused key is not kept to retry";
}

// The old store's creation, killed halfway: a small file and a hot rollback journal of a database
// that had no pages. Nothing ever committed, so it is a new save, not a broken one.
void makeHalfMadeSave(const fs::path& file) {
    int status = runAndDie([&] {
        RawDb raw(file);
        raw.exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN;");
        raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);");
        // Enough rows to spill pages into the file while the journal is still hot.
        for (int i = 0; i < 200; ++i)
            raw.exec("INSERT INTO progress VALUES('k" + std::to_string(i) + "', 1);");
        ::_exit(0);
        return 0;
    });
    ASSERT_EQ(status, 0);
    ASSERT_GT(fs::file_size(fs::path(file.native() + "-journal")), 0u);
    ASSERT_GT(fs::file_size(file), 0u);
}

TEST(CreationCutShort, HalfMadeSaveIsANewSave) {
    TempDir dir;
    makeHalfMadeSave(dir.path() / "progress.db");
    expectFreshSave(dir.path());
    std::string notice;
    EXPECT_FALSE(anyNamed(dir.path(), "broken"));
    EXPECT_FALSE(fs::exists(dir.path() / "progress.db-journal"));
    EXPECT_EQ(Store::open(dir.path(), &notice)->keys(), std::vector<std::string>{"doesHaveStart"});
}

TEST(CreationCutShort, LeftoverOfANewSaveIsCleared) {
    TempDir dir;
    // What a kill while the store builds a new save leaves: the file under its temporary name.
    writeBytes(dir.path() / "progress.db.new", "half a page");
    writeBytes(dir.path() / "progress.db.new-journal", "half a journal");
    std::string notice = "stale";
    auto store = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(store->write("doesHaveStart", true));
    EXPECT_FALSE(fs::exists(dir.path() / "progress.db.new"));
    EXPECT_FALSE(fs::exists(dir.path() / "progress.db.new-journal"));
}

// Companions of another database beside a good save: SQLite would read them as the save's own.
// They go aside under a name of their own and the save loads whole, with nothing to alarm.
struct StaleCompanion {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& other)> make;
    std::vector<std::string> keptAs;
};

void PrintTo(const StaleCompanion& c, std::ostream* os) {
    *os << c.name;
}

// Another database killed with its changes still in its journal, in `other`.
void makeForeignWal(const fs::path& other) {
    int status = runAndDie([&] {
        RawDb raw(other);
        raw.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
        raw.exec("CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('ann');");
        ::_exit(0);
        return 0;
    });
    ASSERT_EQ(status, 0);
}

const StaleCompanion kStaleCompanions[] = {
    {"WalAndShmOfAnotherDatabase",
     [](const fs::path& dir, const fs::path& other) {
         makeForeignWal(other);
         fs::copy_file(other.native() + "-wal", dir / "progress.db-wal");
         fs::copy_file(other.native() + "-shm", dir / "progress.db-shm");
     },
     {"progress.db.stale-1-wal", "progress.db.stale-1-shm"}},
    {"HotJournalOfAnotherDatabase",
     [](const fs::path& dir, const fs::path& other) {
         makeHalfMadeSave(other);
         fs::copy_file(other.native() + "-journal", dir / "progress.db-journal");
     },
     {"progress.db.stale-1-journal"}},
};

class StaleCompanionTest : public ::testing::TestWithParam<StaleCompanion> {};

TEST_P(StaleCompanionTest, IsSetAsideAndTheSaveLoads) {
    TempDir dir, elsewhere;
    makeSave(dir.path(), {"doesHaveChoke", "doesHaveRed"});
    GetParam().make(dir.path(), elsewhere.path() / "other.db");
    std::map<std::string, std::string> companions;
    for (const auto& [name, bytes] : snapshot(dir.path()))
        if (name.starts_with("progress.db-")) companions[name] = bytes;

    std::string notice = "stale";
    auto store = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    ASSERT_FALSE(store->inMemoryOnly());
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"doesHaveChoke", "doesHaveRed"}));
    EXPECT_TRUE(store->write("doesHaveStart", true));
    EXPECT_FALSE(anyNamed(dir.path(), "broken"));
    for (const std::string& kept : GetParam().keptAs) {
        const std::string original = "progress.db" + kept.substr(kept.rfind('-'));
        ASSERT_TRUE(fs::exists(dir.path() / kept)) << kept;
        // The -shm is an index SQLite rebuilds from its journal; the journals keep their bytes.
        if (!kept.ends_with("-shm")) {
            EXPECT_TRUE(readBytes(dir.path() / kept) == companions.at(original)) << kept;
        }
    }
    store.reset();
    EXPECT_EQ(Store::open(dir.path(), &notice)->keys(),
              (std::vector<std::string>{"doesHaveChoke", "doesHaveRed", "doesHaveStart"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaleCompanionTest, ::testing::ValuesIn(kStaleCompanions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneCopyPerSave, SecondCopySaysSoAndShowsTheSave) {
    TempDir dir;
    makeSave(dir.path(), {"doesHaveChoke"});
    std::string notice;
    auto first = Store::open(dir.path(), &notice);
    ASSERT_EQ(notice, "");
    std::vector<StoreNotice> told;
    auto second = Store::open(dir.path(), &notice);
    second->setOnPlayerNotice([&](const StoreNotice& n) { told.push_back(n); });
    EXPECT_TRUE(notice.starts_with("The game is already open on this save in another window"))
        << notice;
    EXPECT_TRUE(second->inMemoryOnly());
    EXPECT_EQ(second->keys(), std::vector<std::string>{"doesHaveChoke"});

    // The first copy keeps saving; what the second does is never written over it, and it says
    // so again when it closes.
    EXPECT_TRUE(first->write("doesHaveRed", true));
    EXPECT_FALSE(second->write("doesHaveHandle", true));
    second.reset();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, StoreNoticeKind::LostAtClose);
    EXPECT_EQ(told[0].count, 1u);
    first.reset();
    EXPECT_EQ(Store::open(dir.path(), &notice)->keys(),
              (std::vector<std::string>{"doesHaveChoke", "doesHaveRed"}));
    EXPECT_EQ(notice, "");
}

TEST(OneCopyPerSave, LockOfAKilledCopyIsFree) {
    TempDir dir;
    int status = runAndDie([&] {
        std::string notice;
        auto store = Store::open(dir.path(), &notice);
        store->write("doesHaveChoke", true);
        ::_exit(0);
        return 0;
    });
    ASSERT_EQ(status, 0);
    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    EXPECT_FALSE(store->inMemoryOnly());
    EXPECT_EQ(store->keys(), std::vector<std::string>{"doesHaveChoke"});
}

// A link in the save directory is never followed: the file it points at is not opened, chmod'ed
// or written. The link itself is kept aside like any save the game cannot use.
TEST(LinksInTheSaveDirectory, SaveThatIsALinkIsKeptAsideAndItsTargetUntouched) {
    TempDir dir, elsewhere;
    const fs::path target = elsewhere.path() / "someone-elses.db";
    makeSave(elsewhere.path(), {"doesHaveChoke"});
    fs::rename(elsewhere.path() / "progress.db", target);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const std::string bytes = readBytes(target);
    fs::create_symlink(target, dir.path() / "progress.db");

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_TRUE(
        notice.starts_with("Your saved progress could not be read; it was kept as "
                           "progress.db.broken-1"))
        << notice;
    EXPECT_TRUE(store->write("doesHaveStart", true));
    store.reset();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "progress.db.broken-1"));
    EXPECT_FALSE(fs::is_symlink(dir.path() / "progress.db"));
    EXPECT_EQ(readBytes(target), bytes);
    EXPECT_EQ(modeOf(target), 0644u);
}

TEST(LinksInTheSaveDirectory, JournalThatIsALinkIsSetAsideAndItsTargetUntouched) {
    TempDir dir, elsewhere;
    makeSave(dir.path(), {"doesHaveChoke"});
    const fs::path target = elsewhere.path() / "someone-elses";
    writeBytes(target, "not yours");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    fs::create_symlink(target, dir.path() / "progress.db-wal");

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->keys(), std::vector<std::string>{"doesHaveChoke"});
    EXPECT_TRUE(store->write("doesHaveStart", true));
    store.reset();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "progress.db.stale-1-wal"));
    EXPECT_EQ(readBytes(target), "not yours");
    EXPECT_EQ(modeOf(target), 0644u);
}

TEST(LinksInTheSaveDirectory, JournalLinkBesideNoSaveIsNotFollowedByTheNewSave) {
    TempDir dir, elsewhere;
    const fs::path target = elsewhere.path() / "someone-elses";
    writeBytes(target, "not yours");
    fs::create_symlink(target, dir.path() / "progress.db-wal");

    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(store->write("doesHaveStart", true));
    store.reset();
    EXPECT_EQ(readBytes(target), "not yours");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "progress.db.stale-1-wal"));
    EXPECT_EQ(Store::open(dir.path(), &notice)->keys(), std::vector<std::string>{"doesHaveStart"});
}

// Writes that fail during play: the player is told once that progress is not being saved, once
// when it is saved again, and at close how many milestones never reached the file.
TEST(FailingWrites, PlayerIsToldOnceAndAgainWhenSaved) {
    TempDir dir;
    std::string notice;
    auto store = Store::open(dir.path(), &notice);
    std::vector<StoreNotice> told;
    store->setOnPlayerNotice([&](const StoreNotice& n) { told.push_back(n); });
    store->failNextWrites(3);
    EXPECT_FALSE(store->write("doesHaveChoke", true));
    EXPECT_FALSE(store->write("doesHaveRed", true));  // the retry of doesHaveChoke fails too
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, StoreNoticeKind::NotSaving);
    EXPECT_TRUE(store->write("doesHaveHandle", true));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].kind, StoreNoticeKind::SavingAgain);
    EXPECT_EQ(store->pendingCount(), 0u);
}

TEST(FailingWrites, MilestonesStillUnsavedAtCloseAreCounted) {
    TempDir dir;
    std::string notice;
    std::vector<StoreNotice> told;
    {
        auto store = Store::open(dir.path(), &notice);
        store->setOnPlayerNotice([&](const StoreNotice& n) { told.push_back(n); });
        store->failNextWrites(1000);
        store->write("doesHaveChoke", true);
        store->write("doesHaveRed", true);
        store->flush();
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].kind, StoreNoticeKind::NotSaving);
    EXPECT_EQ(told[1].kind, StoreNoticeKind::LostAtClose);
    EXPECT_EQ(told[1].count, 2u);
    EXPECT_EQ(noticeText(told[1], "en"),
              "2 step(s) of your progress could not be saved and are lost now that the game "
              "closes.");
}

TEST(StoreNotices, EveryKindSpeaksBothLanguages) {
    for (int k = static_cast<int>(StoreNoticeKind::CannotSave);
         k <= static_cast<int>(StoreNoticeKind::LostAtClose); ++k) {
        const StoreNotice notice{static_cast<StoreNoticeKind>(k), "progress.db.broken-7", 3};
        const std::string en = noticeText(notice, "en"), ja = noticeText(notice, "ja");
        EXPECT_FALSE(en.empty()) << k;
        EXPECT_FALSE(ja.empty()) << k;
        EXPECT_NE(en, ja) << k;
        EXPECT_FALSE(contains(en + ja, "{")) << "a field left unfilled in kind " << k;
        EXPECT_EQ(contains(en, "broken-7"), contains(ja, "broken-7")) << k;
    }
    EXPECT_EQ(noticeText({}, "en"), "");
}

// chmod 0500 by the save's owner: root ignores the mode (the other tests use the immutable
// attribute), so this runs the store as an ordinary user in a child process.
TEST(ReadOnlyByItsOwner, GoodSaveIsLoadedAndThePlayerTold) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::getuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root to become another user";
    TempDir dir;
    const fs::path saveDir = dir.path() / "save";
    fs::create_directory(saveDir);
    ASSERT_EQ(::chown(dir.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(saveDir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const int status = runAndDie([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            return 10;
        makeSave(saveDir, {"doesHaveChoke", "doesHaveRed"});
        if (::chmod(saveDir.c_str(), 0500) != 0) return 11;
        std::string notice;
        auto store = Store::open(saveDir, &notice);
        if (!notice.starts_with("Your progress cannot be saved on this device right now; what "
                                "was saved before is loaded"))
            return 12;
        if (store->keys() != std::vector<std::string>{"doesHaveChoke", "doesHaveRed"}) return 13;
        return 0;
    });
    ::chmod(saveDir.c_str(), 0700);
    EXPECT_EQ(status, 0) << "10: cannot become nobody, 12: wrong notice, 13: keys not loaded";
}

}  // namespace
}  // namespace se::test
