/*
 * Opens the currency bar and checks its counters and the coins that fly to them. A broadcast
 * LGCoinFly takes coins from the object pool, bursts them onto a circle around the start and then
 * sends them to the matching counter, after which they go back to the pool. Flying lists the coins
 * under way, and the tests step time by hand to look at them in each phase. Distances are divided
 * by kUnit, since speeds and radii are given in units and positions are not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "persist/DataMgr.h"
#include "ui/CoinArtWin.h"
#include "ui/CoinWindow.h"
#include "ui/FxCoinProxy.h"
#include "ui/ObjectPool.h"
#include "ui/WindowTemplates.h"

namespace pinloop::test {
namespace {

constexpr float kUnit = FxCoinProxy::kUnitLength;

class CoinWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    RegisterWindowTemplates();
    DataMgr* data = DataMgr::Instance();
    data->Init("");
    data->Sprite_Coin = "coin";
    data->Sprite_Diamond = "diamond";
    CoinMgr::Create();
    ObjectPool::Instance().Init();
    // The fixed seed makes the spread of the burst the same on each run.
    engine::Random::InitState(7);
  }
  static CoinWindow* Open() {
    WindowMgr::Instance().OpenWindow<CoinWindow>();
    return CoinWindow::Instance();
  }
  static QvArt::CoinArtWin& Art() { return *CoinWindow::Instance()->mCoinArtWin; }
  // The coins flying now, in the order they were sent.
  static std::vector<FxCoinProxy*> Flying() {
    std::vector<FxCoinProxy*> coins;
    for (const auto& o : engine::CurrentScene().Objects()) {
      // Coins resting in the pool are inactive, so this check leaves them out as well as destroyed
      // ones.
      if (!o->IsAlive() || !o->activeInHierarchy()) continue;
      if (auto* coin = o->GetComponent<FxCoinProxy>()) coins.push_back(coin);
    }
    return coins;
  }
};

TEST_F(CoinWindowTest, TemplateNamesEveryWidgetLikeItsField) {
  Open();
  const QvArt::CoinArtWin& art = Art();
  const struct {
    const engine::GameObject* widget;
    const char* name;
  } fields[] = {
      {art.mImgCoin->gameObject(), "mImgCoin"},         {art.mTxtCoin->gameObject(), "mTxtCoin"},
      {art.mGoDiamond, "mGoDiamond"},                   {art.mImgDiamond->gameObject(), "mImgDiamond"},
      {art.mTxtDiamond->gameObject(), "mTxtDiamond"},
  };
  for (const auto& f : fields) EXPECT_EQ(f.widget->name(), f.name);
  // The bar is always up: it must not take the world's controls away.
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl());
}

TEST_F(CoinWindowTest, DiamondCounterShowsOnlyWhenDiamondsAreEnabled) {
  for (const bool enabled : {false, true}) {
    DataMgr::Instance()->mEnableDiamond = enabled;
    CoinWindow* window = Open();
    EXPECT_EQ(Art().mGoDiamond->activeSelf(), enabled);
    WindowMgr::Instance().CloseWindow<CoinWindow>();
    Frames(1);
    EXPECT_FALSE(window->hasOpen);
  }
}

TEST_F(CoinWindowTest, BalancesAreRoundedDownAndRedrawnOnTheirEvents) {
  // Digits are cut, not rounded: 12399 shows 12.3K though 12.4K is nearer, and 1999 shows 1.99K.
  // With 100000 more the balance is 112399, and three digits leave 112K.
  CoinMgr::Instance()->AddCoin(12399);
  DataMgr::Instance()->AddDiamond(1999);
  Open();
  EXPECT_EQ(Art().mTxtCoin->text, "12.3K");
  EXPECT_EQ(Art().mTxtDiamond->text, "1.99K");

  CoinMgr::Instance()->AddCoin(100000);
  EventManager::Broadcast(LGCoinOptChange{});
  EXPECT_EQ(Art().mTxtCoin->text, "112K");
  // No broadcast follows here: adding diamonds is enough to redraw their counter.
  DataMgr::Instance()->AddDiamond(1);
  EXPECT_EQ(Art().mTxtDiamond->text, "2K");

  WindowMgr::Instance().CloseWindow<CoinWindow>();
  // A closed window must leave no listener behind, or later events would still reach it.
  EXPECT_EQ(EventManager::ListenerCount<LGCoinFly>(), 0U);
  EXPECT_EQ(EventManager::ListenerCount<LGCoinOptChange>(), 0U);
  EXPECT_EQ(EventManager::ListenerCount<LGDiamondChange>(), 0U);
}

TEST_F(CoinWindowTest, CashBurstsOntoACircleThenHomesInAndReturnsToThePool) {
  Open();
  const engine::Vector3 target = Art().mImgCoin->transform().position();
  // The start lies 50 behind or before the counter on purpose, so the depth check below can tell
  // the two apart.
  const engine::Vector3 start{-100, -300, target.z + 50};
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, start, 20));
  std::vector<FxCoinProxy*> coins = Flying();
  ASSERT_EQ(coins.size(), 20U);
  for (FxCoinProxy* coin : coins) {
    EXPECT_EQ(coin->gameObject()->parent(), UIRootTwoD::Instance()->systemCanvas->gameObject());
    EXPECT_EQ(coin->imgCoin->sprite, "coin");
    EXPECT_EQ(coin->targetPos, target);
  }

  // 0.125 is exact in binary, so three frames add up to exactly 0.375 s, with no rounding left
  // over at the end of the burst.
  Frames(3, 0.125);  // the 0.375 s burst of the 0.75 radius
  std::vector<float> distances;
  for (FxCoinProxy* coin : coins) {
    const engine::Vector3 at = coin->transform().position();
    // The start takes the counter's depth.
    EXPECT_NEAR(at.z, target.z, 1e-3);
    EXPECT_NEAR(engine::Distance(at, {start.x, start.y, target.z}) / kUnit, 0.75F, 1e-4);
    distances.push_back(engine::Distance(at, target));
  }
  // Spread around the circle, not all to one point.
  EXPECT_GT(*std::max_element(distances.begin(), distances.end()) - *std::min_element(distances.begin(), distances.end()),
            kUnit * 0.5F);

  // Then each flies at 5 units per second.
  const double longest = *std::max_element(distances.begin(), distances.end()) / kUnit / 5;
  // Distance in units over 5 gives seconds: a coin 10 units away needs 2 s, or 120 frames at 1/60
  // s.
  const double shortest = *std::min_element(distances.begin(), distances.end()) / kUnit / 5;
  const double dt = 1.0 / 60;
  // Stops one frame before the nearest coin is due, so all 20 must still be in the air.
  Frames(static_cast<int>(shortest / dt) - 1, dt);
  EXPECT_EQ(Flying().size(), 20U);
  // Covers the gap to the farthest coin. The three added frames make up for the one held back and
  // for the fractions cut off by the casts.
  Frames(static_cast<int>((longest - shortest) / dt) + 3, dt);
  EXPECT_TRUE(Flying().empty());
  for (FxCoinProxy* coin : coins) {
    EXPECT_EQ(coin->gameObject()->parent(), ObjectPool::Instance().GetTrans()->gameObject());
  }
  EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 20U);

  // The next burst reuses them.
  const std::size_t objects = engine::CurrentScene().Objects().size();
  // All 20 coins come from the pool, so the number of objects in the scene must not grow.
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, start, 0.5F, 20));
  EXPECT_EQ(engine::CurrentScene().Objects().size(), objects);
}

TEST_F(CoinWindowTest, DiamondsFlyToTheDiamondCounter) {
  Open();
  EventManager::Broadcast(LGCoinFly(CurrencyType::Diamond, {0, 0, 0}, 1.0F, 3));
  const std::vector<FxCoinProxy*> coins = Flying();
  ASSERT_EQ(coins.size(), 3U);
  for (FxCoinProxy* coin : coins) {
    EXPECT_EQ(coin->imgCoin->sprite, "diamond");
    EXPECT_EQ(coin->targetPos, Art().mImgDiamond->transform().position());
    // The radius given in the event sets how far the burst carries from the spawn point.
    EXPECT_NEAR(engine::Distance(coin->flyPos, coin->spawnPos) / kUnit, 1.0F, 1e-4);
  }
}

TEST_F(CoinWindowTest, TouchDuringTheBurstDoesNotCutItShort) {
  Open();
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, {0, 0, 0}, 1));
  FxCoinProxy* coin = Flying().at(0);
  Frames(1, 0.125);
  // The touch comes a third of the way into the burst. After the other two thirds the coin must be
  // at the burst's end point and not already on its way to the counter.
  coin->Collect();
  Frames(2, 0.125);
  EXPECT_NEAR(engine::Distance(coin->transform().position(), coin->flyPos), 0, 1e-3);
}

TEST_F(CoinWindowTest, CoinGoneOrReusedMidFlightIsLeftAlone) {
  Open();
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, {0, 0, 0}, 2));
  std::vector<FxCoinProxy*> coins = Flying();
  ASSERT_EQ(coins.size(), 2U);
  // The first flight loses both coins: one is destroyed, the other goes back to the pool before it
  // has landed.
  engine::Destroy(coins[0]->gameObject());
  // Taken back by someone else and sent again at once: only the new flight counts.
  ObjectPool::Instance().Recycle(coins[1]->gameObject());
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, {0, -600, 0}, 1));
  // The same object is in the air again, so any step left over from its first flight would now act
  // on the second.
  ASSERT_EQ(Flying().at(0), coins[1]);
  Frames(3, 0.125);
  EXPECT_TRUE(coins[1]->gameObject()->activeSelf());
  // After the 0.375 s burst the coin is 0.75 units from the new start, at the counter's depth. A
  // leftover of the old flight would have pulled it elsewhere.
  EXPECT_NEAR(engine::Distance(coins[1]->transform().position(), {0, -600, coins[1]->targetPos.z}) / kUnit, 0.75F,
              1e-4);
}

TEST_F(CoinWindowTest, MissingCoinModelLogsOnceAndSendsNothing) {
  engine::Prefabs::Unregister("Particle/FxFly");
  Open();
  EventManager::Broadcast(LGCoinFly(CurrencyType::Cash, {0, 0, 0}, 20));
  EXPECT_TRUE(Flying().empty());
  // Twenty coins were asked for, yet the failed load is logged a single time.
  EXPECT_EQ(Logs().Count("Failed Load Prefab from Particle/FxFly"), 1);
}

}  // namespace
}  // namespace pinloop::test
