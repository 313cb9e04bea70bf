#pragma once
// The key strings of every persistent key object built so far, to catch two
// key objects sharing one store key.

#include <string>
#include <unordered_set>

namespace pinloop {

class CfgPublicData {
 public:
  // Cleared by engine::ResetAll, as at a new process start.
  static std::unordered_set<std::string>& mCfgKeys();

  // Adds `key`; logs "CfgKey has existed <key>!" when it is already there.
  static void Register(const std::string& key);
  static void Unregister(const std::string& key);
};

}  // namespace pinloop
