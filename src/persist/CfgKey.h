#pragma once
// One persistent value of type T. The object loads its value from the
// preference store once, when built; from then on the value in memory is the
// authority, and every assignment writes the store at once (durable only when
// the store is flushed).

#include <string>
#include <utility>

#include "engine/PrefStore.h"
#include "framework/Signal.h"
#include "persist/CfgPublicData.h"

namespace pinloop {

template <typename T>
class CfgKey {
 public:
  // A key with an empty key string is never persisted.
  CfgKey(std::string key, T defalutVal)
      : _key(std::move(key)), _mIsPersistent(!_key.empty()), _val(std::move(defalutVal)) {
    if (_mIsPersistent) CfgPublicData::Register(_key);
  }
  // Never persisted, not registered.
  explicit CfgKey(T defalutVal) : _mIsPersistent(false), _val(std::move(defalutVal)) {}

  virtual ~CfgKey() = default;
  CfgKey(const CfgKey&) = delete;
  CfgKey& operator=(const CfgKey&) = delete;

  const std::string& Key() const { return _key; }
  // The store key: the key string as it is.
  const std::string& PrefKey() const { return _key; }
  bool IsPersistent() const { return _mIsPersistent; }

  const T& Val() const { return _val; }

  // Every assignment, even of an equal value, writes the store and notifies.
  void Val(T value) {
    if (_mIsPersistent) SaveVal(PrefKey(), value);
    T old = std::exchange(_val, std::move(value));
    if (!OnChange.Empty()) {
      // A copy, so a listener that assigns again does not change what later listeners see.
      const T current = _val;
      OnChange(current, old);
    }
    OnChange0();
  }

  // The held value, to change in place (a list); the store is not written
  // until Save() or an assignment.
  T& MutableVal() { return _val; }

  // Writes the value in memory again.
  virtual void Save() {
    if (_mIsPersistent) SaveVal(PrefKey(), _val);
  }

  // Deletes the store key and forgets the key string; the value in memory stays.
  void ClearData() {
    if (!_mIsPersistent) return;
    engine::Prefs::Current().DeleteKey(PrefKey());
    CfgPublicData::Unregister(_key);
  }

  // (new value, old value), on every assignment.
  Signal<const T&, const T&> OnChange;
  // After OnChange, on every assignment.
  Signal<> OnChange0;

 protected:
  virtual void SaveVal(const std::string& /*key*/, const T& /*val*/) {}
  virtual T LoadVal(const std::string& /*key*/, const T& defaultVal) { return defaultVal; }

  // Called by each concrete key's constructor: a base constructor cannot
  // reach the subclass's LoadVal.
  void LoadInitial() {
    if (_mIsPersistent) _val = LoadVal(PrefKey(), _val);
  }

  std::string _key;
  bool _mIsPersistent;
  T _val;
};

}  // namespace pinloop
