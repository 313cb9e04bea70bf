/*
 * Keeps preferences in memory and saves the changed ones to an SQLite file. Opening checks the
 * file, moves it aside and starts afresh if it is not a valid store, then reads every usable row
 * into the value map. Writes and deletes afterwards only mark keys as dirty; Flush looks up what
 * the marked keys hold by then and writes them in one transaction. Before that it checks that the
 * path still leads to the file the connection has open, and builds a new file from memory if that
 * one was removed. The dirty marks are dropped only after a commit, so a failed flush is repeated
 * in full by the next one.
 */
#include "engine/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/WallClock.h"

namespace engine {

namespace {

// Must not be 0: SQLite reports user_version 0 for a file that was never stamped, and Open takes
// that to mean a new file.
constexpr int kSchemaVersion = 1;
// Compared with the text SQLite keeps, so it must not change once released;
// a new layout takes a new schema version.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
// How long a flush waits for another process holding the file, on the main thread.
constexpr int kBusyTimeoutMs = 200;

// These numbers are stored in the kind column, so changing one would make existing rows unreadable
// or read as another type.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Finalizing a null statement does nothing, so a Stmt whose prepare failed needs no special case.
struct StmtDeleter {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// A file that is not a valid store is moved aside; any other failure leaves it alone.
enum class OpenOutcome { Ok, Broken, Failed };

struct OpenResult {
  OpenOutcome outcome;
  std::string reason;
};

// Extended result codes carry the primary code in their low byte, so the mask makes one test cover
// a whole family: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string PathText(const std::filesystem::path& path) { return path.string(); }

// "20261223-143000" in the wall clock's local time.
std::string Timestamp() {
  const WallClock& clock = Clock::Current();
  const double now = clock.NowUnixSeconds();
  const long long local = static_cast<long long>(std::floor(now)) + clock.UtcOffsetSeconds(now);
  long long days = local / 86400;
  long long secs = local % 86400;
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For local =
  // -1 the values are days 0 and secs -1, which become day -1 and second 86399.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  days += 719468;
  // An era is 400 years, or 146097 days, and the shift above makes day 0 the first of March of
  // year 0. 2026-12-23 is day 20810 since 1970, so days is 740278, era 5 and doe 9793.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  // Takes out the leap days before dividing by 365. For doe 9793 that is (9793 - 6) / 365 = 26,
  // and doy below becomes 9793 - 9496 = 297.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, which puts the leap day at the very end of the year. With doy
  // 297, mp is 1487 / 153 = 9, the day is 297 - 275 + 1 = 23, and the month is 9 + 3 = 12.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the year that began in March, so they belong to the next calendar
  // year. December does not: 26 + 5 * 400 gives 2026.
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return FormatInt(year, 4) + FormatInt(month, 2) + FormatInt(day, 2) + "-" + FormatInt(secs / 3600, 2) +
         FormatInt(secs / 60 % 60, 2) + FormatInt(secs % 60, 2);
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// A lookup that fails counts as existing, so a name that cannot be checked is never picked as a
// free one.
bool AnyExists(const std::filesystem::path& base) {
  std::error_code ec;
  if (std::filesystem::exists(base, ec) || ec) return true;
  for (const char* suffix : kCompanions) {
    if (std::filesystem::exists(PathText(base) + suffix, ec) || ec) return true;
  }
  return false;
}

// Moves the file and its companions to "<file>.broken-<time>[-n]" (SQLite's
// companion names follow the main one, so the set stays openable there).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string stamp = Timestamp();
  std::filesystem::path aside;
  // The first try has no number and later ones end in -2, -3 and so on. A name is taken only if
  // its companions are free as well, because a rename could replace a file already there.
  for (int n = 1;; ++n) {
    std::string name = PathText(file);
    name += ".broken-";
    name += stamp;
    if (n > 1) {
      name += '-';
      name += FormatInt(n);
    }
    aside = name;
    if (!AnyExists(aside)) break;
    if (n == 1000) {
      error = "no free name beside it";
      return std::nullopt;
    }
  }
  // The main file may already be gone with only companions left, as when EnsureFile calls this, so
  // its absence is not an error.
  std::error_code ec;
  // The main file first: if a companion then fails to move, nothing is opened
  // over a stray journal that belongs to the old file.
  if (std::filesystem::exists(file, ec)) {
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
  }
  for (const char* suffix : kCompanions) {
    const std::filesystem::path from = PathText(file) + suffix;
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, PathText(aside) + suffix, ec);
    if (ec) {
      error = Format("moving {0}: {1}", PathText(from), ec.message());
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace

// One open file with its prepared statements. A newly made Connection is empty; Open fills it, and
// replacing the object is how the store closes one file and starts on another.
struct SqlitePrefStore::Connection {
  sqlite3* db = nullptr;
  // The file's identity when opened, to notice it being removed or replaced.
  dev_t device = 0;
  ino_t inode = 0;
  // Set as the last step of Open. While false, EnsureFile does not accept the connection, whatever
  // is at the path.
  bool usable = false;
  Stmt begin, commit, rollback, upsert, erase, eraseAll;

  ~Connection() {
    // Statements go before the handle they belong to.
    begin.reset();
    commit.reset();
    rollback.reset();
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized and would leave the
    // file open. The members' own destructors run only after this body, too late for that.
    if (db) sqlite3_close(db);
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  int Prepare(const char* sql, Stmt& out) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // SQLite sets the statement to null when preparing fails, so out never keeps an older
    // statement.
    out.reset(stmt);
    return rc;
  }

  // Runs a statement to its end and makes it ready for reuse.
  static int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    // The reset only repeats the error that the step already gave, so its result is not needed. It
    // must come before the bindings are cleared and the statement is used again.
    sqlite3_reset(stmt);
    // Flush binds text without copying it, so the pointers must not outlive the run.
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  OpenResult Open(const std::filesystem::path& file, PrefMap& values);

  void RollbackIfOpen() {
    // Autocommit is off only inside a transaction. A failed BEGIN opens none, and some errors make
    // SQLite roll back by itself; a ROLLBACK would then be an error of its own.
    if (!sqlite3_get_autocommit(db)) Run(rollback.get());
  }
};

namespace {

OpenResult Failure(OpenOutcome outcome, std::string reason) { return {outcome, std::move(reason)}; }

// The code decides whether the file may be moved aside. Call this before anything else runs on the
// handle, since the message is that of its latest call.
OpenResult FromCode(sqlite3* db, int rc, const char* what) {
  const std::string message = Format("{0}: {1}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return Failure(IsCorruption(rc) ? OpenOutcome::Broken : OpenOutcome::Failed, message);
}

// Reads a single-value pragma or query.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt stmt(raw);
  if (rc != SQLITE_OK) return std::nullopt;
  rc = sqlite3_step(stmt.get());
  // No row is a valid answer and gives an empty text; nullopt is kept for errors, with the code
  // left in rc.
  if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
    return std::string();
  }
  if (rc != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
  // Copied because SQLite's text is gone once the statement is finalized on return.
  std::string value = text ? reinterpret_cast<const char*>(text) : "";
  rc = SQLITE_OK;
  return value;
}

}  // namespace

// Opens and checks the file; fills `values` on success.
OpenResult SqlitePrefStore::Connection::Open(const std::filesystem::path& file, PrefMap& values) {
  // The checks come before the journal mode change and the table creation, which both alter the
  // file, so a foreign database is turned away first. Any early return leaves usable false.
  Connection& c = *this;
  // An absent file is created empty and then passes as fresh below. NOMUTEX leaves out SQLite's
  // locking of the connection, so two threads must not use it at once.
  const int openRc = sqlite3_open_v2(PathText(file).c_str(), &c.db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (openRc != SQLITE_OK) return FromCode(c.db, openRc, "open");
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a journal into it.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));

  int rc = SQLITE_OK;
  // Opening does not read the file yet, so one that is no database at all is first noticed here,
  // as an error code rather than a check result.
  const std::optional<std::string> check = QueryText(c.db, "PRAGMA quick_check", rc);
  if (!check) return FromCode(c.db, rc, "integrity check");
  if (*check != "ok") return Failure(OpenOutcome::Broken, "integrity check: " + *check);

  const std::optional<std::string> version = QueryText(c.db, "PRAGMA user_version", rc);
  if (!version) return FromCode(c.db, rc, "schema version");
  const std::optional<std::string> tables = QueryText(c.db, "SELECT count(*) FROM sqlite_schema", rc);
  if (!tables) return FromCode(c.db, rc, "schema");
  bool fresh = false;
  if (*version == "0") {
    // Version 0 with tables in it is some other program's database, not a new file.
    if (*tables != "0") return Failure(OpenOutcome::Broken, "not a preference store (unknown tables)");
    fresh = true;
  } else if (*version != FormatInt(kSchemaVersion)) {
    return Failure(OpenOutcome::Broken, "unknown schema version " + *version);
  } else {
    const std::optional<std::string> sql =
        QueryText(c.db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", rc);
    if (!sql) return FromCode(c.db, rc, "schema");
    // A stamped file without the prefs table yields an empty text here and so counts as broken
    // too.
    if (*sql != kCreateTable) return Failure(OpenOutcome::Broken, "unexpected table layout");
  }

  const std::optional<std::string> mode = QueryText(c.db, "PRAGMA journal_mode=WAL", rc);
  if (!mode) return FromCode(c.db, rc, "journal mode");
  if (*mode != "wal") {
    Log::Warning(Format("Preferences: {0} cannot use a write-ahead log (journal mode {1})", PathText(file), *mode));
  }
  // With a write-ahead log, FULL syncs the log at every commit, so a flush that reported success
  // survives a power cut.
  if ((rc = c.Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return FromCode(c.db, rc, "synchronous");

  if (fresh) {
    // The table and the version must appear together: a crash between them would leave version 0
    // with a table, which the next start would reject as unknown.
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                               "; PRAGMA user_version=" + FormatInt(kSchemaVersion) + "; COMMIT;";
    if ((rc = c.Exec(create.c_str())) != SQLITE_OK) {
      // The message is taken before the rollback, which would replace it. Exec stops at the first
      // failing statement and can leave the transaction open.
      const OpenResult result = FromCode(c.db, rc, "create");
      if (!sqlite3_get_autocommit(c.db)) c.Exec("ROLLBACK");
      return result;
    }
  }

  // Preparing looks up the table, so this has to follow its creation. The chain stops at the first
  // failure with its code in rc.
  if ((rc = c.Prepare("BEGIN IMMEDIATE", c.begin)) != SQLITE_OK || (rc = c.Prepare("COMMIT", c.commit)) != SQLITE_OK ||
      (rc = c.Prepare("ROLLBACK", c.rollback)) != SQLITE_OK ||
      (rc = c.Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", c.upsert)) != SQLITE_OK ||
      (rc = c.Prepare("DELETE FROM prefs WHERE key = ?1", c.erase)) != SQLITE_OK ||
      (rc = c.Prepare("DELETE FROM prefs", c.eraseAll)) != SQLITE_OK) {
    return FromCode(c.db, rc, "prepare");
  }

  Stmt select;
  if ((rc = c.Prepare("SELECT key, kind, value FROM prefs", select)) != SQLITE_OK) {
    return FromCode(c.db, rc, "read");
  }
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!keyText) {
      ++skipped;
      continue;
    }
    // The byte count keeps keys with embedded zero bytes whole.
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      // A number such as 2147483648 is skipped rather than cut down to 32 bits. Skipped rows stay
      // in the file until their key is written or deleted or everything is deleted.
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        ++skipped;
        continue;
      }
      values.insert_or_assign(std::move(key), static_cast<std::int32_t>(value));
    } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite keeps NaN as NULL.
      const float value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(row, 2));
      values.insert_or_assign(std::move(key), value);
    } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      values.insert_or_assign(std::move(key),
                              std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
    } else {
      ++skipped;
    }
  }
  // An error halfway leaves some values already filled in; the caller must discard them.
  if (rc != SQLITE_DONE) return FromCode(c.db, rc, "read");
  if (skipped > 0) {
    Log::Warning(Format("Preferences: skipped {0} unreadable entries in {1}", skipped, PathText(file)));
  }
  struct stat info {};
  if (::stat(PathText(file).c_str(), &info) != 0)
    return Failure(OpenOutcome::Failed, "the file vanished while opening");
  // Device and inode together name the file itself, so EnsureFile can tell it from another one
  // later put at the same path.
  device = info.st_dev;
  inode = info.st_ino;
  // The file is now known to be a store, so closing may fold the journal into it again.
  sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, static_cast<int*>(nullptr));
  usable = true;
  return {OpenOutcome::Ok, {}};
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file)
    : mFile(std::move(file)), mDb(std::make_unique<Connection>()) {}

SqlitePrefStore::~SqlitePrefStore() {
  // Nothing is written here: whoever owns the store must flush before letting it go.
  if (HasPendingChanges()) {
    Log::Warning(Format("Preferences: {0} changed keys were never flushed to {1} and are lost",
                        mDirty.size() + (mDeletedAll ? 1 : 0), PathText(mFile)));
  }
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& file) {
  if (file.empty()) {
    Log::Error("Preferences: no store file given");
    return nullptr;
  }
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      Log::Error(
          Format("Preferences: cannot create the save directory {0}: {1}", PathText(file.parent_path()), ec.message()));
      return nullptr;
    }
  }

  // At most two rounds: a broken file is moved aside once, and the second round starts on an empty
  // path. If that fails too, for whatever reason, the store gives up.
  for (int attempt = 0;; ++attempt) {
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file));
    const OpenResult result = store->mDb->Open(file, store->mValues);
    if (result.outcome == OpenOutcome::Ok) return store;
    store->mValues.clear();
    store.reset();  // closes the file before it is moved
    // A file that merely failed to open, for example because another process holds it, may be
    // perfectly good, so it is not moved.
    if (result.outcome == OpenOutcome::Failed || attempt > 0) {
      Log::Error(Format("Preferences: cannot open {0}: {1}", PathText(file), result.reason));
      return nullptr;
    }
    std::string moveError;
    const std::optional<std::filesystem::path> aside = MoveAside(file, moveError);
    if (!aside) {
      Log::Error(
          Format("Preferences: {0} is not a valid store ({1}) and could not be moved aside ({2}); "
                 "it is left untouched",
                 PathText(file), result.reason, moveError));
      return nullptr;
    }
    Log::Error(Format("Preferences: {0} is not a valid store ({1}); moved it to {2} and started a fresh store",
                      PathText(file), result.reason, PathText(*aside)));
  }
}

// Makes sure a flush reaches the file at the path. It may replace mDb, so references to the old
// connection are invalid afterwards.
bool SqlitePrefStore::EnsureFile() {
  struct stat info {};
  const bool exists = ::stat(PathText(mFile).c_str(), &info) == 0;
  if (exists && mDb->usable && info.st_dev == mDb->device && info.st_ino == mDb->inode) return true;
  // Writing on would go to a file no one can reach (a removed save directory)
  // and look like success. Start the file again with everything in memory,
  // but never over a file that someone else put there.
  const bool ours = !exists || (!mDb->usable && S_ISREG(info.st_mode) && info.st_size == 0);
  // An empty regular file counts as ours only while the connection is unusable: an earlier attempt
  // here can create the file and fail before writing to it.
  if (!ours) {
    ++mFailedFlushes;
    Log::Error(
        Format("Preferences: {0} was replaced by another file while in use; changes are kept in memory and "
               "not written over it",
               PathText(mFile)));
    return false;
  }
  Log::Error(Format("Preferences: {0} was removed while in use; writing a new one with every value", PathText(mFile)));
  // Closing folds the journal into the removed file and takes the journal away,
  // so the new file does not start from the old one's pages.
  mDb = std::make_unique<Connection>();
  std::error_code ec;
  if (mFile.has_parent_path()) std::filesystem::create_directories(mFile.parent_path(), ec);
  std::string moveError;
  // Companions without their main file would be taken up by the new database, so they are moved
  // away first. If that fails, the error set here keeps Open from running.
  if (!ec && !std::filesystem::exists(mFile, ec) && AnyExists(mFile) && !MoveAside(mFile, moveError)) {
    ec = std::make_error_code(std::errc::file_exists);
  }
  // Whatever Open reads is dropped, because the values in memory are the ones to keep.
  PrefMap none;
  const OpenResult result =
      ec ? Failure(OpenOutcome::Failed, moveError.empty() ? ec.message() : moveError) : mDb->Open(mFile, none);
  if (result.outcome != OpenOutcome::Ok) {
    ++mFailedFlushes;
    // An empty connection is unusable, so the next flush comes through here and tries again.
    mDb = std::make_unique<Connection>();
    Log::Error(Format("Preferences: cannot start {0} again ({1}); changes are kept and retried", PathText(mFile),
                      result.reason));
    return false;
  }
  // Together with every key marked dirty, this makes the next transaction a full rewrite. Keys
  // already marked as deleted stay in the set and just delete nothing.
  mDeletedAll = true;
  for (const auto& [key, value] : mValues) mDirty.insert(key);
  return true;
}

// Only the key is noted. Flush reads the value, so many writes to one key cost a single row.
void SqlitePrefStore::OnWritten(const std::string& key) {
  if (!mDirty.contains(key)) mDirty.insert(key);
}

// The same mark as for a write: Flush deletes the row if the key is no longer in mValues, so a key
// deleted and then set again is simply written.
void SqlitePrefStore::OnDeleted(const std::string& key) {
  if (!mDirty.contains(key)) mDirty.insert(key);
}

// Earlier marks are covered by the full delete. Keys written later are marked anew and saved after
// it.
void SqlitePrefStore::OnDeletedAll() {
  mDirty.clear();
  mDeletedAll = true;
}

bool SqlitePrefStore::Flush() {
  WriteDeferredTexts();
  if (!HasPendingChanges()) return true;
  // Reads the message before rolling back, as the rollback would overwrite it. The dirty marks are
  // left alone, so the next flush writes the same changes again.
  const auto fail = [this](int rc, const char* what) {
    const std::string message = mDb->Error();
    mDb->RollbackIfOpen();
    ++mFailedFlushes;
    Log::Error(Format("Preferences: saving to {0} failed ({1}: {2}, code {3}); {4} changes are kept and retried",
                      PathText(mFile), what, message, rc, mDirty.size() + (mDeletedAll ? 1 : 0)));
    return false;
  };

  if (!EnsureFile()) return false;
  // Taken only after EnsureFile, which may have put a new connection in mDb.
  Connection& c = *mDb;
  int rc = Connection::Run(c.begin.get());
  if (rc != SQLITE_OK) return fail(rc, "begin");
  // Has to run before the keys, or it would wipe the rows just written.
  if (mDeletedAll && (rc = Connection::Run(c.eraseAll.get())) != SQLITE_OK) return fail(rc, "delete all");
  for (const std::string& key : mDirty) {
    const auto it = mValues.find(key);
    sqlite3_stmt* stmt = it == mValues.end() ? c.erase.get() : c.upsert.get();
    // SQLite keeps the pointer without copying, so mDirty and mValues must not change until Run
    // has cleared the bindings.
    rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && it != mValues.end()) {
      const PrefValue& value = it->second;
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int));
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Float));
        // Every float fits a double exactly, so it reads back unchanged. A NaN is stored as NULL,
        // which Open turns back into NaN.
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(value);
        rc = sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::String));
        if (rc == SQLITE_OK) rc = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (rc != SQLITE_OK) {
      // Run, which normally clears the bindings, is not reached on this path.
      sqlite3_clear_bindings(stmt);
      return fail(rc, "bind");
    }
    if ((rc = Connection::Run(stmt)) != SQLITE_OK) return fail(rc, "write");
  }
  if ((rc = Connection::Run(c.commit.get())) != SQLITE_OK) return fail(rc, "commit");

  if (mFailedFlushes > 0) {
    Log::Info(Format("Preferences: saved to {0} after {1} failed attempts", PathText(mFile), mFailedFlushes));
    mFailedFlushes = 0;
  }
  // Past the commit the file holds every change, so the marks can go.
  mDirty.clear();
  mDeletedAll = false;
  return true;
}

}  // namespace engine
