/*
 * Keeps preferences in an in-memory map of typed values and supplies the process's current store.
 * Writes are tuned for keys set again and again: recent map positions are remembered, and a number
 * stored as text may wait unformatted until its text is needed. Those records hold map iterators,
 * so they must be cleared before an entry they point to is erased or the map is replaced. A
 * waiting number always belongs to an existing string entry.
 */
#include "engine/MemoryPrefStore.h"

#include <algorithm>

namespace engine {

namespace {
// Reuses the stored string's buffer on the steady-state path.
void WriteText(std::string& text, std::string_view value) {
  // Equal lengths, such as "1.25" replaced by "1.50", need only a copy over the old characters.
  if (text.size() == value.size()) {
    std::copy(value.begin(), value.end(), text.begin());
  } else {
    text.assign(value);
  }
}

void WriteGeneral(std::string& text, double value, int digits) {
  WriteText(text, FormatGeneralText(value, digits).view());
}

// The stored kind must match exactly: asking for a float where an int is stored gives the
// fallback, with no conversion.
template <typename T>
T Read(const std::map<std::string, PrefValue, std::less<>>& values, const std::string& key, const T& fallback) {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return fallback;
}
}  // namespace

// The comma operator has the other store write its waiting texts before its map is copied. Its
// iterators are not taken over, as they point into its own map.
MemoryPrefStore::MemoryPrefStore(const MemoryPrefStore& other)
    : PrefStore(other), mValues((other.WriteDeferredTexts(), other.mValues)) {}

MemoryPrefStore& MemoryPrefStore::operator=(const MemoryPrefStore& other) {
  if (this == &other) return *this;
  other.WriteDeferredTexts();
  // This store's own numbers are replaced with the rest of its values.
  mDeferred = {};
  // Assigning the map invalidates the remembered positions.
  mRecent = {};
  mValues = other.mValues;
  return *this;
}

// No waiting text matters here, since only string entries can have one.
std::int32_t MemoryPrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return Read(mValues, key, defaultValue);
}
float MemoryPrefStore::GetFloat(const std::string& key, float defaultValue) const {
  return Read(mValues, key, defaultValue);
}
std::string MemoryPrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
  WriteDeferredTexts();
  return Read(mValues, key, defaultValue);
}

void MemoryPrefStore::SetInt(const std::string& key, std::int32_t value) {
  // A number left waiting would later be written into an entry that no longer holds a string, and
  // std::get would throw.
  DropDeferred(key);
  mValues.insert_or_assign(key, value);
  OnWritten(key);
}
void MemoryPrefStore::SetFloat(const std::string& key, float value) {
  DropDeferred(key);
  mValues.insert_or_assign(key, value);
  OnWritten(key);
}
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
  AssignString(key, value);
}

// Looks through the remembered positions before searching the map. A position found by search
// replaces the oldest one once the ring is full; a missing key is not remembered.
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
  // Otherwise an older waiting number would overwrite this text at the next flush.
  DropDeferred(key);
  if (auto it = FindForWrite(key); it != mValues.end()) {
    if (auto* text = std::get_if<std::string>(&it->second)) {
      WriteText(*text, value);
    } else {
      it->second = std::string(value);
    }
  } else {
    mValues.emplace(key, std::string(value));
  }
  OnWritten(key);
}

// Stores the number now and formats it later. Setting a waiting key again only replaces its value
// and digits, so values in between are never turned into text.
void MemoryPrefStore::AssignGeneral(const std::string& key, double value, int digits) {
  for (std::size_t i = 0; i < mDeferred.count; ++i) {
    auto& number = mDeferred.slot[i];
    if (number.at->first == key) {
      number.value = value;
      number.digits = digits;
      OnWritten(key);
      return;
    }
  }
  const auto it = FindForWrite(key);
  if (it == mValues.end() || !std::holds_alternative<std::string>(it->second)) {
    // A new key or one of another kind takes its text at once.
    AssignString(key, FormatGeneralText(value, digits).view());
    return;
  }
  auto& number = mDeferred.slot[mDeferred.next];
  if (mDeferred.count == DeferredTexts::kSize) {
    // All places are taken, so the number in the one about to be reused gets its text first.
    WriteGeneral(std::get<std::string>(number.at->second), number.value, number.digits);
  } else {
    ++mDeferred.count;
  }
  number = {it, value, digits};
  mDeferred.next = (mDeferred.next + 1) % DeferredTexts::kSize;
  OnWritten(key);
}

// Const because readers trigger it: the entries change only from a pending number to its text.
void MemoryPrefStore::WriteDeferred() const {
  for (std::size_t i = 0; i < mDeferred.count; ++i) {
    const auto& number = mDeferred.slot[i];
    WriteGeneral(std::get<std::string>(number.at->second), number.value, number.digits);
  }
  mDeferred.count = 0;
  mDeferred.next = 0;
}

void MemoryPrefStore::DropDeferred(const std::string& key) {
  for (std::size_t i = 0; i < mDeferred.count; ++i) {
    if (mDeferred.slot[i].at->first != key) continue;
    // The other number, if any, moves into this place; the next place is the free one.
    mDeferred.slot[i] = mDeferred.slot[mDeferred.count - 1];
    --mDeferred.count;
    // While places are free, next equals count. With A and B waiting, dropping A moves B to place
    // 0 and leaves both at 1.
    mDeferred.next = mDeferred.count;
    return;
  }
}

bool MemoryPrefStore::HasKey(const std::string& key) const { return mValues.contains(key); }

void MemoryPrefStore::DeleteKey(const std::string& key) {
  DropDeferred(key);
  // Must precede the erase, which would leave a remembered iterator dangling.
  ForgetWritePositions();
  if (mValues.erase(key) > 0) OnDeleted(key);
}

void MemoryPrefStore::DeleteAll() {
  // Waiting numbers are discarded unformatted, as their entries are about to go.
  mDeferred = {};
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

// Destroys the previous store, so references obtained from Current() end here. A null argument
// installs an empty store, which keeps the slot filled.
void Install(std::unique_ptr<PrefStore> store) {
  Slot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

std::unique_ptr<PrefStore> Uninstall() {
  std::unique_ptr<PrefStore> old = std::move(Slot());
  // The move left the slot null, and Current() dereferences it without a check.
  Slot() = std::make_unique<MemoryPrefStore>();
  return old;
}
}  // namespace Prefs

}  // namespace engine
