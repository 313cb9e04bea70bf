#pragma once
// The consent flow: asks the ads platform for the player's consent and
// starts the advert side once — at once where adverts may already be
// requested, else when the flow has finished.

#include <optional>
#include <string>

#include "framework/QvSingleton.h"

namespace pinloop {

class ConsentMgr : public QvSingleton<ConsentMgr> {
 public:
  // 2024-01-14 00:00:00 UTC: consent is gathered from this day on.
  static constexpr double kGatherConsentFrom = 1705190400.0;

  void Init();
  // The platform's status is Obtained or NotRequired.
  static bool CanRequestAds();

  // Has a value once the advert side has been started.
  std::optional<bool> _isInitialized;

 private:
  void OnConsentInfoUpdated(const std::optional<std::string>& error);
  void FinishGathering(const std::optional<std::string>& error);
  void InitializeAds();
};

}  // namespace pinloop
