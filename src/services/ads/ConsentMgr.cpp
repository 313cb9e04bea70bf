/*
 * Settles consent and then starts AdManager. Init may start it at once and still refresh the
 * consent data; the update's answer leads either straight to FinishGathering or through the
 * consent form first. All paths meet in InitializeAds, which lets only the first call through.
 */
#include "services/ads/ConsentMgr.h"

#include "engine/WallClock.h"
#include "engine/ads/ConsentInformation.h"
#include "services/ads/AdManager.h"
#include "services/ads/PelLog.h"

namespace pinloop {

namespace {
std::optional<std::string> MessageOf(const std::optional<engine::FormError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}
}  // namespace

bool ConsentMgr::CanRequestAds() { return engine::ConsentInformation::CanRequestAds(); }

void ConsentMgr::Init() {
  if (CanRequestAds()) InitializeAds();
  // Before this time no consent is asked for and the adverts start directly.
  if (engine::Clock::NowUnixSeconds() >= kGatherConsentFrom) {
    PelLog::Info("Gathering consent");
    engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The callbacks reach the flow through Instance(): it may be a new one after a reset.
    engine::ConsentInformation::Update(parameters, [](std::optional<engine::FormError> error) {
      ConsentMgr::Instance().OnConsentInfoUpdated(MessageOf(error));
    });
  } else {
    PelLog::Info("Not yet time to gather consent");
    InitializeAds();
  }
}

void ConsentMgr::OnConsentInfoUpdated(const std::optional<std::string>& error) {
  // An error ends the flow without a form; FinishGathering logs it and starts the adverts all the
  // same.
  if (error) {
    FinishGathering(error);
  } else if (CanRequestAds()) {
    FinishGathering(std::nullopt);
  } else {
    engine::ConsentForm::LoadAndShowConsentFormIfRequired([](std::optional<engine::FormError> formError) {
      ConsentMgr::Instance().FinishGathering(MessageOf(formError));
    });
  }
}

void ConsentMgr::FinishGathering(const std::optional<std::string>& error) {
  if (error) {
    PelLog::Warning("Failed to gather consent with error: " + *error);
  } else {
    PelLog::Info("Consent status: " + std::string(engine::EnumName(engine::ConsentInformation::GetConsentStatus())));
  }
  InitializeAds();
}

void ConsentMgr::InitializeAds() {
  if (_isInitialized.has_value()) return;
  // Set before AdManager's Init, so a call that comes back here meanwhile returns. The check above
  // looks at whether a value exists, not at the value.
  _isInitialized = true;
  Pellora::AdManager::Instance()->Init();
  PelLog::Info("Initializing Ads");
}

}  // namespace pinloop
