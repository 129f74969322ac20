// One preference write against the bare SQLite work it stands on: the same prepared upsert, same
// journal settings, same file system, measured in the same run. The store's overhead (its map, the
// statement reset, error bookkeeping) should stay within 20 % of the database write itself.
#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

fs::path scratchDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "flume-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

void storeWrite(benchmark::State& state) {
    flume::PrefStore store;
    if (store.open((scratchDir() / "store.sqlite").string()).status != flume::PrefStore::OpenStatus::Opened) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) store.setInt("Cash", ++value);
}

void bareUpsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open((scratchDir() / "bare.sqlite").c_str(), &db);
    sqlite3_exec(
        db,
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
        "CREATE TABLE IF NOT EXISTS prefs (key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    const std::string key = "Cash";
    int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_blob(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, ++value);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// Five repetitions each; the medians are compared, so one slow patch of the machine does not decide.
BENCHMARK(storeWrite)->Repetitions(5)->MinTime(0.3)->ReportAggregatesOnly(true);
BENCHMARK(bareUpsert)->Repetitions(5)->MinTime(0.3)->ReportAggregatesOnly(true);

// Keeps the median time per write of each benchmark, in microseconds.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    flume::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(scratchDir(), ec);

    if (!reporter.seconds.count("storeWrite") || !reporter.seconds.count("bareUpsert")) return 0;  // filtered
    const double store = reporter.seconds["storeWrite"] * 1e6, bare = reporter.seconds["bareUpsert"] * 1e6;
    const double ratio = store / bare;
    std::printf("store write: %.1f us vs bare %.1f us (%.2f x), target <= 1.2 x: %s\n", store, bare, ratio,
                ratio <= 1.2 ? "holds" : "falls short");
    return 0;
}
