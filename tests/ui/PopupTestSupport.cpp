/*
 * Puts fakes in place of the adverts and the current world, and builds the managers that popups
 * pay through. Advert requests are stored with their callbacks until a test grants them, and the
 * world registers itself for the income, factory and hero roles of FactoryMgr.
 */
#include "PopupTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/ui/UIDriver.h"
#include "game/economy/CoinMgr.h"
#include "persist/AdHooks.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "ui/MsgTipWindow.h"
#include "ui/ObjectPool.h"
#include "ui/WindowTemplates.h"

namespace pinloop::test {

// The hooks capture this object, so they must not be called after it is gone.
FakeAdverts::FakeAdverts() {
  AdHooks& hooks = AdHooks::Current();
  hooks.isRewardReady = [] { return true; };
  hooks.isInterReady = [] { return true; };
  hooks.showReward = [this](const std::string& placement, std::function<void()> done) {
    rewards.push_back({placement, std::move(done)});
  };
  hooks.showInter = [this] { ++interstitials; };
}

void FakeAdverts::Grant(std::size_t i) {
  // A failed assertion returns from Grant only; the calling test carries on.
  ASSERT_LT(i, rewards.size());
  rewards[i].done();
}

FakeWorld::FakeWorld() {
  FactoryMgr& facade = FactoryMgr::Instance();
  facade.RegIncome(this);
  facade.RegFactory(this);
  facade.RegHero(this);
}

FakeWorld::~FakeWorld() {
  // The facade may already be gone at teardown, and then there is nothing to unregister from.
  if (!FactoryMgr::HasInstance()) return;
  FactoryMgr& facade = FactoryMgr::Instance();
  facade.RegIncome(nullptr);
  facade.RegFactory(nullptr);
  facade.RegHero(nullptr);
}

bool FakeWorld::mCanUnlock() { return CoinMgr::Instance()->mCoin() >= unlockCost; }

bool FakeWorld::UnlockCurWorld() {
  if (!mCanUnlock()) return false;
  // Really takes the price, so tests can check the balance as well as the unlock count.
  CoinMgr::Instance()->AddCoin(-unlockCost);
  ++unlocks;
  return true;
}

void PopupTest::SetUp() {
  WindowTest::SetUp();
  engine::Localization::SetSystemLocales({});
  RegisterWindowTemplates();
  DataMgr::Instance()->Init("");
  CoinMgr::Create();
  BufferMgr::Create();
  FlyMgr::IsEnabled = true;
  FlyMgr::Create();
  ObjectPool::Instance().Init();
  // A fixed seed makes random choices repeat from run to run.
  engine::Random::InitState(11);
  // A runner's show model, as the scene registers them.
  engine::Prefabs::Register("ShowHero/TestRunner", [](engine::GameObject* parent) {
    engine::GameObject* root = engine::CreateGameObject("TestRunner", parent);
    root->SetActive(false);
    engine::CreateGameObject("Body", root);
    return root;
  });
  mAdsOwner = std::make_unique<FakeAdverts>();
  mAds = mAdsOwner.get();
  mWorldOwner = std::make_unique<FakeWorld>();
  mWorld = mWorldOwner.get();
  mTipConnection = MsgTipWindow::OnTipShown().Add([this](const std::string& text) { mTips.push_back(text); });
}

void PopupTest::Tap(const std::string& path) { EXPECT_TRUE(engine::ui::UIDriver::PressThroughEvents(path)) << path; }

double PopupTest::Coins() const { return CoinMgr::Instance()->mCoin(); }

}  // namespace pinloop::test
