/*
 * Checks the way from table cells to typed row objects held in static caches. Some tests read a
 * single hand-made row to see how numbers, enums and bools convert and what gets logged. Others
 * load whole tables into the cache of a row class and check keys, replaced rows and skipped rows.
 * The last ones run the loading coroutine, which takes its text from registered resources and ends
 * only once the shared pending counter is zero.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"
#include "refdata/BaseRefDataMgr.h"
#include "refdata/D2TableMgr.h"
#include "refdata/SampleRows.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

using sample::RefSample;
using sample::RefShapeInfo;
using sample::Shape;

constexpr const char* kMissing = "表\"pinloop::sample::RefSample\"：第5行第{0}列数据填写错误: {1}";

class RefLoaderTest : public test::PinloopTest {
 protected:
  // Reads one hand-made row the way the loader does.
  RefSample Read(const TableRow& row, int line = 5) {
    RefSample sample;
    sample.LoadByLine(row, line);
    // lineValue is a static pointer to the row being read. The row belongs to the caller and may
    // be a temporary, so the pointer is cleared before it can dangle.
    RefBase::lineValue = nullptr;
    return sample;
  }

  // Runs both stages, text to parsed table and table to cache. Because the cache is static, a
  // second call adds to what the first one loaded.
  void Load(std::string_view text) {
    D2TableMgr::LoadByTable(RefSample::cacheMap(), D2TableMgr::LoadTableByText("sample", text, 2, 3));
  }

  int Errors() { return Logs().CountLevel(engine::LogLevel::Error); }
};

TEST_F(RefLoaderTest, NumericCellsParseOrGiveZeroWithoutLog) {
  struct Case {
    const char* cell;
    int asInt;
    float asFloat;
  };
  // Each cell is read as an int and as a float. "2147483648" is one above the largest int and
  // gives 0, while the float takes it; "1.5" is no int, so it gives 0 rather than 1.
  const std::vector<Case> cases = {
      {" 12 ", 12, 12.0F}, {"12a", 0, 0.0F},
      {"", 0, 0.0F},       {"1.5", 0, 1.5F},
      {"-7", -7, -7.0F},   {"2147483648", 0, 2147483648.0F},
      {"1,5", 0, 0.0F},    {"0x10", 0, 0.0F},
      {"+3", 3, 3.0F},     {"1e999", 0, std::numeric_limits<float>::infinity()},
  };
  // A comma-decimal process locale must not change how "1.5" reads.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // Name and Shape are present but empty, since an absent column would log an error and spoil
    // the count of zero.
    const RefSample sample = Read({{"Index", c.cell}, {"Speed", c.cell}, {"Name", ""}, {"Shape", ""}});
    EXPECT_EQ(sample.mId, c.asInt);
    EXPECT_EQ(sample.mSpeed, c.asFloat);
  }
  if (german) std::setlocale(LC_ALL, "C");
  EXPECT_EQ(Errors(), 0);
}

TEST_F(RefLoaderTest, AbsentColumnsLogTheRowClassAndColumn) {
  const RefSample sample = Read({{"Index", "4"}});
  EXPECT_EQ(sample.mId, 4);
  EXPECT_EQ(sample.mSpeed, 0.0F);
  EXPECT_EQ(sample.mName, "");
  EXPECT_EQ(sample.mShape, Shape::None);
  for (const char* column : {"Speed", "Name", "Shape"}) {
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, engine::Format(kMissing, column, ""))) << column;
  }
  // One error for each of the three absent columns; Index is present and adds none.
  EXPECT_EQ(Errors(), 3);
}

TEST_F(RefLoaderTest, EnumCellsTakeNamesInAnyCaseOrNumbers) {
  struct Case {
    const char* cell;
    Shape expected;
    bool logs;
  };
  // A name must match in full, so "Circle2" fails, and so does a number too large for an int. An
  // empty cell gives None without a message, whereas an unknown name gives None with one.
  const std::vector<Case> cases = {
      {"Circle", Shape::Circle, false}, {"bigsquare", Shape::BigSquare, false},
      {"CIRCLE", Shape::Circle, false}, {"2", Shape::BigSquare, false},
      {"", Shape::None, false},         {"Triangle", Shape::None, true},
      {"Circle2", Shape::None, true},   {"99999999999", Shape::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Logs().Clear();
    const RefSample sample = Read({{"Index", "1"}, {"Speed", "1"}, {"Name", "n"}, {"Shape", c.cell}});
    EXPECT_EQ(sample.mShape, c.expected);
    EXPECT_EQ(Errors(), c.logs ? 1 : 0);
    if (c.logs) {
      EXPECT_TRUE(
          Logs().Contains(engine::Format("字段名Shape:填写错误 Shape枚举不存在{0}这个值, 将返回一个默认值", c.cell)));
    }
  }
}

TEST_F(RefLoaderTest, BoolCellsAcceptTrueAndFalseOnly) {
  struct Probe : RefSample {
    bool Bool() const { return GetBool("Flag"); }
  };
  struct Case {
    const char* cell;
    bool expected;
    bool logs;
  };
  const std::vector<Case> cases = {
      {"true", true, false}, {"TRUE", true, false}, {"False", false, false},
      {"", false, false},    {"yes", false, true},  {"1", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    Logs().Clear();
    // The row is a named variable because Bool() reads it through lineValue after the load call
    // has returned.
    const TableRow row{{"Flag", c.cell}};
    Probe probe;
    // The qualified call bypasses RefSample's override, which would ask for Index, Speed, Name and
    // Shape and log each as absent from this one-column row.
    probe.RefBase::LoadByLine(row, 5);
    EXPECT_EQ(probe.Bool(), c.expected);
    RefBase::lineValue = nullptr;
    EXPECT_EQ(Errors(), c.logs ? 1 : 0);
    // The probe is a RefSample too, so its messages name RefSample.
    if (c.logs) {
      EXPECT_TRUE(Logs().Contains(engine::Format(kMissing, "Flag", c.cell)));
    }
  }
}

TEST_F(RefLoaderTest, RowsBecomeObjectsUnderTheirKeyColumn) {
  // The parser identifies rows by the first column, Name, but the cache key comes from Index. Rows
  // "a" and "c" are therefore distinct in the table and meet at key 1, where "c", row 5, wins.
  Load(
      "int\tfloat\nName\tIndex\tSpeed\tShape\n"
      "a\t1\t0.5\tcircle\n"
      "b\t2\t1.5\tBigSquare\n"
      // Different identity, same key: the later row replaces the earlier one.
      "c\t1\t9\t\n");
  const auto& cache = RefSample::cacheMap();
  ASSERT_EQ(cache.size(), 2U);
  EXPECT_EQ(cache.at(1)->mName, "c");
  EXPECT_EQ(cache.at(1)->mSpeed, 9.0F);
  EXPECT_EQ(cache.at(1)->mLine, 5);
  EXPECT_EQ(cache.at(2)->mShape, Shape::BigSquare);
  EXPECT_EQ(cache.at(2)->mLine, 4);
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(RefBase::lineValue, nullptr);
}

TEST_F(RefLoaderTest, RowsWhoseKeyDoesNotParseAreSkippedWithTheirPosition) {
  // Row numbers count parsed rows from 3, not file lines: the blank line is not counted.
  Load("x\nIndex\tName\tSpeed\tShape\n1\tok\n\n12a\tbad\n\tno key\n3\tok\n2147483648\thuge\n4\tok\n");
  // The parsed rows are 1 (row 3), 12a (4), an empty key (5), 3 (6), 2147483648 (7) and 4 (8).
  // Rows 4, 5 and 7 have no valid int key, which leaves three objects.
  const auto& cache = RefSample::cacheMap();
  EXPECT_EQ(cache.size(), 3U);
  EXPECT_FALSE(cache.contains(0));  // no row lands on a made-up key
  EXPECT_TRUE(Logs().Contains("sample表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(Logs().Contains("sample表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(Logs().Contains("sample表第7行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(Logs().Contains("RefSample: key column Index holds \"12a\", which is not a key"));
}

TEST_F(RefLoaderTest, RowsWithoutTheKeyColumnAreSkipped) {
  Load("x\nId\tName\tSpeed\tShape\n1\ta\n");
  EXPECT_TRUE(RefSample::cacheMap().empty());
  EXPECT_TRUE(Logs().Contains("RefSample: key column Index is missing"));
  EXPECT_TRUE(Logs().Contains("sample表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
}

TEST_F(RefLoaderTest, EnumKeysNameMembersIgnoringCase) {
  const ParsedTable parsed =
      D2TableMgr::LoadTableByText("shapeinfo", "x\nShape\tLabel\ncircle\tround\nSquare\tno\n2\tbig\n", 2, 3);
  D2TableMgr::LoadByTable(RefShapeInfo::cacheMap(), parsed);
  const auto& cache = RefShapeInfo::cacheMap();
  // "circle" matches in spite of its case and "2" selects BigSquare by number. "Square" is only
  // part of a name, so row 4 is skipped.
  ASSERT_EQ(cache.size(), 2U);
  EXPECT_EQ(cache.at(Shape::Circle)->mLabel, "round");
  EXPECT_EQ(cache.at(Shape::BigSquare)->mLabel, "big");
  EXPECT_TRUE(Logs().Contains("shapeinfo表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
}

TEST_F(RefLoaderTest, ReloadKeepsEarlierRowObjectsValid) {
  Load("x\nIndex\tName\tSpeed\tShape\n1\tfirst\n");
  const RefSample* held = RefSample::GetRef(1);
  ASSERT_NE(held, nullptr);
  Load("x\nIndex\tName\tSpeed\tShape\n1\tsecond\n2\tnew\n");
  // The reload must fill the existing object rather than replace it, since other code may hold the
  // pointer; "second" is then visible through it.
  EXPECT_EQ(RefSample::GetRef(1), held);
  EXPECT_EQ(held->mName, "second");
  EXPECT_EQ(RefSample::cacheMap().size(), 2U);
}

TEST_F(RefLoaderTest, GetRefLogsUnknownKeys) {
  Load("x\nIndex\tName\tSpeed\tShape\n1\ta\n");
  EXPECT_EQ(RefSample::GetRef(1)->mName, "a");
  EXPECT_EQ(RefSample::GetRef(7), nullptr);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "error RefSample key:7"));
}

TEST_F(RefLoaderTest, LoadingRoutineFillsTheCacheInItsFirstStep) {
  engine::Resources::RegisterText("refdata/sample", "x\nIndex\tName\tSpeed\tShape\n1\ta\n2\tb\n");
  EXPECT_EQ(BaseRefDataMgr::DefaultPath<RefSample>(), "refdata/sample");
  const auto handle = engine::Engine::Get().routines().Start(BaseRefDataMgr::Co_LoadGeneric(RefSample::cacheMap()));
  // No frame has run since Start, so the load itself must happen in the coroutine's first step.
  EXPECT_EQ(RefSample::cacheMap().size(), 2U);
  EXPECT_EQ(BaseRefDataMgr::pendings(), 0);
  EXPECT_FALSE(engine::Engine::Get().routines().IsRunning(handle));
}

TEST_F(RefLoaderTest, MissingAssetLeavesTheCacheEmptyAndFinishes) {
  auto& routines = engine::Engine::Get().routines();
  const auto missing = routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefSample::cacheMap(), "refdata/nothing"));
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "Failed Load_RefData from refdata/nothing"));
  EXPECT_FALSE(routines.IsRunning(missing));
  EXPECT_TRUE(RefSample::cacheMap().empty());
  // A failed load must not leave the counter raised, because a later loading routine would then
  // keep waiting.
  EXPECT_EQ(BaseRefDataMgr::pendings(), 0);

  // The next table still loads.
  engine::Resources::RegisterText("tables/shapes", "x\nShape\tLabel\ncircle\tround\n");
  routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefShapeInfo::cacheMap(), "tables/shapes"));
  EXPECT_EQ(RefShapeInfo::cacheMap().size(), 1U);
}

TEST_F(RefLoaderTest, LoadingRoutineWaitsWhileOtherLoadsArePending) {
  engine::Resources::RegisterText("refdata/sample", "x\nIndex\tName\tSpeed\tShape\n1\ta\n");
  BaseRefDataMgr::pendings() = 1;  // another table's load not finished yet
  auto& routines = engine::Engine::Get().routines();
  const auto handle = routines.Start(BaseRefDataMgr::Co_LoadGeneric(RefSample::cacheMap()));
  // The routine's own table is already in the cache; what it still waits for is the shared
  // counter.
  EXPECT_EQ(RefSample::cacheMap().size(), 1U);
  Frames(3);
  EXPECT_TRUE(routines.IsRunning(handle));
  BaseRefDataMgr::pendings() = 0;
  // The counter is looked at again when a frame runs, so one frame after it drops to zero is
  // enough to end the routine.
  Frames(1);
  EXPECT_FALSE(routines.IsRunning(handle));
}

TEST_F(RefLoaderTest, ResetEmptiesCachesAndCounter) {
  Load("x\nIndex\tName\tSpeed\tShape\n1\ta\n");
  BaseRefDataMgr::pendings() = 2;
  engine::ResetAll();
  EXPECT_TRUE(RefSample::cacheMap().empty());
  EXPECT_EQ(BaseRefDataMgr::pendings(), 0);
}

}  // namespace
}  // namespace pinloop
