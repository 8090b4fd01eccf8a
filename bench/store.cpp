// Settings store throughput: 300,000 keys written and saved, then opened and read back;
// beside it the sqlite3 command-line tool importing the same rows in one transaction.
//
//   bench_store --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Log.h"
#include "store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using lark::SettingsStore;

constexpr int kKeys = 300000;

// A mix like the creative mode's: painted terrain heights (floats), record indices
// (integers) and positions (texts).
std::string KeyFor(int i) {
  switch (i % 3) {
    case 0: return "TER0-" + std::to_string(i / 600) + "-" + std::to_string(i % 600);
    case 1: return "PlacedObjectsIndex" + std::to_string(i) + "-1";
    default: return "PlacedObjectsPosition" + std::to_string(i) + "-1";
  }
}

void WriteKey(int i) {
  const std::string key = KeyFor(i);
  switch (i % 3) {
    case 0: SettingsStore::SetFloat(key, static_cast<float>(i) * 0.25f); break;
    case 1: SettingsStore::SetInt(key, i); break;
    default: SettingsStore::SetString(key, "AAAAgD8AAABAAABAQA=="); break;
  }
}

std::string FreshDirectory() {
  char pattern[] = "/tmp/larkspur-bench-store-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  return pattern;
}

void BM_WriteAndSave(benchmark::State& state) {
  lark::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = FreshDirectory();
    SettingsStore::Open(dir);
    state.ResumeTiming();
    for (int i = 0; i < kKeys; ++i) WriteKey(i);
    if (!SettingsStore::Save()) state.SkipWithError("save failed");
    state.PauseTiming();
    SettingsStore::Close();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_WriteAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenAndReadAll(benchmark::State& state) {
  lark::Log::SetEcho(false);
  std::string dir = FreshDirectory();
  SettingsStore::Open(dir);
  for (int i = 0; i < kKeys; ++i) WriteKey(i);
  SettingsStore::Close();
  double sum = 0;
  for (auto _ : state) {
    SettingsStore::Open(dir);
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = KeyFor(i);
      switch (i % 3) {
        case 0: sum += SettingsStore::GetFloat(key); break;
        case 1: sum += SettingsStore::GetInt(key); break;
        default: sum += static_cast<double>(SettingsStore::GetString(key).size()); break;
      }
    }
    state.PauseTiming();
    SettingsStore::Close();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
  fs::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows through the sqlite3 tool: one transaction, same table, same journal and
// sync settings. Includes starting the tool and parsing the SQL text.
void BM_SqliteToolImport(benchmark::State& state) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
    state.SkipWithError("no sqlite3 tool installed");
    return;
  }
  std::string dir = FreshDirectory();
  std::string sql = dir + "/import.sql";
  {
    std::ofstream out(sql);
    out << "PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\n"
           "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;\nBEGIN;\n";
    for (int i = 0; i < kKeys; ++i) {
      out << "INSERT INTO settings VALUES('" << KeyFor(i) << "',";
      switch (i % 3) {
        case 0: out << "'float'," << static_cast<double>(static_cast<float>(i) * 0.25f); break;
        case 1: out << "'int'," << i; break;
        default: out << "'text','AAAAgD8AAABAAABAQA=='"; break;
      }
      out << ");\n";
    }
    out << "COMMIT;\n";
  }
  std::string command = "sqlite3 '" + dir + "/tool.sqlite' < '" + sql + "' > /dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(dir + "/tool.sqlite");
    fs::remove(dir + "/tool.sqlite-wal");
    fs::remove(dir + "/tool.sqlite-shm");
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
  }
  fs::remove_all(dir);
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SqliteToolImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
