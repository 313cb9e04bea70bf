/*
 * Keeps the shared count of pending table loads and reads a table's text asset within a single
 * call.
 */
#include "refdata/BaseRefDataMgr.h"

#include <optional>

#include "engine/Log.h"
#include "engine/StaticReset.h"

namespace pinloop {

int& BaseRefDataMgr::pendings() {
  static int count = 0;
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { count = 0; });
  (void)registered;
  return count;
}

void BaseRefDataMgr::Load_RefData(const std::string& filePath,
                                  const std::function<void(const engine::TextAsset*)>& callback) {
  const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(filePath);
  if (!asset) engine::Log::Error("Failed Load_RefData from " + filePath);
  // The asset is a local, so the pointer is valid only during the callback; copy whatever must
  // last longer.
  if (callback) callback(asset ? &*asset : nullptr);
}

}  // namespace pinloop
