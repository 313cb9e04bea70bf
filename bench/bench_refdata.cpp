// Reference tables: parsing a 1,000-row, 10-column table and loading its row
// objects. Target: 1 ms or less for both together.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefRow.h"

namespace {

using pinloop::D2TableMgr;
using pinloop::RefBase;
using pinloop::TableRow;

// Each LoadByLine call copies one table line into typed members: three ints, three floats and four
// strings, so the load benchmark covers all three conversions. The column names here must match
// the header that MakeTable writes.
class RefBenchRow : public pinloop::RefRow<RefBenchRow> {
 public:
  int mId = 0;
  int mLevel = 0;
  int mCount = 0;
  float mPrice = 0;
  float mSpeed = 0;
  float mScale = 0;
  std::string mName;
  std::string mIcon;
  std::string mModel;
  std::string mDesc;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int _line) override {
    // Must run first: the getters below take only a column name, so the table and line they read
    // have to be set by the base.
    RefBase::LoadByLine(_value, _line);
    mId = GetInt("Index");
    mLevel = GetInt("Level");
    mCount = GetInt("Count");
    mPrice = GetFloat("Price");
    mSpeed = GetFloat("Speed");
    mScale = GetFloat("Scale");
    mName = GetString("Name");
    mIcon = GetString("Icon");
    mModel = GetString("Model");
    mDesc = GetString("Desc");
  }
};

// Builds tab-separated text with CRLF endings: a line of types, a line of column names, then
// `rows` data lines. Index runs from 1 without repeats, which lets the benchmark expect one cached
// object per row.
std::string MakeTable(int rows) {
  std::string text = "int\tint\tint\tfloat\tfloat\tfloat\tstring\tstring\tstring\tstring\r\n";
  text += "Index\tLevel\tCount\tPrice\tSpeed\tScale\tName\tIcon\tModel\tDesc\r\n";
  for (int i = 1; i <= rows; ++i) {
    // Row 61, for example, gets level 1, count 183, price 762.5, speed 6.25 and scale 0.75, with
    // Runner_1 as its model.
    text += engine::Format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}\tRunner {0}\ticon_runner_{0}\tModels/Runner_{1}\tA runner\r\n",
                           i, i % 60, i * 3, i * 12.5, 1.25 + i % 7, 0.5 + (i % 4) * 0.25);
  }
  return text;
}

void BM_ParseTable(benchmark::State& state) {
  const std::string text = MakeTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = D2TableMgr::LoadTableByText("bench", text, 2, 3);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseTable)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLoadTable(benchmark::State& state) {
  const std::string text = MakeTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new cache for each iteration, so that every load starts from an empty one.
    RefBenchRow::Cache cache;
    const auto parsed = D2TableMgr::LoadTableByText("bench", text, 2, 3);
    D2TableMgr::LoadByTable(cache, parsed);
    benchmark::DoNotOptimize(cache);
    state.PauseTiming();
    if (cache.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
    // Clearing while the clock is stopped keeps the destruction of the row objects out of the
    // figure; the parsed table still goes at the end of the timed iteration.
    cache.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ParseAndLoadTable)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
