#pragma once
// Resource paths of the scene's models, inside the launcher's project folder.

#include <string>

namespace pinloop {

// The project folder's path of `path` (the path itself without a data manager).
std::string SceneResPath(const std::string& path);

inline std::string WorldModelPath(const std::string& prefabName) { return "Factory/" + prefabName; }
inline std::string TrackModelPath(const std::string& prefabName) { return "Layout/" + prefabName; }
inline std::string RunnerModelPath(const std::string& prefab) { return "Hero/" + prefab; }
inline std::string ShowModelPath(const std::string& showPrefab) { return "ShowHero/" + showPrefab; }
inline constexpr const char* kCoinFlyTxtPath = "Particle/CoinFlyTxt";
inline constexpr const char* kCoinFly3DTxtPath = "Particle/CoinFly3DTxt";

}  // namespace pinloop
