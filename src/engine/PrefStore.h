#pragma once
// The key-value preference store: each key holds one integer, float or
// string. Reads see writes at once; Flush makes what was written durable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/NumberText.h"

namespace engine {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // A key holding another kind of value reads as the default.
  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
  // Writing a key replaces whatever kind of value it held.
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // SetString from text that is not a string yet (a number just formatted):
  // a store that keeps strings may copy it into the one it holds.
  virtual void AssignString(const std::string& key, std::string_view value) { SetString(key, std::string(value)); }
  // SetString of FormatGeneral(value, digits): a store may keep the number and
  // write its text only when something reads or flushes the store.
  virtual void AssignGeneral(const std::string& key, double value, int digits) {
    AssignString(key, FormatGeneralText(value, digits).view());
  }

  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // True when everything written so far is durable.
  virtual bool Flush() = 0;
};

namespace Prefs {
// The store the game uses; an in-memory one until a host installs another.
PrefStore& Current();
void Install(std::unique_ptr<PrefStore> store);
// Hands the installed store back (to close it), leaving a fresh in-memory one.
std::unique_ptr<PrefStore> Uninstall();
}  // namespace Prefs

}  // namespace engine
