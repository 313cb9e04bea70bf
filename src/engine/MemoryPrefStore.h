#pragma once
// A preference store held in memory only, for tests; also the cache that the
// file-backed store keeps in front of its file.

#include <map>
#include <string>
#include <variant>

#include "engine/PrefStore.h"

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  // A copy holds every text the store would read; it writes on its own.
  MemoryPrefStore(const MemoryPrefStore& other);
  MemoryPrefStore& operator=(const MemoryPrefStore& other);

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void AssignString(const std::string& key, std::string_view value) override;
  void AssignGeneral(const std::string& key, double value, int digits) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Flush() override { return true; }

  const PrefMap& Values() const {
    WriteDeferredTexts();
    return mValues;
  }

 protected:
  // A subclass that erases from mValues itself must call this first.
  void ForgetWritePositions() {
    WriteDeferredTexts();
    mRecent = {};
  }
  // A subclass that reads the texts of mValues itself must call this first.
  void WriteDeferredTexts() const {
    if (mDeferred.count != 0) WriteDeferred();
  }

  // Hooks for a store that tracks what changed since its last flush.
  virtual void OnWritten(const std::string& /*key*/) {}
  virtual void OnDeleted(const std::string& /*key*/) {}
  virtual void OnDeletedAll() {}
  PrefMap mValues;

 private:
  // Where the last strings were written: a coin save writes the same two
  // keys on every change, and finding them again walks the map comparing the
  // key with each node on the way. A copy of the store starts without them.
  struct RecentWrites {
    static constexpr std::size_t kSize = 2;
    PrefMap::iterator at[kSize];
    std::size_t count = 0;
    std::size_t next = 0;
    RecentWrites() = default;
    RecentWrites(const RecentWrites&) {}
    RecentWrites& operator=(const RecentWrites&) {
      count = next = 0;
      return *this;
    }
  };
  // Numbers assigned to keys that already hold a text, whose new text is not
  // written yet: a coin save assigns the same two keys on every pin pass, and
  // nothing reads them between most passes. Every read of a text writes them
  // first; a write of another kind or a delete of the key drops its number.
  struct DeferredTexts {
    static constexpr std::size_t kSize = 2;
    struct Number {
      PrefMap::iterator at;
      double value;
      int digits;
    };
    Number slot[kSize];
    std::size_t count = 0;
    std::size_t next = 0;
  };
  PrefMap::iterator FindForWrite(const std::string& key);
  void WriteDeferred() const;
  void DropDeferred(const std::string& key);
  RecentWrites mRecent;
  // Written from const reads: the texts stand for what the store holds.
  mutable DeferredTexts mDeferred;
};

}  // namespace engine
