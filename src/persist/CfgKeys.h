#pragma once
// The persistent keys of single values and their store encodings: ints and
// bools in the integer slot, floats in the float slot, doubles, 64-bit
// integers, texts and enumerations in the string slot.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/EnumNames.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "persist/CfgKey.h"
#include "persist/LocalSave.h"

namespace pinloop {

class IntCfgKey : public CfgKey<std::int32_t> {
 public:
  IntCfgKey(std::string key, std::int32_t defalutVal) : CfgKey(std::move(key), defalutVal) { LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const std::int32_t& val) override { LocalSave::SetInt(key, val); }
  std::int32_t LoadVal(const std::string& key, const std::int32_t& defaultVal) override {
    return LocalSave::GetInt(key, defaultVal);
  }
};

// 1 for true, 0 for false; any other stored number reads as false.
class BoolCfgKey : public CfgKey<bool> {
 public:
  BoolCfgKey(std::string key, bool defalutVal) : CfgKey(std::move(key), defalutVal) { LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const bool& val) override { LocalSave::SetBool(key, val); }
  bool LoadVal(const std::string& key, const bool& defaultVal) override { return LocalSave::GetBool(key, defaultVal); }
};

class FloatCfgKey : public CfgKey<float> {
 public:
  FloatCfgKey(std::string key, float defalutVal) : CfgKey(std::move(key), defalutVal) { LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const float& val) override { LocalSave::SetFloat(key, val); }
  float LoadVal(const std::string& key, const float& defaultVal) override {
    return LocalSave::GetFloat(key, defaultVal);
  }
};

// Kept as text with 15 significant digits, so larger values are rounded when stored.
class DoubleCfgKey : public CfgKey<double> {
 public:
  DoubleCfgKey(std::string key, double defalutVal) : CfgKey(std::move(key), defalutVal) { LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const double& val) override { LocalSave::SetDouble(key, val); }
  double LoadVal(const std::string& key, const double& defaultVal) override {
    return LocalSave::GetDouble(key, defaultVal);
  }
};

class LongCfgKey : public CfgKey<std::int64_t> {
 public:
  LongCfgKey(std::string key, std::int64_t defalutVal) : CfgKey(std::move(key), defalutVal) { LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const std::int64_t& val) override { LocalSave::SetLong(key, val); }
  std::int64_t LoadVal(const std::string& key, const std::int64_t& defaultVal) override {
    return LocalSave::GetLong(key, defaultVal);
  }
};

class StringCfgKey : public CfgKey<std::string> {
 public:
  StringCfgKey(std::string key, std::string defalutVal) : CfgKey(std::move(key), std::move(defalutVal)) {
    LoadInitial();
  }

 protected:
  void SaveVal(const std::string& key, const std::string& val) override { LocalSave::SetString(key, val); }
  std::string LoadVal(const std::string& key, const std::string& defaultVal) override {
    return LocalSave::GetString(key, defaultVal);
  }
};

// The member's name (its number when it has none); read back by name in any
// letter case or by number. Text that does not parse reads as the member 0.
template <engine::NamedEnum E>
class EnumCfgKey : public CfgKey<E> {
 public:
  EnumCfgKey(std::string key, E defalutVal) : CfgKey<E>(std::move(key), defalutVal) { this->LoadInitial(); }

 protected:
  void SaveVal(const std::string& key, const E& val) override { LocalSave::SetString(key, LocalSave::KeyText(val)); }
  E LoadVal(const std::string& key, const E& defaultVal) override {
    if (!LocalSave::HasKey(key)) return defaultVal;
    const std::string text = LocalSave::GetString(key, LocalSave::KeyText(defaultVal));
    return engine::EnumParse<E>(text, /*ignoreCase=*/true).value_or(E{});
  }
};

}  // namespace pinloop
