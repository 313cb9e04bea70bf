// Runner views: places on the track, the pass of a neighbour, birth growth,
// a level change, and the tap speed-up.

#include <any>
#include <functional>

#include "SceneFixture.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/scene3d/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Send.h"
#include "game/scene/CheckPoint.h"
#include "game/scene/UserDrag.h"

namespace pinloop::test {
namespace {

// Level 1 tracks with four places; level 3 to play pin passes at once.
constexpr std::string_view kFourPlacesLayout =
    "tracks\nLayoutID\tFactoryID\tLevel\tPrefabName\tHeroMaxNum\tPinMaxNum\tSplineLength\n"
    "11\t1\t1\tL1_1\t4\t2\t9.6\n12\t1\t2\tL1_2\t4\t3\t11.04\n13\t1\t3\tL1_3\t4\t4\t12.7\n";

// Replaces the layout table with the four-place one after the base setup, then registers the
// models again for the new rows.
class RunnerViewTest : public SceneTest {
 protected:
  void Boot() override {
    SceneTest::Boot();
    LoadTables(kFactoryTable, kHeroTable, kFourPlacesLayout);
    RegisterSceneModels();
  }
  // Returns a copy, so a list taken earlier keeps its state while the view goes on changing
  // places.
  static std::vector<std::pair<float, bool>> Places(const Factory& view) { return view.mHeroesSplinePosDic; }
};

// Four places on a closed track lie a quarter apart, at 0, 0.25, 0.5 and 0.75. Three runners leave
// one free, and the fourth has no other choice.
TEST_F(RunnerViewTest, FourPlacesAndTheFourthSummonTakesTheFreeOne) {
  FactoryInfo& world = World(1);
  AddRunners(world, {1, 1, 1});
  Factory* view = ShowWorld(world);
  const auto places = Places(*view);
  ASSERT_EQ(places.size(), 4U);
  EXPECT_FLOAT_EQ(places[0].first, 0);
  EXPECT_FLOAT_EQ(places[1].first, 0.25F);
  EXPECT_FLOAT_EQ(places[2].first, 0.5F);
  EXPECT_FLOAT_EQ(places[3].first, 0.75F);
  // Places run from 0 upwards, so -1 means that no free one was found.
  float free = -1;
  for (const auto& [key, taken] : places) {
    if (!taken) free = key;
  }
  ASSERT_GE(free, 0);
  // SummonHero adds the runner to the data only; its view is made by the next call, which finds it
  // by id.
  HeroInfo* fourth = world.SummonHero(1);
  view->AddHeroView(fourth->mHeroID);
  Hero* hero = view->HeroView(fourth->mHeroID);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(static_cast<float>(hero->mCurSplinePos()), free);
  for (const auto& [key, taken] : Places(*view)) EXPECT_TRUE(taken);
  // Each view stands at its own place on the spline.
  for (Hero* h : Views(*view)) {
    EXPECT_LT(engine::Distance(h->transform().position(),
                               view->CurLayout()->mMoveSpline.Get()->EvaluatePosition(h->mCurSplinePos())),
              1e-3F);
  }
}

TEST_F(RunnerViewTest, PlaceBeforeTheFirstIsTheLastAndAnUnknownPlaceIsRefused) {
  FactoryInfo& world = World(1);
  Factory* view = ShowWorld(world);
  view->mHeroesSplinePosDic[3].second = true;
  EXPECT_TRUE(view->IsSideActived(0));
  EXPECT_FALSE(view->IsSideActived(0.5F));
  view->mHeroesSplinePosDic[1].second = true;
  EXPECT_TRUE(view->IsSideActived(0.5F));
  // 0.3 is not a key. The call logs and does not fall back to the nearest place, so 0.25 stays
  // taken.
  view->ReleaseSplinePos(0.3F);
  EXPECT_EQ(Logs().Count("ReleaseSplinePos方法查询key失败"), 1);
  EXPECT_TRUE(view->mHeroesSplinePosDic[1].second);
}

// Without a neighbour the animation plays at 1, with one at 1.2, and the tap doubles either: 1.2 *
// 2 = 2.4.
struct NeighbourCase {
  bool neighbour;
  bool touch;
  float speed;  // expected animation speed at level 3
};

class NeighbourPassTest : public RunnerViewTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourPassTest, PinAnimationSpeedFollowsTheTakenPlaceBefore) {
  const NeighbourCase c = GetParam();
  FactoryInfo& world = World(1);
  world.mKeyLayoutLevel->Val(3);
  world.ResetLayout();
  world.mIsTouchAcc = c.touch;
  AddRunners(world, {1});
  Factory* view = ShowWorld(world);
  Hero* hero = Views(*view).front();
  // Move the runner to 0.25 and set the place before it as wanted.
  view->ReleaseSplinePos(static_cast<float>(hero->mCurSplinePos()));
  // All flags are cleared first, so that a place given to the runner by chance cannot pass for a
  // neighbour. Then 0.25 is marked for the runner itself.
  for (auto& place : view->mHeroesSplinePosDic) place.second = false;
  view->mHeroesSplinePosDic[1].second = true;
  // Only the flag is set and no second view exists: the speed depends on the place being taken,
  // not on a runner standing there.
  view->mHeroesSplinePosDic[0].second = c.neighbour;
  hero->mSplineController.Get()->SetPercent(0.25);
  const double before = Coins().mCoin();
  CheckPoint* pin = view->CurLayout()->PinAt(0);
  // The lap takes 4 s at level 3 without the speed-up.
  for (int i = 0; i < 300 && !pin->mAnim.Get()->isPlaying(); ++i) Frames(1);
  // Separates a pin that was never reached within 300 frames (5 s, more than one lap) from one
  // that played at a wrong speed.
  ASSERT_TRUE(pin->mAnim.Get()->isPlaying());
  EXPECT_FLOAT_EQ(pin->mAnim.Get()->speed(), c.speed);
  // The loop stops in the frame where the animation starts, so exactly one pass of the level 1
  // runner has been paid.
  EXPECT_EQ(Coins().mCoin() - before, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NeighbourPassTest,
                         ::testing::Values(NeighbourCase{false, false, 1}, NeighbourCase{true, false, 1.2F},
                                           NeighbourCase{true, true, 2.4F}, NeighbourCase{false, true, 2}));

TEST_F(RunnerViewTest, SummonedRunnerGrowsInOverHalfASecondOthersStandAtFullSize) {
  FactoryInfo& world = World(1);
  world.mKeyLayoutLevel->Val(3);
  world.ResetLayout();
  AddRunners(world, {1});
  Factory* view = ShowWorld(world);
  Hero* standing = Views(*view).front();
  // Runners present when the view is made skip the growth. 1.5 is the full size at level 3.
  EXPECT_FLOAT_EQ(standing->mModel.Get()->transform().localScale().z, 1.5F);
  HeroInfo* added = world.SummonHero(1);
  view->AddHeroView(added->mHeroID);
  Hero* born = view->HeroView(added->mHeroID);
  // The growth takes its first step at once.
  EXPECT_LT(born->mModel.Get()->transform().localScale().z, 0.1F);
  Frames(15);
  // 15 frames are 0.25 s, half of the growth: 1.5 / 2 = 0.75. One frame adds 0.05, so the
  // tolerance allows for about one frame.
  EXPECT_NEAR(born->mModel.Get()->transform().localScale().z, 0.75F, 0.06F);
  // 31 frames in all, one more than the half second, so the growth has ended.
  Frames(16);
  EXPECT_FLOAT_EQ(born->mModel.Get()->transform().localScale().z, 1.5F);
  EXPECT_TRUE(added->mIsCanMerge);
}

TEST_F(RunnerViewTest, LevelChangeRebuildsTheViewAtAFreePlaceAndFreesTheOld) {
  Factory* view = BootViews();
  FactoryInfo& world = Current();
  HeroInfo* info = world.mHeros.front().get();
  Hero* old = view->HeroView(info->mHeroID);
  // The pool may hand the same object out again, and then the pointer alone cannot show a rebuild.
  // The serial tells one use of the object from the next.
  const std::uint64_t oldSerial = old->UseSerial();
  // The level changes in the data first; the event then makes the view read it anew.
  info->mLevel(2);
  EventManager::Broadcast(LGEventReloadHero(world.RefFactoryID(), info->mHeroID, true));
  Hero* rebuilt = view->HeroView(info->mHeroID);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt != old || rebuilt->UseSerial() != oldSerial);
  int taken = 0;
  for (const auto& [key, isTaken] : view->mHeroesSplinePosDic) {
    if (isTaken) {
      ++taken;
      EXPECT_EQ(key, static_cast<float>(rebuilt->mCurSplinePos()));
    }
  }
  // One taken place means that the old one was released and only the place of the rebuilt view is
  // held.
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Logs().Count(engine::Format("OnReloadRunner mHeroID {0} ", info->mHeroID)), 1);
}

TEST_F(RunnerViewTest, EarnTextsAreHandedTheAmountAndClearedWithTheView) {
  // A bare object is enough as the model, since the test reads only its position and scale.
  engine::Prefabs::Register("Particle/CoinFlyTxt",
                            [](engine::GameObject* parent) { return engine::CreateGameObject("CoinFlyTxt", parent); });
  std::vector<double> gains;
  std::vector<SceneHooks::EarnTextEnd> ends;
  std::vector<engine::GameObject*> texts;
  int cleared = 0;
  SceneHooks& hooks = SceneHooks::Current();
  // The hooks hold references to locals of this test. The end callbacks are kept so that the test
  // can decide when each text ends.
  hooks.setEarnText = [&](engine::GameObject& text, double gain, bool is3D, SceneHooks::EarnTextEnd onEnd) {
    EXPECT_FALSE(is3D);
    gains.push_back(gain);
    ends.push_back(std::move(onEnd));
    texts.push_back(&text);
  };
  hooks.clearEarnText = [&](engine::GameObject& text) {
    ++cleared;
    // Destroying the text here makes its handle empty, which the last call of the test relies on.
    engine::Destroy(&text);
  };
  FactoryInfo& world = World(1);
  AddRunners(world, {2});
  Factory* view = ShowWorld(world);
  const int id = world.mHeros.front()->mHeroID;
  view->ShowEarn(id, 4, {1, 0, 2}, {});
  view->ShowEarn(id, 4, {1, 0, 2}, {});
  view->ShowEarn(12345, 4, {1, 0, 2}, {});  // no view for that runner
  ASSERT_EQ(gains, (std::vector<double>{4, 4}));
  ASSERT_EQ(view->earnProxyList.size(), 2U);
  const engine::GameObject* text = view->earnProxyList.front().Get();
  // The text appears about 0.8 above the earning point; the distance leaves room for a small
  // offset.
  EXPECT_LT(engine::Distance(text->transform().position(), engine::Vector3{1, 0.8F, 2}), 0.21F);
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0.1F);
  // Ending the first text removes it from the list, so ClearData below has only the second one to
  // clear.
  ends.front()(texts.front());
  EXPECT_EQ(view->earnProxyList.size(), 1U);
  view->ClearData();
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(view->earnProxyList.empty());
  // A text ending after its view was cleared and reused changes nothing.
  ends.back()(engine::IsAlive(texts.back()) ? texts.back() : nullptr);
}

// The tap speed-up as the player sees it: the messages it sends.
class TapTest : public RunnerViewTest {
 protected:
  void Boot() override {
    RunnerViewTest::Boot();
    // Created after the base setup, with the recorder registered before any tap, so mSent holds
    // the messages from the first one on.
    mDrag = engine::CreateGameObject("Drag")->AddComponent<UserDrag>();
    Send::RegisterMsg(SendType::ClickSpeedUp,
                      [this](const MsgArgs& args) { mSent.push_back(std::any_cast<bool>(args[0])); });
  }
  // Presses and releases without a frame between; the drag component reacts in the next frame.
  static void Tap(engine::Vector2 at) {
    engine::Input::PointerDown(at);
    engine::Input::PointerUp(at);
  }
  UserDrag* mDrag = nullptr;
  std::vector<bool> mSent;
};

// Taps 0.4 s apart fall within the half second that each one lasts, so five of them send a single
// true. The false follows only when no further tap comes.
TEST_F(TapTest, TapsEvery04SecondsKeepItOnAndItEndsHalfASecondAfterTheLast) {
  FactoryInfo& world = World(1);
  Factory* view = ShowWorld(world);
  (void)view;
  for (int tap = 0; tap < 5; ++tap) {
    Tap({100, 100});
    Frames(24);  // 0.4 s, the tap's own frame included
  }
  EXPECT_EQ(mSent, (std::vector<bool>{true}));
  EXPECT_TRUE(world.mIsTouchAcc);
  EXPECT_FLOAT_EQ(world.mSpeedMul(), 2);
  // Frames after the last tap's own frame until the speed-up ends.
  int after = 23;
  // Counting starts at 23 because the last 24 frames included the tap's own. The limit of 100 ends
  // the loop if the message never comes.
  while (mSent.size() < 2 && after < 100) {
    Frames(1);
    ++after;
  }
  EXPECT_EQ(mSent, (std::vector<bool>{true, false}));
  EXPECT_GE(after, 30);
  // Half a second is 30 frames; one more is accepted because the summed frame times may fall just
  // short of 0.5.
  EXPECT_LE(after, 31);
  EXPECT_FALSE(world.mIsTouchAcc);
}

TEST_F(TapTest, TapOnTheInterfaceDoesNotSpeedUp) {
  FactoryInfo& world = World(1);
  ShowWorld(world);
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  canvas->AddComponent<engine::ui::CanvasScaler>();
  // The image gives the pointer something to hit: 300 by 300, around the screen centre where the
  // first tap lands.
  engine::GameObject* button = engine::ui::CreateUIObject("Button", canvas);
  engine::ui::RectOf(*button).SetSizeDelta({300, 300});
  button->AddComponent<engine::ui::Image>();
  const engine::Vector2 centre{static_cast<float>(engine::Input::screenWidth()) / 2,
                               static_cast<float>(engine::Input::screenHeight()) / 2};
  Tap(centre);
  Frames(2);
  EXPECT_TRUE(mSent.empty());
  EXPECT_FALSE(world.mIsTouchAcc);
  EXPECT_EQ(Logs().Count("Clicked on the UI"), 1);
  // Near the corner and clear of the button. This shows that the first tap was refused for its
  // position and that taps still work afterwards.
  Tap({5, 5});
  Frames(1);
  EXPECT_EQ(mSent, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace pinloop::test
