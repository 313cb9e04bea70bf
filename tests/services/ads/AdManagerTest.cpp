/*
 * Checks AdManager on the simulated advert platform: how long interstitials wait, which show
 * counts are reported, and how a reward reaches its caller. A rewarded show passes through
 * AdsHandler, whose reward notice AdManager turns into one delayed callback. Tests call Init and
 * run a frame before anything else, then compare stored counters, log lines and the analytics
 * events recorded by the base fixture.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/ads/AdsPlatform.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsHandler.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/PelAnalytics.h"

namespace pinloop {
namespace {

using Pellora::AdManager;

class AdManagerTest : public test::AdsTest {
 protected:
  AdManager& Start() {
    AdManager* manager = AdManager::Instance();
    manager->Init();
    Frames(1);
    return *manager;
  }
  // The first moment, in steps of `dt`, at which an interstitial may show.
  double SecondsUntilInterCanShow(AdManager& manager, double limit, double dt = 0.1) {
    // The search runs frames itself, so game time has moved on by the returned amount when it
    // ends. The result can be late by up to one step of dt.
    for (double t = 0; t < limit; t += dt) {
      if (manager.IsInterstitialCanShow()) return t;
      Frames(1, dt);
    }
    // Lies below any time the loop can return, so EXPECT_NEAR fails when the limit passes without
    // a show being possible.
    return -1;
  }
};

TEST_F(AdManagerTest, InterstitialsWaitOnFirstLaunchLaterLaunchesAndBetweenShows) {
  AdManager* manager = &Start();
  EXPECT_NEAR(SecondsUntilInterCanShow(*manager, 400), 180, 0.25);
  manager->ShowInterstitialAD();
  EXPECT_TRUE(manager->IsPlayingAD);
  EXPECT_EQ(manager->InterstitialAdCount(), 1);
  Seconds(5.2);  // the advert plays and closes
  EXPECT_FALSE(manager->IsPlayingAD);
  Seconds(1);  // the next one loads
  // These 14 seconds come on top of the 6.2 already run, so about 20 seconds lie between the
  // starts of two interstitials.
  EXPECT_NEAR(SecondsUntilInterCanShow(*manager, 100), 14, 0.25);

  // A show before the interval has passed is skipped.
  manager->ShowInterstitialAD();
  Frames(1);
  // The show one frame earlier was allowed and raised the count to 2; this one is skipped and not
  // counted.
  manager->ShowInterstitialAD();
  EXPECT_TRUE(Logs().Contains("【Skip Inter! Not Ready Inter Time"));
  EXPECT_EQ(manager->InterstitialAdCount(), 2);

  Relaunch();
  FastNetwork();
  manager = &Start();
  // The first-open state is stored, so this launch waits 60 seconds where the first waited 180.
  // The count of 2 is stored as well, and the refused show leaves it alone.
  EXPECT_FALSE(manager->IsFirstOpen());
  manager->ShowInterstitialAD();
  EXPECT_TRUE(Logs().Contains("【Skip Inter! CutDown Open Time"));
  EXPECT_NEAR(SecondsUntilInterCanShow(*manager, 400), 60, 0.25);
  EXPECT_EQ(manager->InterstitialAdCount(), 2);
}

TEST_F(AdManagerTest, CountMilestonesAreSentOnlyAtOneFiveTenFifteenTwenty) {
  PelAnalytics::StartCustomChannel();
  AdManager& manager = Start();
  // Drops the events sent during start-up, since the custom channel is compared as a whole below.
  mSent.clear();
  for (int n = 1; n <= 25; ++n) manager.RewardAdCount(n);
  manager.InterstitialAdCount(5);
  EXPECT_EQ(Custom(),
            (std::vector<std::string>{"ad_Reward_Count_1", "ad_Reward_Count_5", "ad_Reward_Count_10",
                                      "ad_Reward_Count_15", "ad_Reward_Count_20", "ad_Interstitial_Count_5"}));
  // Counts between the milestones are stored as well, though no event is sent for them.
  EXPECT_EQ(Store().GetInt(AdManager::REWARD_AD_COUNT), 25);
}

TEST_F(AdManagerTest, RewardCallbackRunsOnceATenthOfASecondAfterTheNotice) {
  // The platform reports the reward twice, yet one notice and one payment are expected.
  engine::AdsPlatform::Settings().doubleReward = true;
  AdManager& manager = Start();
  Seconds(1);
  ASSERT_TRUE(manager.IsRewardADReady());
  std::vector<double> notices;
  std::vector<double> paid;
  AdsHandler::Instance()->OnRVRewardUserEvent.Add([&] { notices.push_back(engine::Time::time()); });
  manager.ShowRewardAD(
      "CommonAD_Income", [&] { paid.push_back(engine::Time::time()); }, nullptr);
  // Checked before any further frame: the show events go out within the ShowRewardAD call.
  EXPECT_EQ(CountSent("ad_CommonAD_Income_Reward_Showed"), 1);
  EXPECT_EQ(CountSent("ad_aa_Reward_Showed:ad_CommonAD_Income_Reward_Showed"), 1);
  Seconds(6);
  ASSERT_EQ(notices.size(), 1U);
  ASSERT_EQ(paid.size(), 1U);
  // The callback runs on a frame, so it may come up to one frame of 1/60 second after the tenth
  // has passed.
  EXPECT_NEAR(paid[0] - notices[0], 0.1, 1.0 / 60 + 1e-6);
  EXPECT_EQ(manager.RewardAdCount(), 1);
  EXPECT_EQ(CountSent("ad_CommonAD_Income_Reward_Done"), 1);
  // The analytics platform's own advert channel hears the show once.
  EXPECT_EQ(std::count_if(mSent.begin(), mSent.end(), [](const Sent& s) { return s.channel == "ad"; }), 1);

  // A stray notice, with no rewarded advert awaiting it, pays nothing.
  AdsHandler::Instance()->OnRVRewardUserEvent();
  // Well beyond the tenth of a second, so a payment queued by the stray notice would have arrived
  // by now.
  Seconds(1);
  EXPECT_EQ(paid.size(), 1U);
  EXPECT_EQ(manager.RewardAdCount(), 1);
}

TEST_F(AdManagerTest, NotLoadedRequestsAreReportedAtMostOncePerFiveSeconds) {
  // With no fill the platform has no advert to give, so the requests below find nothing loaded.
  engine::AdsPlatform::Settings().fill = false;
  AdManager& manager = Start();
  Seconds(1);
  int paid = 0;
  for (int i = 0; i < 3; ++i)
    manager.ShowRewardAD(
        "CommonAD_Size", [&] { ++paid; }, nullptr);
  EXPECT_EQ(CountSent("ad_Total_Reward_Not_Load"), 1);
  EXPECT_EQ(CountSent("ad_CommonAD_Size_Reward_Not_Load"), 1);
  Seconds(5.1);
  manager.ShowRewardAD(
      "CommonAD_Size", [&] { ++paid; }, nullptr);
  // Four requests, two reports: the first three share one, and the fourth comes 5.1 seconds later.
  EXPECT_EQ(CountSent("ad_Total_Reward_Not_Load"), 2);
  EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace pinloop
