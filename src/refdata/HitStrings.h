#pragma once
// Texts shown where adverts are only simulated.

#include <string>

namespace pinloop {

struct HitStrings {
  std::string DebugForRewardAD = "Show Reward AD";
  std::string DebugForNoRewardAD = "No Reward AD";
  std::string DebugForIntertitialAd = "Show Intertitial AD";
  std::string DebugForNoIntertitialAd = "No Intertitial AD";
};

}  // namespace pinloop
