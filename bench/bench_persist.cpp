// Persistent keys on the SQLite store: one assignment (cache write and dirty
// mark, no I/O) and one flush of many changed keys (one durable transaction).
// The store file goes under $PINLOOP_BENCH_DIR, else the temporary directory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/SqlitePrefStore.h"
#include "engine/StaticReset.h"
#include "persist/CfgKeys.h"

namespace {

namespace fs = std::filesystem;

// A fresh store file installed as the preference store for one benchmark.
class BenchStore {
 public:
  explicit BenchStore(const std::string& name) {
    const char* base = std::getenv("PINLOOP_BENCH_DIR");
    mDir = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
           ("pinloop-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(mDir);
    auto store = engine::SqlitePrefStore::Open(mDir / "pinloop.db");
    mStore = store.get();
    engine::Prefs::Install(std::move(store));
  }
  ~BenchStore() {
    engine::Prefs::Uninstall();
    engine::ResetAll();
    std::error_code ec;
    fs::remove_all(mDir, ec);
  }
  engine::SqlitePrefStore* Get() const { return mStore; }

 private:
  fs::path mDir;
  engine::SqlitePrefStore* mStore = nullptr;
};

void BM_AssignDoubleCfgKey(benchmark::State& state) {
  BenchStore store("assign");
  if (!store.Get()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  pinloop::DoubleCfgKey key("Global_Coin", 0);
  double value = 123456789.125;
  key.Val(value);
  for (auto _ : state) {
    value += 1.5;
    key.Val(value);
    benchmark::ClobberMemory();
  }
  store.Get()->Flush();
}

void BM_Flush1000ChangedKeys(benchmark::State& state) {
  BenchStore store("flush");
  if (!store.Get()) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::unique_ptr<pinloop::DoubleCfgKey>> keys;
  for (int i = 0; i < 1000; ++i) {
    keys.push_back(std::make_unique<pinloop::DoubleCfgKey>("Fac_1_Hero_" + std::to_string(i) + "_lv", 0));
  }
  double value = 1e12;
  for (auto& key : keys) key->Val(value);
  store.Get()->Flush();
  for (auto _ : state) {
    state.PauseTiming();
    value += 1;
    for (auto& key : keys) key->Val(value);
    state.ResumeTiming();
    if (!store.Get()->Flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
}

}  // namespace

// Medians over repetitions; the flush waits on the disk, so it is timed by the wall clock.
BENCHMARK(BM_AssignDoubleCfgKey)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Flush1000ChangedKeys)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
