/*
 * Follows start-up from the consent check to the advert side. ConsentMgr shows a form when consent
 * is required and the date has been reached; the other paths start AdManager without one, inside
 * Init or a few frames later. The second test covers the bundle object that sets this going, which
 * must sit at the root, find its settings and be the sole instance.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ads/AdsPlatform.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/ConsentMgr.h"
#include "services/ads/PelSDKBundle.h"
#include "services/ads/SDKBundle.h"

namespace pinloop {
namespace {

using engine::ConsentAtLaunch;

// One second before the constant below, so the two sit on either side of the date limit.
constexpr double kJan13End2024 = 1705190399.0;  // 2024-01-13 23:59:59 UTC
constexpr double kJan14Of2024 = 1705190400.0;

class ConsentFlowTest : public test::AdsTest {
 protected:
  static bool AdsStarted() { return Pellora::AdManager::Instance()->IsInited(); }
};

TEST_F(ConsentFlowTest, TheFormIsAskedForOnlyFromTheFourteenthOfJanuary2024) {
  struct Case {
    const char* name;
    double now;
    ConsentAtLaunch consent;
    bool form;          // the consent form shows
    bool startsAtOnce;  // the advert side starts inside Init
  };
  // The refused row differs from the others without a form: the advert side is not up when Init
  // returns, but starts during the frames that follow.
  const Case cases[] = {
      {"day before, consent needed", kJan13End2024, ConsentAtLaunch::Required, false, true},
      {"that day, consent needed", kJan14Of2024, ConsentAtLaunch::Required, true, false},
      {"later, not needed", kJan14Of2024 + 86400 * 500, ConsentAtLaunch::NotRequired, false, true},
      {"later, given before", kJan14Of2024 + 86400, ConsentAtLaunch::Obtained, false, true},
      {"later, refused before", kJan14Of2024 + 86400, ConsentAtLaunch::Denied, false, false},
  };
  for (const Case& c : cases) {
    Relaunch();
    // Clears what the previous row stored. The network, clock and consent status are set after the
    // relaunch and before Init, so that Init runs under this row's conditions.
    Store().DeleteAll();
    FastNetwork();
    Clock().Set(c.now);
    engine::AdsPlatform::SetConsentStatusAtLaunch(c.consent);
    ConsentMgr::Instance().Init();
    EXPECT_EQ(AdsStarted(), c.startsAtOnce) << c.name;
    Frames(3);
    EXPECT_EQ(engine::AdsPlatform::IsConsentFormShowing(), c.form) << c.name;
    if (c.form) {
      // While the form waits for an answer, the advert side has to stay down.
      EXPECT_FALSE(AdsStarted()) << c.name;
      EXPECT_TRUE(engine::AdsPlatform::AnswerConsentForm(true));
      Frames(2);
    }
    // Every path ends with the advert side started, once.
    EXPECT_TRUE(AdsStarted()) << c.name;
    EXPECT_EQ(Logs().Count("Initializing Ads"), 1) << c.name;
    // Cleared so that the next row counts its own start lines from zero.
    Logs().Clear();
  }
}

TEST_F(ConsentFlowTest, BundleStartUpErrors) {
  // Below the root: stops.
  engine::GameObject* parent = engine::CreateGameObject("Parent");
  // The parent is given at creation because the component checks its place as soon as it is added.
  // The empty optional below shows that the consent step was not reached.
  engine::CreateGameObject("Bundle", parent)->AddComponent<PelSDKBundle>();
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "PelSDKBundle prefab HAS to be at the ROOT level!"));
  EXPECT_FALSE(ConsentMgr::Instance()._isInitialized.has_value());

  // No settings asset: stops.
  SDKBundle::SetSettingsPath("SDKBundle/Missing");
  // The path has to be changed before the component is added, since the settings are looked up at
  // that point. A failed bundle does not become the instance, which leaves room for the real one.
  engine::CreateGameObject("Bundle")->AddComponent<PelSDKBundle>();
  EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error, "Can't find PelSDKBundle Settings file."));
  EXPECT_EQ(PelSDKBundle::Instance(), nullptr);

  // The real one starts; a second one removes itself.
  SDKBundle::SetSettingsPath(SDKBundle::kDefaultPath);
  auto* first = engine::CreateGameObject("PelSDKBundle")->AddComponent<PelSDKBundle>();
  EXPECT_TRUE(first->IsStarted());
  EXPECT_TRUE(Logs().Contains("Initializing GDPR"));
  engine::GameObject* second = engine::CreateGameObject("PelSDKBundle");
  second->AddComponent<PelSDKBundle>();
  // The second object is gone by the time AddComponent returns, and the first stays the instance.
  EXPECT_FALSE(second->IsAlive());
  EXPECT_EQ(PelSDKBundle::Instance(), first);
  EXPECT_EQ(Logs().Count("Initializing GDPR"), 1);
  EXPECT_EQ(SDKBundle::Settings().InterId, "pinloop-interstitial-main");
  // The same 180 seconds that a first launch waits before an interstitial may show.
  EXPECT_FLOAT_EQ(SDKBundle::GetFirstOpenInterIntervalTime(), 180);
}

}  // namespace
}  // namespace pinloop
