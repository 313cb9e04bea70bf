/*
 * Tests the window where a look is picked from up to three candidates for one level. Opening
 * preselects slot 0; a re-draw, started by a rewarded advert or by calling OnReselect, lets a
 * highlight hop between the slots with growing pauses and then settles on a different slot. OK is
 * disabled during the spin; pressing it broadcasts the level and slot, returns the models to the
 * pool and closes the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GalleryTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"
#include "ui/ModelShowView.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"

namespace pinloop::test {
namespace {

class HeroSelectTest : public GalleryTest {
 protected:
  HeroSelectWindow& Open(const std::vector<std::string>& prefabs = {"ShowHero/S1_4", "ShowHero/S2_4",
                                                                    "ShowHero/S3_4"}) {
    HeroSelectWindow* window = HeroSelectWindow::Instance();
    EXPECT_NE(window, nullptr);
    window->OpenWindow(4, prefabs);
    Frames(30);
    return *window;
  }
  // Gives -1 when no slot is final, which is the normal state during a spin.
  static int FinalSelected(const HeroSelectWindow& window) {
    int found = -1;
    for (std::size_t i = 0; i < window.mModelShowViews.size(); ++i) {
      if (window.mModelShowViews[i]->mIsFinalSelected()) {
        EXPECT_EQ(found, -1) << "one final pick at most";
        found = static_cast<int>(i);
      }
    }
    return found;
  }
};

TEST_F(HeroSelectTest, OpeningShowsTheCandidatesWithTheDefaultPickTurning) {
  HeroSelectWindow& window = Open();
  ASSERT_EQ(window.mModelShowViews.size(), 3U);
  EXPECT_EQ(window.mSelecteIndex, 0);
  EXPECT_EQ(FinalSelected(window), 0);
  EXPECT_TRUE(window.mModelShowViews[0]->mIsSelected());
  EXPECT_FALSE(window.mModelShowViews[1]->mIsSelected());
  EXPECT_TRUE(window.mHeroSelectArtWin->btnOK->IsInteractable());
  EXPECT_TRUE(Logs().Contains("HeroSelectWindow:1=>ShowHero/S2_4"));
}

TEST_F(HeroSelectTest, TheSpinLastsTwoSecondsWithStepsThatSlowDown) {
  // A short step, because each hop is seen at the end of its frame: its time can be off by up to
  // one step, and the tolerances below allow for just that.
  constexpr double kDt = 0.005;
  HeroSelectWindow& window = Open();
  const QvArt::HeroSelectArtWin& art = *window.mHeroSelectArtWin;
  window.OnReselect();
  EXPECT_FALSE(art.btnOK->IsInteractable());
  EXPECT_EQ(FinalSelected(window), -1);
  const double start = engine::Time::time();
  std::vector<double> hops;
  // Hops are noticed through the log, where each one adds a randomIndex line, so the test depends
  // on that text.
  int seen = Logs().Count("randomIndex:");
  // The five seconds only guard against a spin that never ends.
  while (window.mStartRandom && engine::Time::time() - start < 5) {
    Frames(1, kDt);
    const int now = Logs().Count("randomIndex:");
    if (now != seen) hops.push_back(engine::Time::time() - start);
    seen = now;
    if (window.mStartRandom) {
      EXPECT_EQ(FinalSelected(window), -1) << "nothing turns while the highlight hops";
      EXPECT_FALSE(art.btnOK->IsInteractable());
    }
  }
  const double end = engine::Time::time() - start;
  ASSERT_FALSE(window.mStartRandom);
  ASSERT_FALSE(hops.empty());
  // The pause before a hop grows with the time since the start: the base interval plus mAccel
  // times t.
  const auto interval = [&](double t) { return art.mBaseRandomInterval + art.mAccel * t; };
  EXPECT_NEAR(hops.front(), interval(hops.front()), kDt + 1e-6) << "the first step comes after about 0.04 s";
  for (std::size_t k = 1; k < hops.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(hops[k] - hops[k - 1], interval(hops[k]), kDt + 1e-6);
  }
  EXPECT_GT(hops.back() - hops[hops.size() - 2], 2 * (hops[1] - hops[0])) << "the steps slow down";
  EXPECT_GE(end, art.RANDOM_TIME);
  // The spin may overrun RANDOM_TIME, but by no more than the pause at that moment plus one frame.
  EXPECT_LE(end - art.RANDOM_TIME, interval(end) + kDt);
  EXPECT_EQ(FinalSelected(window), window.mSelecteIndex);
  EXPECT_TRUE(window.mModelShowViews[static_cast<std::size_t>(window.mSelecteIndex)]->mIsSelected());
  EXPECT_TRUE(art.btnOK->IsInteractable());
}

TEST_F(HeroSelectTest, TheFinalPickNeverRepeatsThePreviousOne) {
  struct Case {
    std::vector<std::string> prefabs;
    int range;
  };
  const Case cases[] = {
      {{"ShowHero/S1_4", "ShowHero/S2_4", "ShowHero/S3_4"}, 3},
      // Fewer candidates than slots: an empty slot is never picked.
      {{"ShowHero/S1_4", "ShowHero/S2_4"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    HeroSelectWindow& window = Open(c.prefabs);
    EXPECT_EQ(window.DrawRange(), c.range);
    for (int seed = 1; seed <= 40; ++seed) {
      engine::Random::InitState(seed);
      // Walks through all slots as the starting one: with three candidates, seeds 1, 2, 3 start
      // from 1, 2, 0. With two, the pick has to be the other slot.
      const int previous = seed % c.range;
      window.mSelecteIndex = previous;
      window.OnReselect();
      Frames(160);
      ASSERT_FALSE(window.mStartRandom);
      EXPECT_NE(window.mSelecteIndex, previous) << "seed " << seed;
      EXPECT_GE(window.mSelecteIndex, 0);
      EXPECT_LT(window.mSelecteIndex, c.range);
    }
    Tap(window.mHeroSelectArtWin->btnOK);
    Frames(30);
  }
}

TEST_F(HeroSelectTest, OKReportsTheChoiceReturnsTheModelsAndCloses) {
  HeroSelectWindow& window = Open();
  std::vector<engine::GameObject*> models;
  // Collected before OK, because the views give up their models at closing.
  for (const auto& view : window.mModelShowViews) models.push_back(view->mModel());
  // Set directly, which spares the test a spin and an advert.
  window.mSelecteIndex = 2;
  Seen<UIEventHeroSelected> selected;
  Tap(window.mHeroSelectArtWin->btnOK);
  Frames(30);
  ASSERT_EQ(selected.records.size(), 1U);
  EXPECT_EQ(selected.records[0].mLevel, 4);
  EXPECT_EQ(selected.records[0].mIndex, 2);
  EXPECT_FALSE(window.hasOpen);
  for (engine::GameObject* model : models) {
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(model->transform().parent(), ObjectPool::Instance().PoolTrans());
  }
}

TEST_F(HeroSelectTest, AReDrawRewardedAfterClosingDoesNotSpin) {
  HeroSelectWindow& window = Open();
  Tap(window.mHeroSelectArtWin->bntAD);
  ASSERT_EQ(Ads().rewards.size(), 1U);
  EXPECT_EQ(Ads().rewards[0].placement, "CommonAD_HeroSelect");
  Tap(window.mHeroSelectArtWin->btnOK);
  Frames(30);
  // The reward comes for a window that is already closed; it must neither start a spin now nor
  // leave one waiting for the next opening.
  Grant(0);
  EXPECT_FALSE(window.mStartRandom);
  Open();
  EXPECT_TRUE(window.mHeroSelectArtWin->btnOK->IsInteractable());
  EXPECT_EQ(FinalSelected(window), 0);
}

}  // namespace
}  // namespace pinloop::test
