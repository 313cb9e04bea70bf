/*
 * Keeps the process-wide set of keys in use; registering a key twice only logs an error, and the
 * duplicate is not refused.
 */
#include "persist/CfgPublicData.h"

#include "engine/Log.h"
#include "engine/StaticReset.h"

namespace pinloop {

std::unordered_set<std::string>& CfgPublicData::mCfgKeys() {
  static std::unordered_set<std::string> keys;
  // Initialised on the first call only, so the reset hook is registered once.
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { keys.clear(); });
  (void)registered;
  return keys;
}

void CfgPublicData::Register(const std::string& key) {
  if (!mCfgKeys().insert(key).second) engine::Log::Error("CfgKey has existed " + key + "!");
}

void CfgPublicData::Unregister(const std::string& key) { mCfgKeys().erase(key); }

}  // namespace pinloop
