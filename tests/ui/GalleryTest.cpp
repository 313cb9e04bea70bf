/*
 * Opens the runner gallery on a real economy and checks its eight rows against the current world.
 * Rows are unlocked up to the highest level owned; they then show a pooled model, a price and,
 * under conditions, buttons for a free runner or another look. Models are taken at opening and go
 * back to the pool at closing, so tests that change the world by hand close the gallery first and
 * open it again. The look button leads to the selection window, whose OK reports a slot that is
 * stored as the look for that world and level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GalleryTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/HeroInfo.h"
#include "refdata/Util.h"
#include "ui/BallsInfoView.h"
#include "ui/BallsInfoWindow.h"
#include "ui/HeroLookChoice.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"
#include "ui/ModelShowView.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"

namespace pinloop::test {
namespace {

// A fresh world starts with one runner of level 1.
TEST_F(GalleryTest, RowsBeyondTheHighestLevelAreLockedUnlessOwned) {
  struct Case {
    std::vector<int> added;
    // Levels up to this one count as unlocked even with no runner of that level: after adding only
    // a 3, row 2 shows a count of 0 and still has its model, price and button.
    int highestUnlocked;
  };
  const Case cases[] = {
      {{}, 1},        {{2, 3}, 3}, {{3}, 3},  // no level-2 runner, yet level 2 is below the highest
      {{2, 3, 5}, 5}, {{8}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.added));
    while (World().mHeros.size() > 1) World().DeleteHero(World().mHeros.back().get());
    AddRunners(c.added);
    BallsInfoWindow& gallery = OpenGallery();
    for (int level = 1; level <= BallsInfoWindow::kRowCount; ++level) {
      SCOPED_TRACE(level);
      BallsInfoView& row = Row(level);
      EXPECT_EQ(row.mLevel, level);
      EXPECT_EQ(row.mCountTxt->text, std::to_string(World().GetHeroNumByLevel(level)));
      if (level <= c.highestUnlocked) {
        EXPECT_FALSE(Shown(row.mLock));
        EXPECT_TRUE(Shown(row.mUnlock));
        ASSERT_NE(row.mModel(), nullptr);
        EXPECT_EQ(row.mModel()->name(), "S1_" + std::to_string(level) + "(Clone)");
        EXPECT_EQ(row.mPriceTxt->text, "+" + Util::ShortStr(HeroInfo::GetUnitPrice(level, 1)));
        EXPECT_TRUE(Shown(row.mBtnAd));
      } else {
        EXPECT_TRUE(Shown(row.mLock));
        EXPECT_FALSE(Shown(row.mUnlock));
        EXPECT_EQ(row.mModel(), nullptr);
        EXPECT_EQ(row.mPriceTxt->text, "?");
        EXPECT_FALSE(Shown(row.mBtnAd));
      }
    }
    Tap(gallery.mCloseBtn);
    Frames(30);
  }
}

TEST_F(GalleryTest, ModelsAreTakenAtOpeningAndReturnedAtClosing) {
  AddRunners({8});
  BallsInfoWindow& gallery = OpenGallery();
  const engine::GameObject* container = gallery.mItem->parent();
  ASSERT_EQ(container->children().size(), 8U) << "the template and seven copies";
  // Kept as raw pointers: pooled models are not destroyed, so they can be checked after closing
  // and recognised when they return.
  std::vector<engine::GameObject*> models;
  for (int level = 1; level <= 8; ++level) {
    engine::GameObject* model = Row(level).mModel();
    ASSERT_NE(model, nullptr) << level;
    EXPECT_EQ(model->transform().parent(), &Row(level).mUnlock->transform());
    EXPECT_EQ(model->layer(), 5);
    EXPECT_FLOAT_EQ(model->transform().localScale().x, gallery.mModelScaleMul);
    models.push_back(model);
  }
  EXPECT_LT(Row(2).gameObject()->transform().localPosition().y, Row(1).gameObject()->transform().localPosition().y)
      << "the copies go down the column";

  Tap(gallery.mCloseBtn);
  Frames(30);
  EXPECT_FALSE(gallery.hasOpen);
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Row(level).mModel(), nullptr);
    EXPECT_FALSE(models[level - 1]->activeSelf());
    EXPECT_EQ(models[level - 1]->transform().parent(), ObjectPool::Instance().PoolTrans());
    // One idle model per name means each row gave back its model once. That also makes the next
    // opening predictable: with a single idle object under the name, the row must get that very
    // one.
    EXPECT_EQ(ObjectPool::Instance().IdleCount("S1_" + std::to_string(level) + "(Clone)"), 1U);
  }

  OpenGallery();
  EXPECT_EQ(container->children().size(), 8U) << "rows are made once";
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Row(level).mModel(), models[level - 1]) << "the same model back from the pool";
    EXPECT_EQ(ObjectPool::Instance().IdleCount("S1_" + std::to_string(level) + "(Clone)"), 0U);
  }
}

TEST_F(GalleryTest, ClaimingAFreeRunnerHidesItsButtonForGoodInThisWorld) {
  AddRunners({2});
  BallsInfoWindow& gallery = OpenGallery();
  BallsInfoView& row = Row(2);
  ASSERT_TRUE(Shown(row.mBtnAd));
  Tap(row.mBtnAd);
  ASSERT_EQ(Ads().rewards.size(), 1U);
  EXPECT_TRUE(Shown(row.mBtnAd)) << "nothing changes before the reward";
  Grant();
  EXPECT_EQ(World().GetHeroNumByLevel(2), 2);
  EXPECT_EQ(row.mCountTxt->text, "2");
  EXPECT_FALSE(Shown(row.mBtnAd));
  EXPECT_TRUE(World().HeroLevel2RewardKey(2).Val());
  EXPECT_TRUE(Shown(Row(1).mBtnAd)) << "other levels keep theirs";

  Tap(gallery.mCloseBtn);
  Frames(30);
  OpenGallery();
  EXPECT_FALSE(Shown(Row(2).mBtnAd));
  EXPECT_EQ(Row(2).mCountTxt->text, "2");

  Tap(gallery.mCloseBtn);
  Frames(30);
  // World 2 is set up before the switch; after it World() means world 2, because the helper looks
  // up the current world on each call.
  FactoryDataMgr::Instance()->FactoryOfID(2)->Init();
  FactoryDataMgr::Instance()->NextFactor(true);
  // Without a level-2 runner here the row could be locked, which hides its button whether or not
  // the claim was used.
  World().SummonHero(2);
  OpenGallery();
  EXPECT_TRUE(Shown(Row(2).mBtnAd)) << "each world has its own claim";
}

TEST_F(GalleryTest, AFreeRunnerIsPaidOnceAndOnlyWhenTheWorldHasRoom) {
  OpenGallery();
  BallsInfoView& row = Row(1);
  // Two adverts started before the first reward came.
  Tap(row.mBtnAd);
  Tap(row.mBtnAd);
  ASSERT_EQ(Ads().rewards.size(), 2U);
  // Granted requests keep their place in the list, so the second one is still index 1. The world
  // began with one level-1 runner: the first grant makes two, and the second must add none.
  Grant(0);
  Grant(1);
  EXPECT_EQ(World().GetHeroNumByLevel(1), 2) << "one free runner";

  Tap(BallsInfoWindow::Instance()->mCloseBtn);
  Frames(30);
  while (!World().mIsMaxHeroNum()) World().SummonHero(3);
  OpenGallery();
  Tap(Row(3).mBtnAd);
  // The two requests from the start of the test are still counted, so 2 means that this tap asked
  // for no advert and only showed a tip.
  EXPECT_EQ(Ads().rewards.size(), 2U) << "a full world shows no advert";
  EXPECT_EQ(Tips().size(), 1U);
  EXPECT_TRUE(Shown(Row(3).mBtnAd)) << "still to be claimed once there is room";
  EXPECT_FALSE(World().HeroLevel2RewardKey(3).Val());
}

TEST_F(GalleryTest, TheLookButtonNeedsThreeRunnersAndTwoLooks) {
  struct Case {
    std::vector<int> added;
    int level;
    bool shown;
  };
  const Case cases[] = {
      {{2, 2}, 2, false},   {{2, 2, 2}, 2, true}, {{1, 1}, 1, true},  // with the world's first runner, three of level 1
      {{7, 7, 7}, 7, true},                                           // worlds 2 and 3 share a model: still two looks
      {{}, 5, false},                                                 // locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.added));
    while (World().mHeros.size() > 1) World().DeleteHero(World().mHeros.back().get());
    AddRunners(c.added);
    BallsInfoWindow& gallery = OpenGallery();
    EXPECT_EQ(Shown(Row(c.level).mBtnLook), c.shown);
    Tap(gallery.mCloseBtn);
    Frames(30);
  }
  // The list holds each model once, under the first world that has it. At level 7 world 3 repeats
  // world 2's model and drops out; at level 2 all three differ.
  EXPECT_EQ(HeroLookChoice::CandidateWorlds(7, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(HeroLookChoice::CandidateWorlds(2, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(GalleryTest, AChosenLookIsKeptAndShownInTheGallery) {
  AddRunners({2, 2, 2});
  OpenGallery();
  Tap(Row(2).mBtnLook);
  Frames(30);
  HeroSelectWindow* choice = HeroSelectWindow::Instance();
  ASSERT_TRUE(choice->hasOpen);
  EXPECT_EQ(choice->mHeroLV, 2);
  const std::vector<std::string> shown = {"S1_2(Clone)", "S2_2(Clone)", "S3_2(Clone)"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ASSERT_NE(choice->mModelShowViews[i]->mModel(), nullptr);
    EXPECT_EQ(choice->mModelShowViews[i]->mModel()->name(), shown[i]);
  }

  // The re-draw: an advert, then the spin lands away from the first slot.
  Tap(choice->mHeroSelectArtWin->bntAD);
  Grant(0);
  ASSERT_TRUE(choice->mStartRandom);
  // 200 frames are about 3.3 s, well past the two seconds of the spin.
  Frames(200);
  ASSERT_FALSE(choice->mStartRandom);
  const int picked = choice->mSelecteIndex;
  ASSERT_NE(picked, 0);
  Tap(choice->mHeroSelectArtWin->btnOK);
  Frames(30);
  EXPECT_FALSE(choice->hasOpen);
  EXPECT_TRUE(BallsInfoWindow::Instance()->hasOpen);
  // The stored look is a world number, one more than the slot: slot 1 is stored as 2 and shows
  // S2_2.
  EXPECT_EQ(HeroLookChoice::Instance().LookKey(1, 2).Val(), picked + 1);
  ASSERT_NE(Row(2).mModel(), nullptr);
  EXPECT_EQ(Row(2).mModel()->name(), shown[static_cast<std::size_t>(picked)]) << "the row shows the chosen look";
  EXPECT_EQ(Row(1).mModel()->name(), "S1_1(Clone)");

  // OK without a re-draw takes the first slot: the world's own look again.
  Tap(Row(2).mBtnLook);
  Frames(30);
  Tap(choice->mHeroSelectArtWin->btnOK);
  Frames(30);
  EXPECT_EQ(HeroLookChoice::Instance().LookKey(1, 2).Val(), HeroLookChoice::kOwnLook);
  EXPECT_EQ(Row(2).mModel()->name(), "S1_2(Clone)");
  // The key text carries the world and the level, here 1 and 2, so each pair has an entry of its
  // own.
  EXPECT_EQ(Store().GetInt("Fac_1_HeroLook_2", 0), HeroLookChoice::kOwnLook);
}

TEST_F(GalleryTest, AChoiceForAnotherLevelOrFromElsewhereChangesNothing) {
  AddRunners({2, 2, 2});
  OpenGallery();
  EventManager::Broadcast(UIEventHeroSelected(2, 1));
  EXPECT_EQ(HeroLookChoice::Instance().LookKey(1, 2).Val(), HeroLookChoice::kOwnLook) << "nothing was offered";
  Tap(Row(2).mBtnLook);
  Frames(30);
  // Level 2 is on offer now, so slot 1 would be valid; the level alone must turn this event away.
  EventManager::Broadcast(UIEventHeroSelected(3, 1));
  EXPECT_EQ(HeroLookChoice::Instance().LookKey(1, 2).Val(), HeroLookChoice::kOwnLook);
  // The level fits this time, but only slots 0 to 2 are filled.
  EventManager::Broadcast(UIEventHeroSelected(2, 7));
  EXPECT_EQ(HeroLookChoice::Instance().LookKey(1, 2).Val(), HeroLookChoice::kOwnLook) << "no such slot";
}

}  // namespace
}  // namespace pinloop::test
