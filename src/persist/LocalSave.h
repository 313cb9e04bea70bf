#pragma once
// Reads and writes of the preference store where no key object is used, with
// the same encodings as the key objects: bools in the integer slot (true
// exactly when 1), doubles and 64-bit integers as text.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Format.h"

namespace pinloop {

class LocalSave {
 public:
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  static bool GetBool(const std::string& key, bool defaultValue = false);
  static void SetBool(const std::string& key, bool value);
  // Text that does not parse reads as 0; an absent key as the default passed
  // through the text form.
  static double GetDouble(const std::string& key, double defaultValue = 0);
  static void SetDouble(const std::string& key, double value);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
  static void SetLong(const std::string& key, std::int64_t value);

  // The store key is the text form of `obj`: an enumeration's member name (its
  // number when it has no name).
  template <typename K>
  requires(!std::is_convertible_v<const K&, std::string>) static std::int32_t
      GetInt(const K& obj, std::int32_t defaultValue = 0) {
    return GetInt(KeyText(obj), defaultValue);
  }
  template <typename K>
  requires(!std::is_convertible_v<const K&, std::string>) static void SetInt(const K& obj, std::int32_t value) {
    SetInt(KeyText(obj), value);
  }

  // The text forms the store holds.
  static std::string DoubleText(double value);
  static double ParseDoubleText(std::string_view text);
  static std::string LongText(std::int64_t value);
  static std::int64_t ParseLongText(std::string_view text);

  template <typename K>
  static std::string KeyText(const K& obj) {
    if constexpr (std::is_enum_v<K>) {
      std::string name = engine::ToText(obj);
      if (name.empty()) name = engine::FormatInt(static_cast<long long>(static_cast<std::underlying_type_t<K>>(obj)));
      return name;
    } else {
      return engine::ToText(obj);
    }
  }
};

}  // namespace pinloop
