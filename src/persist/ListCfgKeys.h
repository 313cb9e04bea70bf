#pragma once
// The persistent keys of lists, kept as one text each. A list changed in place
// reaches the store only through Save() or an assignment.

#include <cstdint>
#include <string>
#include <vector>

#include "persist/CfgKey.h"

namespace pinloop {

// Elements joined with ",,". A present key always reads as at least one
// element: an empty text is a list with one empty string.
class StrListCfgKey : public CfgKey<std::vector<std::string>> {
 public:
  StrListCfgKey(std::string key, std::vector<std::string> defalutVal);

 protected:
  void SaveVal(const std::string& key, const std::vector<std::string>& val) override;
  std::vector<std::string> LoadVal(const std::string& key, const std::vector<std::string>& defaultVal) override;
};

// Decimal numbers joined with ","; an absent, empty or blank text reads as the
// default, pieces that are not numbers are skipped.
class IntListCfgKey : public CfgKey<std::vector<std::int32_t>> {
 public:
  IntListCfgKey(std::string key, std::vector<std::int32_t> defalutVal);

 protected:
  void SaveVal(const std::string& key, const std::vector<std::int32_t>& val) override;
  std::vector<std::int32_t> LoadVal(const std::string& key, const std::vector<std::int32_t>& defaultVal) override;
};

// As IntListCfgKey, each element in the double text form.
class DoubleListCfgKey : public CfgKey<std::vector<double>> {
 public:
  DoubleListCfgKey(std::string key, std::vector<double> defalutVal);

 protected:
  void SaveVal(const std::string& key, const std::vector<double>& val) override;
  std::vector<double> LoadVal(const std::string& key, const std::vector<double>& defaultVal) override;
};

}  // namespace pinloop
