/*
 * Plays the ball gallery from end to end in the booted game, from the tap on the main screen to
 * the runner views on the track. Choosing a look in HeroSelectWindow must change the gallery row,
 * the runners already on the track and those summoned later. A relaunch on the same store must
 * then bring the same look back. Waits of a few dozen frames follow the steps, because windows and
 * views need time to catch up with the data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/HeroInfo.h"
#include "game/economy/RefHero.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"
#include "game/scene/Hero.h"
#include "support/PinloopTest.h"
#include "ui/BallsInfoView.h"
#include "ui/BallsInfoWindow.h"
#include "ui/HeroLookChoice.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"
#include "ui/MainWindow.h"
#include "ui/MergeMainArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {
namespace {

// The gallery in the whole game: opened from the main screen, and a chosen
// look worn by the runners on the track, also after a relaunch.
class GalleryBootTest : public test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Launch();
  }
  void Launch() {
    ASSERT_NE(BootGameUntilReady(), nullptr);
    // Past the loading screen's fade, which still takes the touches.
    Frames(40);
  }
  static FactoryInfo& World() { return *FactoryDataMgr::Instance()->CurFactoryInfo(); }
  static void Tap(engine::Component* widget) {
    EXPECT_TRUE(engine::ui::UIDriver::PressThroughEvents(widget->gameObject())) << widget->gameObject()->name();
  }
  // The model names of the track's runner views of that level.
  static std::vector<std::string> TrackLooks(int level) {
    // The names come back empty when no track view exists, and runners without a live view or
    // without data are left out. Tests therefore compare whole lists, so that a missing view fails
    // as well as a wrong model.
    std::vector<std::string> names;
    const Factory* view = GameViewMgr::Instance()->mCurFacView.Get();
    if (view == nullptr) return names;
    for (const auto& [id, handle] : view->mHeros) {
      const Hero* hero = handle.Get();
      const HeroInfo* info = World().HeroOfID(id);
      if (hero != nullptr && info != nullptr && info->mLevel() == level) names.push_back(hero->gameObject()->name());
    }
    return names;
  }
};

TEST_F(GalleryBootTest, AChosenLookIsWornOnTheTrackAndKeptAcrossALaunch) {
  ASSERT_TRUE(MainWindow::Instance()->hasOpen);
  Tap(MainWindow::Instance()->mMergeMainArtWin->btnBalls);
  Frames(30);
  BallsInfoWindow* gallery = BallsInfoWindow::Instance();
  ASSERT_TRUE(gallery->hasOpen);
  BallsInfoView* first = gallery->Row(0);
  ASSERT_NE(first->mModel(), nullptr);
  EXPECT_EQ(first->mModel()->name(), World().GetShowHeroByLevel(1) + "(Clone)");
  EXPECT_FALSE(first->mBtnLook->gameObject()->activeSelf()) << "one runner of level 1 so far";
  Tap(gallery->mCloseBtn);
  Frames(30);

  // Two more runners beside the starting one make three of level 1, which brings out the look
  // button that was hidden for a single runner.
  World().OnSuccessUpSummon(1, true);
  World().OnSuccessUpSummon(1, true);
  Frames(60);
  ASSERT_EQ(TrackLooks(1).size(), 3U);
  gallery->OpenWin();
  Frames(30);
  ASSERT_TRUE(first->mBtnLook->gameObject()->activeInHierarchy());
  Tap(first->mBtnLook);
  Frames(30);
  HeroSelectWindow* choice = HeroSelectWindow::Instance();
  ASSERT_TRUE(choice->hasOpen);
  choice->OnReselect();  // the re-draw advert's reward
  // Long enough for the random draw to come to rest; the selected index is read after that.
  Frames(200);
  ASSERT_FALSE(choice->mStartRandom);
  // The index counts from 0 and the table's looks from 1, so index 2 means look 3.
  const int look = choice->mSelecteIndex + 1;
  // Look 1 is the one worn without a choice, so drawing it would make the checks below prove
  // nothing.
  ASSERT_NE(look, 1);
  Tap(choice->mHeroSelectArtWin->btnOK);
  Frames(60);

  const std::string worn = RefHero::GetByKeys(look, 1)->Prefab + "(Clone)";
  EXPECT_EQ(TrackLooks(1), std::vector<std::string>(3, worn));
  EXPECT_EQ(first->mModel()->name(), RefHero::GetByKeys(look, 1)->ShowPrefab + "(Clone)");
  World().OnSuccessUpSummon(1, true);
  Frames(60);
  EXPECT_EQ(TrackLooks(1), std::vector<std::string>(4, worn)) << "a new runner of that level too";

  QuitGame();
  Relaunch();
  // Launch boots on the store the first run wrote, so the look and the four runners have to come
  // from the save.
  Launch();
  EXPECT_EQ(HeroLookChoice::Instance().LookWorld(1, 1), look);
  EXPECT_EQ(TrackLooks(1), std::vector<std::string>(4, worn));
  BallsInfoWindow::Instance()->OpenWin();
  Frames(30);
  EXPECT_EQ(BallsInfoWindow::Instance()->Row(0)->mModel()->name(), RefHero::GetByKeys(look, 1)->ShowPrefab + "(Clone)");
}

}  // namespace
}  // namespace pinloop
