/*
 * Drives the simulated ads platform through launches, loads, shows and consent, and checks what a
 * caller gets back. The fixture relaunches the platform and gives it short, fixed timings; tests
 * then change single settings, make a request and step frames until the answer is due. Advert
 * callbacks append to one list, so their order can be compared as a whole. Settings belong to the
 * platform, not to a test, so they must be changed after the fresh launch that resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/ads/AdsPlatform.h"
#include "engine/ads/ConsentInformation.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ui/UIDriver.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

class AdsPlatformTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Fresh();
  }

  // A new process with the test's network settings (the store is kept).
  void Fresh() {
    Relaunch();
    mEvents.clear();
    // The reference writes straight into the platform's settings. Assigning the defaults first
    // drops whatever an earlier case changed; the half second of load latency set below is 30
    // frames at 60 a second.
    AdsSettings& s = AdsPlatform::Settings();
    s = AdsSettings{};
    s.loadLatency = 0.5;
    s.initLatency = 0;
    s.adSeconds = 5;
  }

  // With no init latency one frame is enough. The ASSERT leaves only this helper when it fails, so
  // the calling test still goes on.
  void Init() {
    AdsPlatform::Initialize(nullptr);
    Frames(1);
    ASSERT_TRUE(AdsPlatform::IsInitialized());
  }

  // Loads a rewarded advert and records its callbacks in mEvents.
  std::shared_ptr<RewardedAd> LoadRewarded() {
    std::shared_ptr<RewardedAd> loaded;
    RewardedAd::Load("unit-r", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
      loaded = std::move(ad);
      if (error) mEvents.push_back("load failed: " + error->message);
    });
    // 40 frames are about 0.67 s, past the 0.5 s latency, so the callback has filled the local
    // before it is read.
    Frames(40);
    if (!loaded) return nullptr;
    loaded->OnAdFullScreenContentOpened = [this] { mEvents.emplace_back("opened"); };
    loaded->OnAdFullScreenContentClosed = [this] { mEvents.emplace_back("closed"); };
    loaded->OnAdFullScreenContentFailed = [this](const AdError& e) { mEvents.push_back("failed: " + e.message); };
    loaded->OnAdPaid = [this](const AdValue& v) {
      mEvents.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    };
    return loaded;
  }

  std::vector<std::string> mEvents;
};

TEST_F(AdsPlatformTest, SettingsTakeKnownKeysAndRefuseBadValues) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  };
  // Applied in order, so the refused -1 comes after 2.5 and must leave it standing.
  const Case cases[] = {
      {"fill", "off", true},       {"show-fail", "on", true},   {"watch", "skip", true},
      {"ad_seconds", "2.5", true}, {"ad_seconds", "-1", false}, {"fill_rate", "1.5", false},
      {"watch", "half", false},    {"colour", "red", false},    {"consent", "denied", true},
  };
  for (const Case& c : cases) EXPECT_EQ(AdsPlatform::ApplySetting(c.key, c.value), c.ok) << c.key << " " << c.value;
  const AdsSettings& s = AdsPlatform::Settings();
  EXPECT_FALSE(s.fill);
  EXPECT_TRUE(s.showFail);
  EXPECT_FALSE(s.watchFull);
  EXPECT_DOUBLE_EQ(s.adSeconds, 2.5);  // the bad -1 changed nothing
  EXPECT_DOUBLE_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.consent, ConsentAtLaunch::Denied);
}

TEST_F(AdsPlatformTest, TheSettingsAssetIsRead) {
  AdsPlatform::ReloadSettings();
  EXPECT_TRUE(AdsPlatform::Settings().fill);
  EXPECT_DOUBLE_EQ(AdsPlatform::Settings().adSeconds, 5.0);
  EXPECT_FALSE(Logs().Contains("not found"));
}

TEST_F(AdsPlatformTest, LoadsAnswerAfterTheLatencyWithTheNetworkOutcome) {
  struct Case {
    const char* name;
    bool init;
    std::string unit;
    bool fill;
    bool loadFail;
    const char* error;  // null: filled
  };
  const Case cases[] = {
      {"filled", true, "unit", true, false, nullptr},
      {"no fill", true, "unit", false, false, "No fill"},
      {"load failure", true, "unit", true, true, "Simulated load failure"},
      {"no unit", true, "", true, false, "Invalid ad unit id"},
      {"before init", false, "unit", true, false, "Ads platform is not initialised"},
  };
  for (const Case& c : cases) {
    Fresh();
    if (c.init) Init();
    AdsPlatform::Settings().fill = c.fill;
    AdsPlatform::Settings().loadFail = c.loadFail;
    int answers = 0;
    std::shared_ptr<InterstitialAd> loaded;
    std::optional<LoadAdError> failure;
    InterstitialAd::Load(c.unit, AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
      ++answers;
      loaded = std::move(ad);
      failure = std::move(e);
    });
    // Every outcome, even an empty unit or a platform not yet started, has to wait out the
    // latency: nothing after 25 frames, exactly one answer by 35 (0.58 s).
    Frames(25);  // 0.42 s
    EXPECT_EQ(answers, 0) << c.name;
    Frames(10);
    ASSERT_EQ(answers, 1) << c.name;
    if (c.error == nullptr) {
      ASSERT_TRUE(loaded) << c.name;
      EXPECT_TRUE(loaded->CanShowAd());
      EXPECT_FALSE(failure);
    } else {
      EXPECT_FALSE(loaded) << c.name;
      ASSERT_TRUE(failure) << c.name;
      EXPECT_EQ(failure->message, c.error);
    }
  }
}

TEST_F(AdsPlatformTest, RewardedWatchedToTheEndRewardsThenCloses) {
  Init();
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  int rewards = 0;
  ad->Show([&](const AdReward&) {
    ++rewards;
    mEvents.emplace_back("reward");
  });
  EXPECT_FALSE(ad->CanShowAd());
  Frames(1);
  EXPECT_TRUE(AdsPlatform::IsShowing());
  ASSERT_NE(ui::FindByPath("AdsPlatform_Advert/Close"), nullptr);
  // With the frame above this makes 241 frames, about 4.02 s of 5: still showing, nothing earned.
  // The 65 that follow reach 306 frames, 5.1 s, which is past the end.
  Frames(60 * 4);
  EXPECT_EQ(rewards, 0);
  EXPECT_GT(AdsPlatform::ShowingSecondsLeft(), 0);
  Frames(65);
  EXPECT_FALSE(AdsPlatform::IsShowing());
  EXPECT_EQ(ui::FindByPath("AdsPlatform_Advert"), nullptr);
  // The reward has to come before the close. The payment is reported ahead of both, 2000 micros
  // being 0.002 USD.
  EXPECT_EQ(mEvents, (std::vector<std::string>{"opened", "paid 2000 USD", "reward", "closed"}));
}

TEST_F(AdsPlatformTest, SkippedOrClosedEarlyRewardedGrantsNothing) {
  for (const bool closeByButton : {false, true}) {
    Fresh();
    Init();
    if (closeByButton) {
      // Auto close is turned off so that the click is what ends the advert; the other round lets
      // it end by itself with the watch skipped.
      AdsPlatform::Settings().autoClose = false;
    } else {
      AdsPlatform::Settings().watchFull = false;
    }
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    int rewards = 0;
    ad->Show([&](const AdReward&) { ++rewards; });
    Frames(60);
    if (closeByButton) {
      EXPECT_TRUE(ui::UIDriver::ClickDirect("AdsPlatform_Advert/Close"));
    }
    // Six more seconds outlast the five-second advert, so a reward that was merely late would
    // still be counted.
    Frames(60 * 6);
    EXPECT_FALSE(AdsPlatform::IsShowing());
    EXPECT_EQ(rewards, 0) << closeByButton;
    EXPECT_EQ(mEvents.back(), "closed");
  }
}

TEST_F(AdsPlatformTest, ShowFailureReportsAndShowsNothing) {
  Init();
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  // Set after the load, so the advert itself is good and only the show fails. The single event
  // proves that no opened or closed call comes with the failure.
  AdsPlatform::Settings().showFail = true;
  ad->Show([](const AdReward&) {});
  Frames(1);
  EXPECT_FALSE(AdsPlatform::IsShowing());
  EXPECT_EQ(mEvents, (std::vector<std::string>{"failed: Simulated show failure"}));
}

TEST_F(AdsPlatformTest, ConsentFormAnswerIsKeptAcrossLaunches) {
  AdsPlatform::SetConsentStatusAtLaunch(ConsentAtLaunch::Required);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
  int done = 0;
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) {
    EXPECT_FALSE(e);
    ++done;
  });
  EXPECT_TRUE(AdsPlatform::IsConsentFormShowing());
  Frames(5);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ui::UIDriver::ClickDirect("AdsPlatform_Consent/Accept"));
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(AdsPlatform::IsConsentFormShowing());
  EXPECT_TRUE(ConsentInformation::CanRequestAds());

  // The store survives the relaunch, so the kept answer outranks the Required status set next. No
  // form opens, yet the callback still runs, taking done from 1 to 2.
  Relaunch();
  AdsPlatform::SetConsentStatusAtLaunch(ConsentAtLaunch::Required);
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
  ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { ++done; });
  EXPECT_FALSE(AdsPlatform::IsConsentFormShowing());
  Frames(1);
  EXPECT_EQ(done, 2);
}

TEST_F(AdsPlatformTest, WithoutConsentNothingFills) {
  AdsPlatform::SetConsentStatusAtLaunch(ConsentAtLaunch::Required);
  ConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
  // The first answer closes the open form and returns true; the second finds none open and returns
  // false. A refusal leaves the status at Required and stores -1.
  EXPECT_TRUE(AdsPlatform::AnswerConsentForm(false));
  EXPECT_FALSE(AdsPlatform::AnswerConsentForm(false));
  EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);
  EXPECT_EQ(Prefs::Current().GetInt(std::string(AdsPlatform::kConsentAnswerKey)), -1);
  Init();
  std::optional<LoadAdError> failure;
  InterstitialAd::Load("unit", AdRequest{}, [&](auto, std::optional<LoadAdError> e) { failure = e; });
  Frames(40);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "No consent to request ads");
  // Refused once: not asked again.
  ConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
  EXPECT_FALSE(AdsPlatform::IsConsentFormShowing());
}

}  // namespace
}  // namespace engine
