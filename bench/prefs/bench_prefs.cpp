// A committed Prefs::setInt against the bare SQLite baseline: one prepared upsert per call on its own file, in
// WAL mode with synchronous=NORMAL (what Prefs uses), keys cycling through a small set. Both run in this process,
// on files in one temporary folder, interleaved over a few rounds; the last line gives the ratio of the medians.
// The goal is Prefs <= 1.5x the baseline.

#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include "common/RatioReporter.h"
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;
const char* const kKeys[] = {"coins", "level.unlocked", "rifle.lock.0", "rifle.lock.1",
                             "settings.volume", "settings.sensitivity", "stats.kills", "stats.shots"};
constexpr size_t kKeyCount = std::size(kKeys);

fs::path gDir;

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "bench_prefs: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3* db, const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

void BM_PrefsSetInt(benchmark::State& state) {
    const fs::path file = gDir / ("prefs-" + std::to_string(state.range(0)) + ".db");
    auto prefs = engine::Prefs::open(file);
    if (!prefs->persistent()) {
        state.SkipWithError(prefs->openError().c_str());
        return;
    }
    int32_t value = 0;
    size_t key = 0;
    for (auto _ : state) {
        prefs->setInt(kKeys[key], ++value);
        key = key + 1 == kKeyCount ? 0 : key + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BareUpsert(benchmark::State& state) {
    const fs::path file = gDir / ("bare-" + std::to_string(state.range(0)) + ".db");
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db, "open");
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    sqlite3_stmt* upsert = nullptr;
    check(sqlite3_prepare_v3(db,
                             "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr),
          db, "prepare");
    int32_t value = 0;
    size_t key = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, kKeys[key], -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        check(sqlite3_step(upsert), db, "step");
        sqlite3_reset(upsert);
        key = key + 1 == kKeyCount ? 0 : key + 1;
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "ridgeshot-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_prefs: mkdtemp");
        return 1;
    }
    gDir = pattern;

    // Interleaved rounds, so that drift in the machine's disk or load hits both sides alike.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_PrefsSetInt", BM_PrefsSetInt)->Arg(round)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BareUpsert", BM_BareUpsert)->Arg(round)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double prefs = reporter.median("BM_PrefsSetInt");
    const double bare = reporter.median("BM_BareUpsert");
    std::error_code ec;
    fs::remove_all(gDir, ec);
    if (prefs <= 0.0 || bare <= 0.0) {
        std::printf("prefs/bare ratio: not measured\n");
        return 0;
    }
    const double ratio = prefs / bare;
    std::printf("prefs setInt %.2f us, bare upsert %.2f us (medians of %d rounds): ratio %.2fx (goal <= 1.50x) %s\n",
                prefs, bare, kRounds, ratio, ratio <= 1.5 ? "OK" : "OVER");
    return 0;
}
