#pragma once
// The preference store on a SQLite file. The in-memory cache answers every
// read and takes every write; Flush writes what changed since the last flush
// in one transaction (WAL journal), so a crash at any moment leaves the file
// as it was after some complete flush. Nothing is durable before a flush.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/MemoryPrefStore.h"

namespace engine {

class SqlitePrefStore final : public MemoryPrefStore {
 public:
  // Opens the store at `file`, or starts one there (creating its directory).
  // A file that is not a valid store is moved aside with a timestamp (never
  // overwritten or deleted) and a fresh store is started in its place. Null,
  // with an error logged, when the file cannot be used at all (no such
  // directory can be made, locked by another process, I/O error).
  static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file);

  // Closes the file. Changes not flushed are lost (and logged).
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // Writes every change since the last successful flush in one transaction.
  // On failure logs an error, keeps the changes pending and returns false; the
  // next Flush tries again.
  bool Flush() override;

  const std::filesystem::path& File() const { return mFile; }
  bool HasPendingChanges() const { return mDeletedAll || !mDirty.empty(); }
  std::size_t PendingKeyCount() const { return mDirty.size(); }

 protected:
  void OnWritten(const std::string& key) override;
  void OnDeleted(const std::string& key) override;
  void OnDeletedAll() override;

 private:
  struct Connection;
  explicit SqlitePrefStore(std::filesystem::path file);
  // True when the open connection still writes the file at mFile, making it so if it can.
  bool EnsureFile();

  std::filesystem::path mFile;
  std::unique_ptr<Connection> mDb;
  // Keys written or deleted since the last flush; a key no longer in the
  // cache is deleted from the file.
  std::unordered_set<std::string> mDirty;
  bool mDeletedAll = false;
  int mFailedFlushes = 0;
};

}  // namespace engine
