#include "engine/MemoryPrefStore.h"

#include <algorithm>

namespace engine {

namespace {
template <typename T>
T Read(const std::map<std::string, PrefValue, std::less<>>& values, const std::string& key, const T& fallback) {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return fallback;
}
}  // namespace

std::int32_t MemoryPrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return Read(mValues, key, defaultValue);
}
float MemoryPrefStore::GetFloat(const std::string& key, float defaultValue) const {
  return Read(mValues, key, defaultValue);
}
std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return Read(mValues, key, defaultValue);
}

void MemoryPrefStore::SetInt(const std::string& key, std::int32_t value) {
  mValues.insert_or_assign(key, value);
  OnWritten(key);
}
void MemoryPrefStore::SetFloat(const std::string& key, float value) {
  mValues.insert_or_assign(key, value);
  OnWritten(key);
}
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
  AssignString(key, value);
}

PrefMap::iterator MemoryPrefStore::FindForWrite(const std::string& key) {
  for (std::size_t i = 0; i < mRecent.count; ++i) {
    if (mRecent.at[i]->first == key) return mRecent.at[i];
  }
  const auto it = mValues.find(key);
  if (it != mValues.end()) {
    mRecent.at[mRecent.next] = it;
    mRecent.next = (mRecent.next + 1) % RecentWrites::kSize;
    if (mRecent.count < RecentWrites::kSize) ++mRecent.count;
  }
  return it;
}

void MemoryPrefStore::AssignString(const std::string& key, std::string_view value) {
  if (auto it = FindForWrite(key); it != mValues.end()) {
    // Reuse the stored string's buffer on the steady-state path.
    if (auto* text = std::get_if<std::string>(&it->second)) {
      if (text->size() == value.size()) {
        std::copy(value.begin(), value.end(), text->begin());
      } else {
        text->assign(value);
      }
    } else {
      it->second = std::string(value);
    }
  } else {
    mValues.emplace(key, std::string(value));
  }
  OnWritten(key);
}

bool MemoryPrefStore::HasKey(const std::string& key) const { return mValues.contains(key); }

void MemoryPrefStore::DeleteKey(const std::string& key) {
  ForgetWritePositions();
  if (mValues.erase(key) > 0) OnDeleted(key);
}

void MemoryPrefStore::DeleteAll() {
  ForgetWritePositions();
  mValues.clear();
  OnDeletedAll();
}

namespace Prefs {
namespace {
std::unique_ptr<PrefStore>& Slot() {
  // Not reset with the other statics: the store stands for the device's storage,
  // which outlives a process.
  static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
  return store;
}
}  // namespace

PrefStore& Current() { return *Slot(); }

void Install(std::unique_ptr<PrefStore> store) {
  Slot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

std::unique_ptr<PrefStore> Uninstall() {
  std::unique_ptr<PrefStore> old = std::move(Slot());
  Slot() = std::make_unique<MemoryPrefStore>();
  return old;
}
}  // namespace Prefs

}  // namespace engine
