/*
 * Exercises SqlitePrefStore against real files in a temporary directory and checks what a later
 * store reads back. Changes stay in memory until Flush, so several tests drop a store unflushed or
 * make its flush fail, then compare the reopened values. Others prepare the file before opening:
 * damaged or foreign content has to be moved aside under a dated name, while a file that is locked
 * or cannot be opened has to stay in place. The last test kills a writing child process and looks
 * for half-applied flushes.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/SqlitePrefStore.h"
#include "support/PinloopTest.h"

namespace pinloop {
namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefStore;

// A file that is missing or cannot be opened gives an empty string, so a comparison with known
// content fails rather than throws.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The file is created if needed but its directory is not, so tests
// create Dir() first when no store has been opened yet.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs statements on a database file with a connection of its own.
void RunSql(const fs::path& file, const std::string& sql) {
  // sqlite3_open creates a missing file, which lets a case build a foreign database from nothing.
  // A failed ASSERT leaves only this function; the calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The helpers are public because the case tables hold lambdas that call them through a
// SqlitePrefStoreTest reference, and protected access through a base reference would not compile
// in the derived test classes.
class SqlitePrefStoreTest : public test::PinloopTest {
 public:
  void SetUp() override {
    PinloopTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test processes that run side by side out of each other's
    // files. The removal below clears what an earlier process with the same id may have left.
    mDir = fs::temp_directory_path() / (std::string("pinloop-store-") + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(mDir, ec);
    PinloopTest::TearDown();
  }

  // SetUp does not create this directory. Opening a store has to do that, and tests that place a
  // file there first create it themselves.
  fs::path Dir() const { return mDir / "save"; }
  fs::path File() const { return Dir() / "pinloop.db"; }
  fs::path Blocker() const { return mDir / "blocker"; }

  // EXPECT stands here because ASSERT cannot be used in a function that returns a value. The
  // caller can get null after a failure, so some tests check the pointer again with ASSERT_NE.
  std::unique_ptr<SqlitePrefStore> OpenStore() {
    auto store = SqlitePrefStore::Open(File());
    EXPECT_NE(store, nullptr);
    return store;
  }

  // The store files moved aside (not their companions), by name.
  std::vector<std::string> AsideNames() const {
    std::vector<std::string> names;
    // directory_iterator throws for a missing directory, and without a directory nothing can have
    // been moved aside.
    if (!fs::exists(Dir())) return names;
    for (const auto& entry : fs::directory_iterator(Dir())) {
      const std::string name = entry.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.find(".broken-") != std::string::npos && !companion) names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting lets the result be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // A valid store holding `count` keys, closed.
  void MakeStore(int count) {
    // The local store is destroyed on return, so callers can cut or alter the file with no
    // connection of this helper still open.
    auto store = OpenStore();
    for (int i = 0; i < count; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(store->Flush());
  }

 private:
  fs::path mDir;
};

TEST_F(SqlitePrefStoreTest, FlushedValuesSurviveReopen) {
  const std::string awkwardKey = "'; DROP TABLE prefs; --";
  // The explicit length of 5 (a, NUL, b and two bytes above 0x7f) is needed: without it the string
  // would end at the NUL and hold just "a".
  const std::string binary("a\0b\xc3\xa9", 5);
  {
    auto store = OpenStore();
    ASSERT_TRUE(fs::is_directory(Dir()));
    store->SetInt("min", std::numeric_limits<std::int32_t>::min());
    store->SetInt("max", std::numeric_limits<std::int32_t>::max());
    store->SetFloat("quarter", 0.25f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("-inf", -std::numeric_limits<float>::infinity());
    store->SetString("empty", "");
    store->SetString("binary", binary);
    store->SetString(awkwardKey, "x");
    store->SetString("", "empty key");
    // Reads come from memory at once.
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(store->HasPendingChanges());
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->Flush());
  }
  auto store = OpenStore();
  // Nine keys were written, and the empty key counts as one of them.
  EXPECT_EQ(store->Values().size(), 9u);
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store->GetFloat("quarter"), 0.25f);
  // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0)));
  EXPECT_EQ(store->GetFloat("-inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("binary"), binary);
  EXPECT_EQ(store->GetString(awkwardKey), "x");
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(SqlitePrefStoreTest, OnlyFlushedChangesAreDurable) {
  {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    // An overwrite, a deletion and a new key are left unflushed. Destroying the store must drop
    // them with a warning, so the next open still sees a=1 and b=2.
    store->SetInt("a", 3);
    store->DeleteKey("b");
    store->SetInt("c", 4);
  }
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "never flushed"));
  {
    auto store = OpenStore();
    EXPECT_EQ(store->Values(), (engine::PrefMap{{"a", 1}, {"b", 2}}));
    // A key's kind changes with its last write; a deletion is flushed like a write.
    store->SetString("a", "text");
    store->DeleteKey("b");
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"a", "text"}}));
}

// Numbers the cache keeps without their text yet go to the file as text.
TEST_F(SqlitePrefStoreTest, AssignedNumbersAreFlushedAsTheirText) {
  {
    auto store = OpenStore();
    store->SetString("Coin", "0");
    store->SetString("Coin_Total", "0");
    ASSERT_TRUE(store->Flush());
    store->AssignGeneral("Coin", 1.5, 15);
    store->AssignGeneral("Coin_Total", 1.5, 15);
    store->AssignGeneral("Coin", 2.5, 15);
    // The count is of keys, not of writes: three assignments touched two keys. The flush then
    // stores the last value of each, 2.5 and 1.5, and the later 3.5 is lost with the unflushed
    // store.
    EXPECT_EQ(store->PendingKeyCount(), 2u);
    ASSERT_TRUE(store->Flush());
    store->AssignGeneral("Coin", 3.5, 15);
  }
  EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"Coin", "2.5"}, {"Coin_Total", "1.5"}}));
}

TEST_F(SqlitePrefStoreTest, DeleteAllThenFlush) {
  {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
  }
  {
    // A wipe is not durable before a flush either.
    auto store = OpenStore();
    EXPECT_EQ(store->Values().size(), 2u);
    // The wipe and the writes after it go out in one flush. Key "a" must vanish, while "b" must
    // survive with its new value 5 although the wipe covered it.
    store->DeleteAll();
    store->SetInt("b", 5);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Flush());
  }
  EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"b", 5}, {"c", 3}}));
}

TEST_F(SqlitePrefStoreTest, FileThatIsNotAValidStoreIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(SqlitePrefStoreTest&)> make;
  } cases[] = {
      {"garbage",
       [](SqlitePrefStoreTest& t) {
         std::string junk;
         for (int i = 0; i < 500; ++i) junk += "this is not a database ";
         WriteBytes(t.File(), junk);
         WriteBytes(fs::path(t.File().string() + "-wal"), "stray journal");
       }},
      {"truncated",
       [](SqlitePrefStoreTest& t) {
         // 300 values of 200 bytes make at least 60,000 bytes, so cutting the file in half removes
         // real content and not just a header.
         t.MakeStore(300);
         fs::resize_file(t.File(), fs::file_size(t.File()) / 2);
       }},
      {"header only",
       [](SqlitePrefStoreTest& t) {
         t.MakeStore(1);
         // An SQLite database header takes 100 bytes, so 60 bytes leave even that incomplete.
         fs::resize_file(t.File(), 60);
       }},
      {"another database",
       [](SqlitePrefStoreTest& t) {
         RunSql(t.File(), "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('x');");
       }},
      {"newer schema version",
       [](SqlitePrefStoreTest& t) {
         t.MakeStore(1);
         RunSql(t.File(), "PRAGMA user_version = 2;");
       }},
      {"unexpected table layout",
       [](SqlitePrefStoreTest& t) {
         // The version is 1 here, unlike the 2 of the case above, so the table's columns are what
         // must give the file away.
         RunSql(t.File(), "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    c.make(*this);
    // The bytes are taken before opening, because the open moves the file and puts a new one in
    // its place.
    const std::string original = ReadBytes(File());
    const bool hadWal = fs::exists(File().string() + "-wal");
    const std::string wal = hadWal ? ReadBytes(File().string() + "-wal") : "";
    // Making the file may itself open a store and log, so the log is cleared to let the error
    // count below cover the open alone.
    Logs().Clear();

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Values().empty());
    // The test clock stands at 2026-01-01 00:00:00, UTC.
    const fs::path aside = File().string() + ".broken-20260101-000000";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadBytes(aside), original);
    if (hadWal) {
      EXPECT_EQ(ReadBytes(aside.string() + "-wal"), wal);
    }
    ASSERT_EQ(Logs().CountLevel(engine::LogLevel::Error), 1);
    const std::string& message = Logs().Lines().back().text;
    // The path of the moved file begins with File(), so a plain search would match that as well.
    // The trailing space makes sure the original path is named by itself.
    EXPECT_NE(message.find(File().string() + " "), std::string::npos) << message;
    EXPECT_NE(message.find(aside.string()), std::string::npos) << message;

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("fresh"), 1);
    EXPECT_EQ(AsideNames().size(), 1u);
  }
}

TEST_F(SqlitePrefStoreTest, EmptyFileIsAFreshStoreAndBreaksInOneSecondKeepTheirOwnNames) {
  fs::create_directories(Dir());
  WriteBytes(File(), "");
  EXPECT_TRUE(OpenStore()->Values().empty());
  EXPECT_TRUE(AsideNames().empty());

  WriteBytes(File(), std::string(5000, 'x'));
  // The temporary store is destroyed at the end of the statement, so the file is closed before the
  // next write replaces it. The clock gives both breaks the same stamp, and the second name must
  // get "-2" instead of overwriting the first copy.
  OpenStore();
  WriteBytes(File(), std::string(5000, 'y'));
  OpenStore();
  EXPECT_EQ(AsideNames(),
            (std::vector<std::string>{"pinloop.db.broken-20260101-000000", "pinloop.db.broken-20260101-000000-2"}));
  EXPECT_EQ(ReadBytes(Dir() / "pinloop.db.broken-20260101-000000"), std::string(5000, 'x'));
}

TEST_F(SqlitePrefStoreTest, FileThatCannotBeOpenedIsLeftAlone) {
  fs::create_directories(File());  // a directory where the file should be
  EXPECT_EQ(SqlitePrefStore::Open(File()), nullptr);
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_TRUE(AsideNames().empty());

  WriteBytes(Blocker(), "a file");
  // Blocker() is a regular file, so no directory can be created at its path and the open must fail
  // without touching it.
  EXPECT_EQ(SqlitePrefStore::Open(Blocker() / "pinloop.db"), nullptr);
  EXPECT_EQ(ReadBytes(Blocker()), "a file");
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(SqlitePrefStoreTest, StoreLockedByAnotherProcessIsNotTakenForABrokenOne) {
  MakeStore(1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // In SQLite's WAL mode BEGIN EXCLUSIVE alone still lets readers in. The exclusive locking mode
  // shuts them out too, so the open meets a lock in either journal mode.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(SqlitePrefStore::Open(File()), nullptr);
  EXPECT_TRUE(AsideNames().empty());
  // In exclusive locking mode the COMMIT keeps the file lock; closing the connection is what
  // releases it.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(OpenStore()->Values().size(), 1u);
}

TEST_F(SqlitePrefStoreTest, FlushWhileAnotherConnectionHoldsTheLockFailsAndIsRetried) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to write anything, so the flush
  // below cannot get it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "failed"));
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("a"), 1);
  // Added after the failed flush, this key has to go out together with the kept "a" in the retry.
  store->SetInt("b", 2);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "after 1 failed attempts"));
  store.reset();
  EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"a", 1}, {"b", 2}}));
}

TEST_F(SqlitePrefStoreTest, FlushThatRunsOutOfSpaceFailsAndIsRetried) {
  auto store = OpenStore();
  store->SetInt("before", 1);
  ASSERT_TRUE(store->Flush());
  for (int i = 0; i < 200; ++i) store->SetString("big" + std::to_string(i), std::string(1000, 'x'));

  // A file size limit makes every write past it fail, as a full disk would, even for root.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error the store can handle.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Just the soft limit is lowered, so an unprivileged process can raise it again. The 200 values
  // of 1000 bytes far exceed these 65,536 bytes.
  tight.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  // The result is kept and checked later, because the limit applies to other files this process
  // writes too, and a failed check here should not leave it in force.
  const bool flushed = store->Flush();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(flushed);
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "failed"));
  // "before" was flushed earlier and is not pending, so the failed flush leaves 200 keys, and the
  // reopened store holds 201.
  EXPECT_EQ(store->PendingKeyCount(), 200u);
  EXPECT_TRUE(store->Flush());
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->Values().size(), 201u);
  EXPECT_EQ(reopened->GetString("big199"), std::string(1000, 'x'));
}

TEST_F(SqlitePrefStoreTest, RemovedStoreIsWrittenAgainWithEverything) {
  struct Case {
    const char* name;
    std::function<void(SqlitePrefStoreTest&)> remove;
  } cases[] = {
      {"save directory", [](SqlitePrefStoreTest& t) { fs::remove_all(t.Dir()); }},
      {"store file only", [](SqlitePrefStoreTest& t) { fs::remove(t.File()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Dir());
    Logs().Clear();
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Flush());
    c.remove(*this);
    // Only "c" is pending now, yet the rebuilt file must also hold "a" and "b", which were flushed
    // into the removed one.
    store->SetInt("c", 3);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "was removed"));
    store->SetInt("d", 4);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
    EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 1);
  }
}

TEST_F(SqlitePrefStoreTest, FileReplacedWhileInUseIsNotWrittenOver) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());
  // A rename keeps the file's identity, so the store's open file now lies at Blocker() while a
  // different file takes its path. Flush has to notice the difference.
  fs::rename(File(), Blocker());
  WriteBytes(File(), "someone else's file");
  store->SetInt("b", 2);
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(ReadBytes(File()), "someone else's file");
  // Once the store's own file is back, the kept changes go into it.
  fs::rename(Blocker(), File());
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(OpenStore()->Values(), (engine::PrefMap{{"a", 1}, {"b", 2}}));
}

// A writer killed at any moment, even inside a flush or while opening, leaves
// a file that opens as a valid store holding one complete flush.
TEST_F(SqlitePrefStoreTest, KillAtAnyMomentLeavesAValidStore) {
  constexpr int kKeys = 100;
  int last = -1;
  bool sawProgress = false;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetConsoleEnabled(false);
      auto store = SqlitePrefStore::Open(File());
      // _exit skips the exit handlers and stream buffers inherited from the parent. It also makes
      // WIFSIGNALED false, so the parent reports a failed open.
      if (!store) _exit(2);
      for (int i = last + 1;; ++i) {
        // All keys get the same number within one flush, so differing numbers after the kill would
        // reveal a partly applied flush. Starting at last + 1 keeps the numbers growing across
        // rounds.
        for (int k = 0; k < kKeys; ++k) store->SetInt("k" + std::to_string(k), i);
        store->SetString("s", std::to_string(i));
        store->Flush();
      }
    }
    // The twelve delays differ and lie between 2 and 39 ms: round 0 waits 2, round 5 waits 37 and
    // round 6 waits 2 + 42 % 40 = 4.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + (round * 7) % 40));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone ensures that its locks and writes have ended before the file
    // is opened here.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(AsideNames().empty());
    // The child may die before its first flush completes; then the store must be empty, not hold
    // some of the keys.
    if (!store->HasKey("s")) {
      EXPECT_TRUE(store->Values().empty());
      continue;
    }
    const int value = std::stoi(store->GetString("s"));
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), value) << "key " << k;
    // What was flushed once stays.
    EXPECT_GE(value, last);
    // Counts only growth over an earlier round's value, so the final check fails if the writers
    // never got far enough to test anything.
    if (value > last && last >= 0) sawProgress = true;
    last = value;
  }
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(Logs().CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace pinloop
