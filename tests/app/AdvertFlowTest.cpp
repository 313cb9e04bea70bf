/*
 * Runs adverts from the request to the payout in a booted game, with a simulated network that the
 * tests steer through AdsPlatform settings. Each test boots, asks for an advert through DataMgr or
 * AdTriggerMgr, steps time with Frames and Seconds, and then compares payouts, stored counters,
 * sent events and logs. The order matters: network settings are changed before booting, and
 * payouts are checked only after enough simulated time has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/GameObject.h"
#include "engine/ads/AdsPlatform.h"
#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/AdHooks.h"
#include "persist/DataMgr.h"
#include "services/AdTriggerMgr.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsTestSupport.h"

namespace pinloop {
namespace {

// Stands for a window that asked for a rewarded advert.
struct FakeWindow : engine::Component {
  int paid = 0;
};

// The booted game with the simulated network behind the data manager.
class AdvertFlowTest : public test::AdsTest {
 protected:
  void Boot() {
    ASSERT_NE(BootGameUntilReady(), nullptr);
    AdHooks::Current().showMessage = [this](const std::string& text) { mTips.push_back(text); };
  }
  // Steps one frame at a time until a rewarded advert is ready, for at most 120 frames, so a
  // network that never fills fails the assertion instead of hanging the test.
  void BootWithAdverts() {
    Boot();
    for (int i = 0; i < 120 && !Data().IsRewardADReady(); ++i) Frames(1);
    ASSERT_TRUE(Data().IsRewardADReady());
    ASSERT_TRUE(Data().IsInterstitialADReady());
  }
  static DataMgr& Data() { return *DataMgr::Instance(); }
  static AdTriggerMgr& Trigger() {
    // Creates the manager on first use when the boot has not enabled it; later calls return the
    // same instance.
    if (!AdTriggerMgr::IsEnabled) AdTriggerMgr::Create();
    return *AdTriggerMgr::Instance();
  }

  std::vector<std::string> mTips;
};

TEST_F(AdvertFlowTest, ARewardedAdvertWatchedToTheEndPaysOnceAfterTheRewardBroadcast) {
  BootWithAdverts();
  std::vector<double> broadcasts;
  CommonAdType rewardType = CommonAdType::None;
  const ListenerHandle listener = EventManager::AddListener<LGRVRewardUser>([&](const LGRVRewardUser& e) {
    broadcasts.push_back(engine::Time::time());
    rewardType = e.mRewardType;
  });
  std::vector<double> paid;
  // Starts from a count other than zero, so the zero expected below proves that showing a rewarded
  // advert resets the presses.
  Trigger().mClickCount = 7;
  Data().ShowRewardAD(CommonAdType::CommonAD_Income, [&] { paid.push_back(engine::Time::time()); });
  EXPECT_TRUE(Logs().Contains("commonAdType:CommonAD_Income"));
  EXPECT_EQ(Trigger().mClickCount, 0);
  Frames(2);
  EXPECT_TRUE(engine::AdsPlatform::IsShowing());
  Seconds(6);
  // The listener captures locals by reference and must be gone before they leave scope.
  EventManager::RemoveListener(listener);

  EXPECT_FALSE(engine::AdsPlatform::IsShowing());
  ASSERT_EQ(broadcasts.size(), 1U);
  ASSERT_EQ(paid.size(), 1U);
  // The payout is due 0.1 s after the broadcast but can only land on a frame, so one frame of 1/60
  // s is allowed: about 0.117 s still passes.
  EXPECT_NEAR(paid[0] - broadcasts[0], 0.1, 1.0 / 60 + 1e-6);
  EXPECT_EQ(rewardType, CommonAdType::CommonAD_Income);
  EXPECT_EQ(Data().mKeyAdRewardCount->Val(), 1);
  EXPECT_EQ(CountSent("AdRewardCount:0001"), 1);
  EXPECT_EQ(CountSent("AdTotalCount:0001"), 1);
  EXPECT_EQ(CountSent("ad_CommonAD_Income_Reward_Done"), 1);
  EXPECT_TRUE(Logs().Contains("DataMgr LGRVRewardUser"));
  EXPECT_TRUE(mTips.empty());
}

TEST_F(AdvertFlowTest, NoRewardedAdvertReadyTellsThePlayerAndDropsTheAction) {
  engine::AdsPlatform::Settings().fill = false;
  Boot();
  Seconds(2);
  int paid = 0;
  Data().ShowRewardAD(CommonAdType::CommonAD_Merge, [&] { ++paid; });
  // Waits longer than the 6 s the other tests give an advert to finish, so a late payout would
  // show up in the count.
  Seconds(7);
  EXPECT_EQ(mTips, (std::vector<std::string>{"Please wait, AD not ready"}));
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Data().mKeyAdRewardCount->Val(), 0);
}

TEST_F(AdvertFlowTest, AWindowClosedBeforeTheRewardIsNotTouchedAndADoubleReportPaysOnce) {
  engine::AdsPlatform::Settings().doubleReward = true;
  BootWithAdverts();
  engine::GameObject* gone = engine::CreateGameObject("ClosingWindow");
  Data().ShowRewardAD(CommonAdType::CommonAD_Offline,
                      DataMgr::WhileAlive(gone->AddComponent<FakeWindow>(), [](FakeWindow& w) { ++w.paid; }));
  Frames(30);
  // Destroys the window 30 frames into the advert, before the reward arrives. The reward is still
  // counted below, though the component that WhileAlive guards no longer exists.
  engine::Destroy(gone);
  Seconds(6);
  EXPECT_EQ(Data().mKeyAdRewardCount->Val(), 1);

  Seconds(1);
  ASSERT_TRUE(Data().IsRewardADReady());
  auto* stays = engine::CreateGameObject("OpenWindow")->AddComponent<FakeWindow>();
  Data().ShowRewardAD(CommonAdType::CommonAD_Offline, DataMgr::WhileAlive(stays, [](FakeWindow& w) { ++w.paid; }));
  Seconds(6);
  // The network reports each reward twice here, yet the window is paid once and the counter goes
  // from 1 to 2, not to 3.
  EXPECT_EQ(stays->paid, 1);
  EXPECT_EQ(Data().mKeyAdRewardCount->Val(), 2);
  EXPECT_EQ(CountSent("AdRewardCount:0002"), 1);
}

TEST_F(AdvertFlowTest, TheTwentiethPressPaysTenSecondsOfIncomeWithOrWithoutAnInterstitial) {
  BootWithAdverts();
  AdTriggerMgr& trigger = Trigger();
  CoinMgr& coins = *CoinMgr::Instance();
  const auto press20 = [&] {
    // Nineteen presses come first so that the balance and income are read just before the
    // twentieth, the one that pays. At an income of 3 per second the balance must rise by 30.
    for (int i = 0; i < 19; ++i) trigger.IncClickCount();
    const double before = coins.mCoin();
    const double income = FactoryMgr::IncomeBasePerSec();
    trigger.IncClickCount();
    EXPECT_DOUBLE_EQ(coins.mCoin() - before, income * 10);
    EXPECT_EQ(trigger.mClickCount, 0);
  };
  // In the quiet time after launch: no interstitial, the coins all the same.
  press20();
  EXPECT_TRUE(Logs().Contains("【Skip Inter! CutDown Open Time"));
  Frames(2);
  EXPECT_FALSE(engine::AdsPlatform::IsShowing());

  Pellora::AdManager& manager = *Pellora::AdManager::Instance();
  // Opens both time gates by hand, so the next twentieth press can show an interstitial without
  // waiting out the quiet time.
  manager.cutdownOpenTime = 0;
  manager.isReadyInterTime = true;
  press20();
  Frames(2);
  EXPECT_TRUE(engine::AdsPlatform::IsShowing());
  // A count of 1 after two rounds shows that the skipped interstitial was not counted.
  EXPECT_EQ(Data().mKeyAdInterCount->Val(), 1);
  EXPECT_EQ(CountSent("AdInterCount:0001"), 1);
  EXPECT_TRUE(Logs().Contains("AdTriggerMgr LGInterShown"));
  EXPECT_TRUE(Logs().Contains("DataMgr  ShowInterstitialAD "));
}

}  // namespace
}  // namespace pinloop
