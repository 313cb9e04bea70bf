/*
 * Checks advert loading and showing below AdManager. WaitRequest is tried alone first, as the
 * timer that holds back the next load; the handler tests then cover retries, one load at a time
 * per type, a reload after a show, and a single reward notice. Platform settings that should
 * affect the first load have to be set before Start.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdsPlatform.h"
#include "engine/ads/RewardedAd.h"
#include "services/ads/AdsHandler.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/WaitRequest.h"

namespace pinloop {
namespace {

TEST(WaitRequestTest, ConsecutiveFailuresAddZeroOneTwoFourThenASuccessResets) {
  WaitRequest wait(RequestType::Inter);
  const float added[] = {0, 1, 2, 4, 8};
  float total = 0;
  for (float expected : added) {
    // Update is not called in this loop, so nothing counts down and the waits pile up: 0, 1, 3, 7,
    // 15.
    wait.AddFailTime();
    total += expected;
    EXPECT_FLOAT_EQ(wait.waitTime, total);
  }
  EXPECT_EQ(wait.RequestCount, 5);
  wait.RemoveFailTime();
  EXPECT_EQ(wait.waitTime, 0);
  EXPECT_EQ(wait.RequestCount, 0);
  EXPECT_TRUE(wait.IsReadyRequest());
  wait.AddDelayTime();
  EXPECT_FALSE(wait.IsReadyRequest());
  wait.Update(0.6F);
  // The delay is one second: 0.6 is not enough, and 1.2 clears it.
  wait.Update(0.6F);
  EXPECT_TRUE(wait.IsReadyRequest());
}

class AdsHandlerTest : public test::AdsTest {
 protected:
  AdsHandler& Handler() { return *AdsHandler::Instance(); }
  void Start() {
    Handler().Init();
    Frames(1);
  }
};

TEST_F(AdsHandlerTest, FailedLoadsRetryWithGrowingWaitsAndASuccessResetsThem) {
  engine::AdsPlatform::Settings().loadFail = true;
  Start();
  // Requests at about 0, 1, 3 and 6 s: each 1 s request block plus the
  // failure waits of 0, 1 and 2 s.
  Seconds(6.3);
  // The fourth request is already out, from about 6 seconds, and is answered half a second later.
  // Switching the failure off in between lets that same request succeed, which gives four requests
  // but three failures.
  engine::AdsPlatform::Settings().loadFail = false;
  Seconds(1);
  const std::vector<double> requests = TimesOf("ad_Total_Interstitial_Request");
  ASSERT_EQ(requests.size(), 4U);
  const double gaps[] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(requests[i + 1] - requests[i], gaps[i], 0.05) << i;
  EXPECT_EQ(CountSent("ad_Total_Interstitial_LoadFailed:Simulated load failure"), 3);
  EXPECT_EQ(CountSent("ad_Total_Interstitial_Loaded"), 1);
  EXPECT_TRUE(Handler().IsInterstitialADReady());
  const WaitRequest& inter = Handler().waitRequestList[0];
  EXPECT_EQ(inter.CurType(), RequestType::Inter);
  EXPECT_EQ(inter.RequestCount, 0);
  EXPECT_LE(inter.waitTime, 0);
}

TEST_F(AdsHandlerTest, OneLoadPerTypeInFlight) {
  Start();
  // Start has already begun a rewarded load that takes half a second, so these calls arrive while
  // it is in flight and add no request.
  for (int i = 0; i < 3; ++i) Handler().LoadRewardAD();
  Seconds(1);
  EXPECT_EQ(engine::AdsPlatform::LoadRequestCount(engine::AdFormat::Rewarded), 1);
  EXPECT_TRUE(Handler().IsRewardADReady());
}

TEST_F(AdsHandlerTest, ShowingWithoutALoadedAdvertShowsNothingAndStartsALoad) {
  Start();
  Seconds(1);
  ASSERT_TRUE(Handler().IsRewardADReady());
  Handler().rewardedAd->Destroy();
  // The pointer is cleared as well, so the handler no longer holds the destroyed advert.
  Handler().rewardedAd = nullptr;
  Handler().ShowRewardAD();
  EXPECT_TRUE(Handler().CoLoadReward);
  Frames(1);
  EXPECT_FALSE(engine::AdsPlatform::IsShowing());
  // One load from start-up and one begun by the show that had nothing to display.
  EXPECT_EQ(engine::AdsPlatform::LoadRequestCount(engine::AdFormat::Rewarded), 2);
  Seconds(1);
  EXPECT_TRUE(Handler().IsRewardADReady());
}

TEST_F(AdsHandlerTest, ARewardReportedTwiceIsOneNotice) {
  engine::AdsPlatform::Settings().doubleReward = true;
  Start();
  Seconds(1);
  int rewards = 0;
  int closes = 0;
  Handler().OnRVRewardUserEvent.Add([&] { ++rewards; });
  Handler().OnRVCloseEvent.Add([&] { ++closes; });
  Handler().ShowRewardAD();
  // The advert lasts 5 seconds, so it has closed by the end of these 6.
  Seconds(6);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(CountSent("ad_Total_Reward_Done"), 1);
  // The next advert is loaded after the close.
  Seconds(1);
  EXPECT_TRUE(Handler().IsRewardADReady());
}

}  // namespace
}  // namespace pinloop
