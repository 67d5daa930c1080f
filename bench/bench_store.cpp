// The progress store on the main thread: a milestone's write beside a bare SQLite upsert on a
// prepared statement with the same journal settings, the worst of 10,000 writes, and opening a
// full save and reading all its keys.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "bench/support/player.h"
#include "bench/support/samples.h"
#include "bench/support/temp_dir.h"
#include "engine/store/sqlite_progress_store.h"

namespace se::bench {
namespace {

// The least a write can cost: one upsert on a prepared statement, in its own transaction, in a
// WAL database with the store's settings (synchronous NORMAL, no automatic checkpoint).
class BareUpsert {
  public:
    explicit BareUpsert(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(
            db_,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);",
            nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~BareUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    BareUpsert(const BareUpsert&) = delete;
    BareUpsert& operator=(const BareUpsert&) = delete;

    bool write(const std::string& key, bool value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value ? 1 : 0);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc == SQLITE_DONE;
    }
    void checkpoint() {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Voluntary and involuntary context switches of this thread so far.
long contextSwitches() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

std::unique_ptr<SqliteProgressStore> openStore(const std::filesystem::path& dir) {
    std::string notice;
    return SqliteProgressStore::open(dir, &notice);
}

void BM_StoreWrite(benchmark::State& state) {
    TempDir storeDir, bareDir;
    auto store = openStore(storeDir.path());
    BareUpsert bare(bareDir.path() / "bare.db");
    const auto keys = allProgressKeys();
    Samples ours, bares;
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string& key = keys[n % keys.size()];
        // Side by side, taking turns at going first, so drift and cache effects fall on both.
        double t = 0, b = 0;
        if (n % 2 == 0) {
            t = timeMicros([&] { store->write(key, true); });
            b = timeMicros([&] { bare.write(key, true); });
        } else {
            b = timeMicros([&] { bare.write(key, true); });
            t = timeMicros([&] { store->write(key, true); });
        }
        ours.add(t);
        bares.add(b);
        state.SetIterationTime(t / 1e6);
        // A player pauses the app now and then; that is where the store checkpoints.
        if (++n % 1000 == 0) {
            store->flush();
            bare.checkpoint();
        }
    }
    ours.report(state);
    bares.report(state, "bare_");
    state.counters["ratio"] = bares.median() > 0 ? ours.median() / bares.median() : 0;
}
BENCHMARK(BM_StoreWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10,000 writes with no pause in between: the worst one is what could stall a frame. Beside its
// wall time go the CPU time it took and the times the thread was switched out while it ran, which
// tell a write that worked long from one that waited (for the disk, or for a core on a busy
// machine).
void BM_StoreWorstOf10k(benchmark::State& state) {
    const auto keys = allProgressKeys();
    Samples s, cpu;
    double worstCpu = 0, worstSwitches = 0, worst = -1;
    for (auto _ : state) {
        TempDir dir;
        auto store = openStore(dir.path());
        double sum = 0;
        for (int n = 0; n < 10000; ++n) {
            const long switchesBefore = contextSwitches();
            double t = 0;
            const double c = cpuMicros([&] {
                t = timeMicros([&] {
                    store->write(keys[static_cast<std::size_t>(n) % keys.size()], n % 3 != 0);
                });
            });
            s.add(t);
            cpu.add(c);
            sum += t;
            if (t > worst) {
                worst = t;
                worstCpu = c;
                worstSwitches = static_cast<double>(contextSwitches() - switchesBefore);
            }
        }
        state.SetIterationTime(sum / 1e6);
    }
    s.report(state);
    state.counters["cpu_max_us"] = cpu.max();
    state.counters["worst_cpu_us"] = worstCpu;
    state.counters["worst_switches"] = worstSwitches;
}
BENCHMARK(BM_StoreWorstOf10k)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The app starting on a full save: open (with its checks of the file) and read every key.
void BM_StoreOpenAndRead(benchmark::State& state) {
    TempDir dir;
    {
        auto store = openStore(dir.path());
        for (const auto& k : allProgressKeys()) store->write(k, true);
    }
    Samples s, opening, reading;
    for (auto _ : state) {
        std::unique_ptr<SqliteProgressStore> store;
        std::size_t found = 0;
        const double o = timeMicros([&] { store = openStore(dir.path()); });
        const double r = timeMicros([&] {
            for (const auto& k : store->keys()) found += store->read(k) ? 1 : 0;
        });
        benchmark::DoNotOptimize(found);
        s.add(o + r);
        opening.add(o);
        reading.add(r);
        state.SetIterationTime((o + r) / 1e6);
        // Closing checkpoints and syncs the file: not part of the start.
        store.reset();
    }
    s.report(state);
    opening.report(state, "open_");
    reading.report(state, "read_");
}
BENCHMARK(BM_StoreOpenAndRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace se::bench
