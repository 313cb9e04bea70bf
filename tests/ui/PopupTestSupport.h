#pragma once
// For the popup tests: a fake advert network behind the data manager's
// advert entry points, a fake current world behind FactoryMgr, and a
// fixture with the managers the popups pay through.

#include <functional>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "framework/Events.h"
#include "game/economy/FactoryMgr.h"

namespace pinloop::test {

// Rewarded adverts are always ready and wait to be granted by the test.
class FakeAdverts {
 public:
  struct Request {
    std::string placement;
    std::function<void()> done;
  };
  FakeAdverts();
  std::vector<Request> rewards;
  int interstitials = 0;
  // Grants the reward of request i (the player watched it to the end).
  void Grant(std::size_t i = 0);
};

// The current world as the popups see it.
class FakeWorld : public IModeIncome, public IModeFacory, public IModeHero {
 public:
  FakeWorld();
  ~FakeWorld() override;
  double income = 10;
  double unlockCost = 1000;
  int maxHeroLevel = 3;
  std::string showPrefab = "ShowHero/TestRunner";
  int unlocks = 0;

  double IncomeBasePerSec() override { return income; }
  int CurFacID() const override { return 2; }
  bool mCanUnlock() override;
  bool UnlockCurWorld() override;
  int CurMaxHeroLevel() override { return maxHeroLevel; }
  std::string CurMaxHeroShowPrefab() override { return showPrefab; }
};

// Records of one type seen since it was made.
template <typename Record>
class Seen {
 public:
  Seen() {
    mHandle = EventManager::AddListener<Record>([this](const Record& r) { records.push_back(r); });
  }
  ~Seen() { EventManager::RemoveListener(mHandle); }
  Seen(const Seen&) = delete;
  Seen& operator=(const Seen&) = delete;
  std::vector<Record> records;

 private:
  ListenerHandle mHandle;
};

class PopupTest : public WindowTest {
 protected:
  void SetUp() override;
  void Tap(const std::string& path);
  double Coins() const;
  std::vector<std::string>& Tips() { return mTips; }

  FakeAdverts* mAds = nullptr;
  FakeWorld* mWorld = nullptr;

 private:
  std::unique_ptr<FakeAdverts> mAdsOwner;
  std::unique_ptr<FakeWorld> mWorldOwner;
  std::vector<std::string> mTips;
  int mTipConnection = 0;
};

}  // namespace pinloop::test
