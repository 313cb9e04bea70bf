#pragma once
// The runner gallery over a real economy: three worlds of eight runner levels
// each (world 3 shares world 2's level-7 model), room for 15 runners, show
// models registered as the scene does, and adverts that wait for the test.

#include <memory>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"

namespace pinloop {
class BallsInfoView;
class BallsInfoWindow;
class HeroSelectWindow;
}  // namespace pinloop

namespace pinloop::test {

class GalleryTest : public WindowTest {
 protected:
  void SetUp() override;

  static FactoryInfo& World() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
  // Runners of these levels, standing on the track, in the current world.
  static void AddRunners(const std::vector<int>& levels);
  // Opens the gallery and lets its animation end.
  BallsInfoWindow& OpenGallery();
  static BallsInfoView& Row(int level);
  static bool Shown(const engine::Component* widget);
  static bool Shown(const engine::GameObject* widget);
  void Tap(engine::Component* widget);
  // Grants the reward of advert request i and waits for it to be paid.
  void Grant(std::size_t i = 0);

  FakeAdverts& Ads() { return *mAds; }
  std::vector<std::string>& Tips() { return mTips; }

 private:
  std::unique_ptr<FakeAdverts> mAds;
  std::vector<std::string> mTips;
  int mTipConnection = 0;
};

}  // namespace pinloop::test
