#include "game/scene/ScenePaths.h"

#include "persist/DataMgr.h"

namespace pinloop {

std::string SceneResPath(const std::string& path) {
  return DataMgr::HasInstance() ? DataMgr::Instance()->ProjectResPath(path) : path;
}

}  // namespace pinloop
