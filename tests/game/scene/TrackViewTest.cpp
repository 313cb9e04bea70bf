// The world view, its track and pins: skins in order, rebuilds on a layout
// upgrade, the new-world window, the pin's pass animation.

#include "SceneFixture.h"
#include "engine/scene3d/Animation.h"
#include "game/scene/CheckPoint.h"

namespace pinloop::test {
namespace {

// One world whose level 1 track holds ten pins.
constexpr std::string_view kManyPinsLayout =
    "tracks\nLayoutID\tFactoryID\tLevel\tPrefabName\tHeroMaxNum\tPinMaxNum\tSplineLength\n"
    "11\t1\t1\tL1_1\t6\t10\t9.6\n12\t1\t2\tL1_2\t9\t3\t11.5\n";

using TrackViewTest = SceneTest;

// The layout row gives PinMaxNum 10, and the track holds 11 pins, one more than that maximum. All
// of them exist from the start, and the inactive ones are the pins not bought yet.
TEST_F(TrackViewTest, PinsShowTheSkinsInTurnAndAnAddedPinTheNext) {
  LoadTables(kFactoryTable, kHeroTable, kManyPinsLayout);
  RegisterSceneModels();
  FactoryInfo& world = World(1);
  world.mKeyLayoutPinNum->Val(8);
  Factory* view = ShowWorld(world);
  Layout* track = view->CurLayout();
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->PinCount(), 11);
  std::vector<int> skins;
  for (int i = 0; i < track->PinCount(); ++i) {
    CheckPoint* pin = track->PinAt(i);
    skins.push_back(pin->gameObject()->activeSelf() ? pin->ShownSkin() : -1);
  }
  // With the pin number at 8, nine pins are active, indices 0 to 8. The skin is the index modulo
  // 7, so pin 7 wraps to skin 0 and pin 8 shows skin 1. Inactive pins are recorded as -1.
  EXPECT_EQ(skins, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0, 1, -1, -1}));

  // The data changes first and the view is then told to follow. Index 9 becomes active with skin 9
  // % 7 = 2, and index 10 must stay off.
  world.OnSuccessAddPin();
  view->AddPinView();
  EXPECT_TRUE(track->PinAt(9)->gameObject()->activeSelf());
  EXPECT_EQ(track->PinAt(9)->ShownSkin(), 2);
  EXPECT_FALSE(track->PinAt(10)->gameObject()->activeSelf());
}

TEST_F(TrackViewTest, LayoutUpgradeRebuildsTrackPinsAndRunnersAndMovesTheCameraBack) {
  Factory* view = BootViews();
  ASSERT_NE(view, nullptr);
  FactoryInfo& world = Current();
  AddRunners(world, {1, 1});
  view->CreateHeroView();
  Layout* oldTrack = view->CurLayout();
  const std::vector<Hero*> oldViews = Views(*view);
  ASSERT_EQ(oldViews.size(), 3U);
  // Emptied here so that the check on the last scale can only be met by a scale sent during the
  // upgrade, not by one left from booting.
  mCameraScales.clear();
  const int returnedBefore = mPool.Returned();

  // The rebuild happens inside this call: the view already has its new track when it returns, with
  // no frame in between.
  world.OnSuccessUpLayout();
  Layout* newTrack = view->CurLayout();
  ASSERT_NE(newTrack, nullptr);
  EXPECT_NE(newTrack, oldTrack);
  EXPECT_EQ(newTrack->mRefLayout->Level, 2);
  EXPECT_EQ(ViewIds(*view), DataIds(world));
  // A runner view still tied to the old track would move on an object that goes inactive when the
  // frame ends.
  for (Hero* hero : Views(*view)) EXPECT_EQ(hero->mLayout.Get(), newTrack);
  ASSERT_FALSE(mCameraScales.empty());
  EXPECT_FLOAT_EQ(mCameraScales.back(), 1.28F);
  // The replaced tracks stay out until the end of the frame, then go back.
  EXPECT_TRUE(oldTrack->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(oldTrack->gameObject()->activeInHierarchy());
  EXPECT_TRUE(newTrack->gameObject()->activeInHierarchy());
  EXPECT_GT(mPool.Returned(), returnedBefore);
  // One upgrade logs the reload twice, so listeners must cope with two rebuilds in the same frame.
  EXPECT_EQ(Logs().Count("工厂OnReloadLayout"), 2);
}

TEST_F(TrackViewTest, UnlockingTheShownWorldClosesItsWindowAndKeepsTheView) {
  Factory* first = BootViews();
  ASSERT_NE(first, nullptr);
  SetCoins(400000);
  FactoryDataMgr::Instance()->NextFactor(true);
  Factory* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FacInfo()->RefFactoryID(), 2);
  ASSERT_FALSE(mWindowCalls.empty());
  // The window opens with 350000, which the 400000 coins set above cover. The -1 checked after the
  // unlock is the record of its closing.
  EXPECT_EQ(mWindowCalls.back(), 350000);
  // The pointer alone could mislead, since a pooled object may be returned and handed out again at
  // the same address. An equal serial shows that the view was kept all along.
  const std::uint64_t serial = view->UseSerial();

  ASSERT_TRUE(FactoryDataMgr::Instance()->UnlockCurWorld());
  EXPECT_EQ(mWindowCalls.back(), -1);
  EXPECT_EQ(View(), view);
  EXPECT_EQ(view->UseSerial(), serial);
  EXPECT_EQ(ViewIds(*view), DataIds(Current()));
}

TEST_F(TrackViewTest, ASecondReadyKeepsTheOneView) {
  Factory* view = BootViews();
  ASSERT_NE(view, nullptr);
  // The object count catches a second view built beside the first, which comparing View() alone
  // could miss.
  const std::size_t objects = engine::CurrentScene().Objects().size();
  // Changing to the status that is already current is ignored, so another status has to come in
  // between for Ready to be announced again.
  DataMgr::Instance()->ChangeStatus(GameSubStatus::Running);
  DataMgr::Instance()->ChangeStatus(GameSubStatus::Ready);
  EXPECT_EQ(View(), view);
  EXPECT_EQ(engine::CurrentScene().Objects().size(), objects);
}

TEST_F(TrackViewTest, EventsOfAWorldNotShownAreIgnored) {
  Factory* view = BootViews();
  FactoryInfo* other = FactoryDataMgr::Instance()->FactoryOfID(2);
  // World 2 is initialised so that it has a runner whose id is real. The first event could then
  // only be refused because of its world, not because the id is unknown.
  other->Init();
  const std::size_t before = view->mHeros.size();
  EventManager::Broadcast(LGEventAddHero(2, other->mHeros.front()->mHeroID));
  EventManager::Broadcast(LGEventReloadLayout(2));
  EXPECT_EQ(view->mHeros.size(), before);
  EXPECT_EQ(Logs().Count("工厂OnReloadLayout"), 0);
}

struct PassDelayCase {
  int layoutLevel;
  bool touch;
  double delay;  // seconds before the animation plays
};

class PinPassTest : public SceneTest, public ::testing::WithParamInterface<PassDelayCase> {};

TEST_P(PinPassTest, AnimationPlaysAfterTheLevelsDelay) {
  const PassDelayCase c = GetParam();
  FactoryInfo& world = World(1);
  // Level and touch flag are set before ShowWorld, so that the pin under test is built for them.
  world.mKeyLayoutLevel->Val(c.layoutLevel);
  world.ResetLayout();
  world.mIsTouchAcc = c.touch;
  Factory* view = ShowWorld(world);
  CheckPoint* pin = view->CurLayout()->PinAt(0);
  engine::Animation* anim = pin->mAnim.Get();
  ASSERT_NE(anim, nullptr);
  const double dt = 1.0 / 200.0;
  pin->PlayTrigger(2);
  int frames = 0;
  // The cap of 100 frames, half a second at this step, ends the loop if the animation never
  // starts; the delay check then fails instead of the test hanging.
  while (!anim->isPlaying() && frames < 100) {
    Frames(1, dt);
    ++frames;
  }
  // At 5 ms a frame, a delay of 0.1 s takes about 20 frames and 0.05 s about 10. The tolerance of
  // 1.5 frames absorbs the frame in which the wait ends and rounding in the summed time.
  EXPECT_NEAR(frames * dt, c.delay, 1.5 * dt);
  EXPECT_FLOAT_EQ(anim->speed(), 2 * pin->mAnimSpeed);
}

// At level 2 the touch boost halves the delay from 0.1 to 0.05 s. Level 3 waits for nothing, so
// its animation must play within one frame.
INSTANTIATE_TEST_SUITE_P(Levels, PinPassTest,
                         ::testing::Values(PassDelayCase{2, false, 0.1}, PassDelayCase{2, true, 0.05},
                                           PassDelayCase{1, false, 0.1}, PassDelayCase{3, false, 0.0}));

}  // namespace
}  // namespace pinloop::test
