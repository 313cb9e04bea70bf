/*
 * Tests keyframe animation from the bottom up: curves give a value for a time, clips apply their
 * curves to an object and its named children, and the Animation player moves clip time forward
 * with game time. The Animator tests add a state machine that switches between clips on triggers
 * and clip ends. Most expected values follow from linear clips and frames of 0.05 s, so a pose can
 * be worked out from the number of frames. The last test checks that a player finds its targets
 * again after the tree or the clip has changed under it.
 */
#include "engine/scene3d/Animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/scene3d/AnimationSeek.h"
#include "engine/scene3d/Animator.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// Twenty frames make a second, so Frames(5, kFrame) is 0.25 s.
constexpr double kFrame = 0.05;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rises 4 units over 1 s while the child "Arm" turns 90 degrees and grows.
ClipRef Rise(WrapMode mode = WrapMode::Once, std::string name = "Rise") {
  // An empty path animates the object itself, "Arm" its child. All parts are linear: at 0.25 s the
  // height is 1, the turn 22.5 degrees and the scale 1.5.
  auto clip = std::make_shared<AnimationClip>(std::move(name), 1.0F, mode);
  clip->Position({{0, {0, 0, 0}}, {1, {0, 4, 0}}});
  clip->Euler({{0, {0, 0, 0}}, {1, {0, 90, 0}}}, "Arm");
  clip->Scale({{0, {1, 1, 1}}, {0.5F, {2, 2, 2}}, {1, {1, 1, 1}}}, "Arm");
  return clip;
}

class AnimationTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    object = CreateGameObject("Pin");
    arm = CreateGameObject("Arm", object);
    animation = object->AddComponent<Animation>();
    // Off, so that showing the object starts nothing and each test decides when to play.
    animation->playAutomatically = false;
  }

  // The clip raises the object by 4 units a second, so the height also tells which moment of the
  // clip was applied last.
  float Height() const { return object->transform().localPosition().y; }

  GameObject* object = nullptr;
  GameObject* arm = nullptr;
  Animation* animation = nullptr;
};

TEST(AnimationCurveTest, HoldsTheEndKeysAndInterpolatesLinearlyBetweenKeys) {
  // Time 1 is halfway between the keys at 0.5 and 1.5, so x is 2. Time 1.75 is halfway between 1.5
  // and 2, so z is 2. Before the first key and after the last, the end value holds.
  AnimationCurve curve{"", AnimatedProperty::LocalPosition, {{0.5F, {1, 0, 0}}, {1.5F, {3, 0, 0}}, {2, {3, 0, 4}}}};
  const struct {
    float time;
    Vector3 expected;
  } cases[] = {
      {-1, {1, 0, 0}},  {0.5F, {1, 0, 0}}, {1, {2, 0, 0}},  {1.5F, {3, 0, 0}},
      {1.75F, {3, 0, 2}}, {2, {3, 0, 4}},  {9, {3, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    ExpectNear(curve.Evaluate(c.time), c.expected);
  }
  // A curve without keys gives zero and must not reach for a first key.
  EXPECT_EQ(AnimationCurve{}.Evaluate(1), Vector3::Zero());
}

TEST(AnimationCurveTest, TwoKeysAtOneTimeMakeAJumpThatShowsTheLaterKeyFromThatTimeOn) {
  // Up to time 1 the value runs towards 2; from exactly 1 it starts at 5, so 1.5 gives 6, halfway
  // to 7.
  AnimationCurve curve{
      "", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {1, {5, 0, 0}}, {2, {7, 0, 0}}}};
  const struct {
    float time;
    Vector3 expected;
  } cases[] = {{0.5F, {1, 0, 0}}, {1, {5, 0, 0}}, {1.5F, {6, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    ExpectNear(curve.Evaluate(c.time), c.expected);
  }
}

TEST(AnimationClipTest, KeysAddedOutOfOrderAreSorted) {
  AnimationClip clip("c", 1);
  // Unsorted keys would break the search for the pair around a time; halfway between 0 and 2 is 1.
  clip.Position({{1, {0, 2, 0}}, {0, {0, 0, 0}}});
  ExpectNear(clip.curves().front().Evaluate(0.5F), {0, 1, 0});
}

TEST(AnimationClipTest, WrapModesMapPlayerTimeIntoTheClip) {
  // In a loop, whole multiples of the length map to the end and not to the start: 1 and 2 both
  // give 1, only 0 gives 0. Ping-pong repeats after twice the length, so 1.25 runs backwards to
  // 0.75 and 2.25 is 0.25 on the way up again.
  const struct {
    WrapMode mode;
    float time;
    float expected;
  } cases[] = {
      {WrapMode::Once, -0.5F, 0},      {WrapMode::Once, 0.25F, 0.25F},    {WrapMode::Once, 3, 1},
      {WrapMode::Loop, 0, 0},          {WrapMode::Loop, 1.25F, 0.25F},    {WrapMode::Loop, 1, 1},
      {WrapMode::Loop, 2, 1},          {WrapMode::Loop, -0.25F, 0.75F},   {WrapMode::PingPong, 0.5F, 0.5F},
      {WrapMode::PingPong, 1.25F, 0.75F}, {WrapMode::PingPong, 2.25F, 0.25F}, {WrapMode::PingPong, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumName(c.mode) << " " << c.time);
    EXPECT_NEAR(AnimationClip::WrapTime(c.time, 1, c.mode), c.expected, 1e-5F);
  }
  // A clip of no length has nothing to wrap into; the answer is 0 in place of a division by zero.
  EXPECT_EQ(AnimationClip::WrapTime(0.5F, 0, WrapMode::Loop), 0);
}

TEST_F(AnimationTest, SamplesTheObjectAndItsNamedChildAtKeysAndBetween) {
  const ClipRef clip = Rise();
  const struct {
    float time;
    float height;
    float armYaw;
    float armScale;
  } cases[] = {{0, 0, 0, 1}, {0.25F, 1, 22.5F, 1.5F}, {0.5F, 2, 45, 2}, {1, 4, 90, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    clip->SampleAt(object->transform(), c.time);
    EXPECT_NEAR(Height(), c.height, 1e-4F);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, c.armYaw, 1e-2F);
    EXPECT_NEAR(arm->transform().localScale().x, c.armScale, 1e-4F);
  }
}

TEST_F(AnimationTest, CurvesOfAMissingChildAreLeftOut) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0F);
  clip->Position({{0, {0, 0, 0}}, {1, {0, 4, 0}}});
  // The curve without a target is passed over, and its 9s must not land on the object itself.
  clip->Position({{0, {9, 9, 9}}}, "NoSuchChild");
  clip->SampleAt(object->transform(), 0.5F);
  EXPECT_NEAR(Height(), 2, 1e-4F);
}

TEST_F(AnimationTest, PlaysByGameTimeAndAOnceClipStopsRewoundHoldingItsEndPose) {
  animation->AddClip(Rise());
  ASSERT_TRUE(animation->Play("Rise"));
  Frames(5, kFrame);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_NEAR(animation->time(), 0.25F, 1e-4F);
  EXPECT_NEAR(Height(), 1, 1e-4F);

  // In all 21 frames, 1.05 s, which is just past the end. The time goes back to 0 but the pose
  // stays at the end, so time() and the visible pose no longer agree.
  Frames(16, kFrame);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->time(), 0);
  EXPECT_NEAR(Height(), 4, 1e-4F);
}

TEST_F(AnimationTest, LoopAndPingPongClipsKeepPlaying) {
  animation->AddClip(Rise(WrapMode::Loop, "Loop"));
  animation->AddClip(Rise(WrapMode::PingPong, "Swing"));
  animation->Play("Loop");
  // 1.25 s wraps to 0.25 s in a loop, height 1. The ping-pong clip below is at 0.75 s on its way
  // back, height 3.
  Frames(25, kFrame);  // 1.25 s
  EXPECT_TRUE(animation->IsPlaying("Loop"));
  EXPECT_NEAR(Height(), 1, 1e-3F);

  // Starting another clip ends the first one, and the new clip counts from its own beginning.
  animation->Play("Swing");
  EXPECT_FALSE(animation->IsPlaying("Loop"));
  Frames(25, kFrame);
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  EXPECT_NEAR(Height(), 3, 1e-3F);
}

TEST_F(AnimationTest, SpeedScalesTheClipAndPlayOnAPlayingClipGoesOn) {
  animation->AddClip(Rise());
  animation->Play();
  animation->SetSpeed(2);
  // Two frames of 0.05 s at double speed advance the clip by 0.2 s.
  Frames(2, kFrame);
  EXPECT_NEAR(animation->time(), 0.2F, 1e-4F);
  // Playing the clip that already runs does not restart it, so the next frame reaches 0.3 and not
  // 0.1.
  animation->Play();
  Frames(1, kFrame);
  EXPECT_NEAR(animation->time(), 0.3F, 1e-4F);
  EXPECT_NEAR((*animation)["Rise"]->normalizedTime(), 0.3F, 1e-4F);
}

TEST_F(AnimationTest, StopAndRewindBringTheTimeBackWithoutMovingTheObject) {
  animation->AddClip(Rise());
  animation->Play();
  Frames(10, kFrame);
  // Half a second in, the height is 2. Stop resets the time only and applies no pose.
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->time(), 0);
  EXPECT_NEAR(Height(), 2, 1e-4F);

  animation->Play();
  Frames(4, kFrame);
  animation->Rewind();
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_EQ(animation->time(), 0);
  // Rewind changes the time alone; the pose follows when the clip is next sampled, which Sample
  // does without waiting for a frame.
  animation->Sample();
  EXPECT_NEAR(Height(), 0, 1e-4F);
}

TEST_F(AnimationTest, UnknownClipsAreRefused) {
  // No clip has been added yet, so there is no default to play.
  EXPECT_FALSE(animation->Play());
  animation->AddClip(Rise());
  EXPECT_FALSE(animation->Play("Nope"));
  EXPECT_FALSE(animation->SetDefaultClip("Nope"));
  EXPECT_EQ(animation->GetState("Nope"), nullptr);
  EXPECT_FALSE(animation->isPlaying());
}

// The default clip is kept by its place among the clips, which moves with them.
TEST_F(AnimationTest, DefaultClipStaysTheNamedOneAsClipsComeAndGo) {
  animation->AddClip(Rise(WrapMode::Once, "A"));
  animation->AddClip(Rise(WrapMode::Loop, "B"));
  animation->AddClip(Rise(WrapMode::PingPong, "C"));
  // The three wrap modes tell the clips apart, so the checks see which clip is the default and not
  // only its name.
  ASSERT_TRUE(animation->SetDefaultClip("C"));
  // Removing A moves C one place forward; a kept index that was not adjusted would now point past
  // the end.
  animation->RemoveClip("A");
  ASSERT_NE(animation->clip(), nullptr);
  EXPECT_EQ(animation->clip()->wrapMode(), WrapMode::PingPong);
  // A clip added under a name already in use replaces the old one, and the default follows to the
  // new clip.
  animation->AddClip(Rise(WrapMode::Once, "C"));
  EXPECT_EQ(animation->clip()->wrapMode(), WrapMode::Once);
  // When the default itself is removed, the clip that remains takes its place.
  animation->RemoveClip("C");
  EXPECT_EQ(animation->defaultClipName(), "B");
  ASSERT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("B"));
  EXPECT_EQ(animation->current()->wrapMode(), WrapMode::Loop);
  animation->RemoveClip("B");
  EXPECT_EQ(animation->clip(), nullptr);
  EXPECT_FALSE(animation->Play());
}

TEST_F(AnimationTest, PlayAutomaticallyRestartsTheDefaultClipWheneverTheObjectIsShown) {
  animation->AddClip(Rise());
  animation->playAutomatically = true;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(animation->isPlaying());
  Frames(10, kFrame);
  // Hiding and showing after 0.5 s of play must start the clip from 0 again and not resume it.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animation->time(), 0);
  EXPECT_TRUE(animation->isPlaying());
}

TEST_F(AnimationTest, ACopyOfTheObjectPlaysTheSameClipsOnItsOwnChildren) {
  animation->AddClip(Rise());
  GameObject* copy = Instantiate(*object);
  auto* copied = copy->GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  copied->Play("Rise");
  Frames(10, kFrame);
  // The copy moves itself and its own "Arm"; the original, which was never played, stays at height
  // 0.
  EXPECT_NEAR(copy->transform().localPosition().y, 2, 1e-4F);
  EXPECT_NEAR(copy->transform().Find("Arm")->localEulerAngles().y, 45, 1e-2F);
  EXPECT_EQ(Height(), 0);
}

// A time or fraction of -1 asks for the end of the clip, for a loop as well, where the end would
// otherwise be the same moment as the start.
TEST_F(AnimationTest, SeekPosesTheObjectAtOneMomentAndStops) {
  animation->AddClip(Rise());
  animation->AddClip(Rise(WrapMode::Loop, "Loop"));
  const struct {
    const char* what;
    void (*seek)(Animation*);
    float height;
  } cases[] = {
      {"end of the default clip", [](Animation* a) { SeekPos(a, -1); }, 4},
      {"seconds", [](Animation* a) { SeekPos(a, "Rise", 0.5F); }, 2},
      {"fraction", [](Animation* a) { SeekProgress(a, "Rise", 0.25F); }, 1},
      {"end of a loop clip", [](Animation* a) { SeekPos(a, "Loop", -1); }, 4},
      {"fraction end", [](Animation* a) { SeekProgress(a, -1); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A height the clip never reaches, so a seek that did nothing can't pass for a right one.
    object->transform().SetLocalPosition({0, -7, 0});
    c.seek(animation);
    EXPECT_NEAR(Height(), c.height, 1e-4F);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->time(), 0);
  }
}

TEST_F(AnimationTest, SeekOfAnUnknownClipOrNoPlayerChangesNothing) {
  animation->AddClip(Rise());
  object->transform().SetLocalPosition({0, -7, 0});
  SeekPos(animation, "Nope", 0.5F);
  // A null player is accepted and ignored, so callers need not check for one first.
  SeekPos(nullptr, 0.5F);
  SeekProgress(nullptr, "Rise", 0.5F);
  EXPECT_EQ(Height(), -7);
}

// A window: opens, idles, closes on the trigger "Close".
class AnimatorTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    animator = object->AddComponent<Animator>();
    // Plays at speed 1 and goes on to "Idle" when the clip has ended. It is the first state added
    // and the one the machine starts in.
    animator->AddState("Open", Clip("Open", 0.5F, 0, 1), 1, "Idle");
    animator->AddState("Idle", Clip("Idle", 1, 1, 1, WrapMode::Loop));
    animator->AddState("Close", Clip("Close", 0.5F, 1, 0));
    // The empty source name means from whichever state is current: the tests below reach "Close"
    // both from "Idle" and from "Open". The transition after it holds from "Close" only.
    animator->AddTransition("", "Close", "Close");
    animator->AddTransition("Close", "Reopen", "Open");
    // The machine starts over in its entry state when the object is shown.
    object->SetActive(false);
    object->SetActive(true);
  }

  // Scales evenly and linearly from one size to the other, so the scale shows how far a state has
  // come: "Open" grows from 0 to 1, "Idle" stays at 1, "Close" shrinks to 0.
  static ClipRef Clip(std::string name, float length, float from, float to, WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, mode);
    clip->Scale({{0, Vector3::One() * from}, {length, Vector3::One() * to}});
    return clip;
  }
  float ScaleNow() const { return object->transform().localScale().x; }

  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheEntryStateAndFollowsOnWhenAOnceClipEnds) {
  EXPECT_EQ(animator->currentState(), "Open");
  Frames(5, kFrame);
  EXPECT_NEAR(ScaleNow(), 0.5F, 1e-4F);
  // Eleven frames are 0.55 s. "Open" ends at 0.5 s and the 0.05 s left over is carried into
  // "Idle", not dropped.
  Frames(6, kFrame);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_NEAR(animator->stateTime(), 0.05F, 1e-4F);
  EXPECT_NEAR(ScaleNow(), 1, 1e-4F);
}

TEST_F(AnimatorTest, ATriggerSwitchesStateOnTheNextStepAndIsUsedUp) {
  // 0.6 s is enough to leave "Open" behind, so the trigger is set while in "Idle".
  Frames(12, kFrame);
  animator->SetTrigger("Close");
  EXPECT_TRUE(animator->IsTriggerSet("Close"));
  EXPECT_EQ(animator->currentState(), "Idle");
  Frames(1, kFrame);
  EXPECT_EQ(animator->currentState(), "Close");
  EXPECT_FALSE(animator->IsTriggerSet("Close"));
  // The step that took the trigger only entered "Close" at time 0. These five frames add 0.25 s of
  // its 0.5 s, which gives half the size.
  Frames(5, kFrame);
  EXPECT_NEAR(ScaleNow(), 0.5F, 1e-4F);
  // "Close" has no state to follow it, so the machine stays there and holds the end pose.
  Frames(10, kFrame);
  EXPECT_EQ(animator->currentState(), "Close");
  EXPECT_NEAR(ScaleNow(), 0, 1e-4F);
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionFromTheCurrentStateWaits) {
  // Only "Close" has a transition for this trigger, so it stays set while "Open" plays on. Once
  // "Close" is entered, the waiting trigger is taken on the very next step and leads back to
  // "Open".
  animator->SetTrigger("Reopen");
  Frames(3, kFrame);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_TRUE(animator->IsTriggerSet("Reopen"));
  animator->SetTrigger("Close");
  Frames(1, kFrame);
  EXPECT_EQ(animator->currentState(), "Close");
  Frames(1, kFrame);
  EXPECT_EQ(animator->currentState(), "Open");
}

TEST_F(AnimatorTest, PlayRestartsAStateAtAFractionAtOnce) {
  Frames(20, kFrame);
  // The pose is applied inside the call, with no frame in between. Layers 0 and -1 are both
  // accepted here, while layer 1 is refused in the next test.
  animator->Play("Open", 0, 0);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_EQ(animator->normalizedTime(), 0);
  EXPECT_NEAR(ScaleNow(), 0, 1e-4F);
  animator->Play("Close", -1, 0.5F);
  EXPECT_NEAR(ScaleNow(), 0.5F, 1e-4F);
}

TEST_F(AnimatorTest, UnknownTriggersStatesAndLayersAreRefusedWithAWarning) {
  animator->SetTrigger("Nope");
  animator->Play("Nope");
  animator->Play("Close", 1);
  EXPECT_FALSE(animator->IsTriggerSet("Nope"));
  EXPECT_EQ(animator->currentState(), "Open");
  // One warning for each of the three refused calls.
  EXPECT_EQ(Logs().CountLevel(LogLevel::Warning), 3);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainStartsOverWithoutTriggers) {
  Frames(12, kFrame);
  animator->SetTrigger("Close");
  object->SetActive(false);
  // Showing the object drops the pending trigger, returns to the entry state and applies its first
  // pose at once, all before a frame has run.
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FALSE(animator->IsTriggerSet("Close"));
  EXPECT_NEAR(ScaleNow(), 0, 1e-4F);
}

// A player keeps the children its curves animate between frames; every change
// that makes the search by name find another child must show at the next step.
TEST_F(AnimationTest, AKeptTargetFollowsEveryChangeOfTheChildrenOnItsPath) {
  struct Tree {
    GameObject* pin;
    GameObject* body;
    // Its place before the arm matters: a search by name takes the first match, so renaming this
    // one to "Arm" hides the real arm without touching it.
    GameObject* other;  // a sibling of the arm, before it
    GameObject* arm;
  };
  struct Case {
    std::string name;
    std::function<void(Tree&, AnimationClip&)> change;
    std::string animated = "Body/Arm";  // the path of the child animated after the change
  };
  const Case cases[] = {
      {"arm renamed, another named so", [](Tree& t, AnimationClip&) {
         t.arm->SetName("Old");
         t.other->SetName("Arm");
       }},
      {"an earlier sibling named as the arm", [](Tree& t, AnimationClip&) { t.other->SetName("Arm"); }},
      {"arm destroyed, a new one made",
       [](Tree& t, AnimationClip&) {
         Destroy(t.arm);
         CreateGameObject("Arm", t.body);
       }},
      {"arm moved away, a new one made",
       [](Tree& t, AnimationClip&) {
         t.arm->SetParent(t.pin);
         CreateGameObject("Arm", t.body);
       }},
      {"body destroyed, a new body and arm made",
       [](Tree& t, AnimationClip&) {
         Destroy(t.body);
         CreateGameObject("Arm", CreateGameObject("Body", t.pin));
       }},
      {"body renamed, the sibling named body",
       [](Tree& t, AnimationClip&) {
         t.body->SetName("Old");
         t.other->SetParent(t.pin);
         t.other->SetName("Body");
         CreateGameObject("Arm", t.other);
       }},
      {"the clip's curve moved to another path",
       [](Tree& t, AnimationClip& clip) {
         t.other->SetName("Leg");
         clip.Scale({{0, {1, 1, 1}}, {1, {3, 3, 3}}}, "Body/Leg");
         // An empty key list takes the old curve away; if it stayed, the arm would go on growing
         // along with the leg.
         clip.Scale({}, "Body/Arm");
       },
       "Body/Leg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case because one of the changes edits the clip itself.
    auto clip = std::make_shared<AnimationClip>("Grow", 1.0F, WrapMode::Loop);
    clip->Scale({{0, {1, 1, 1}}, {1, {3, 3, 3}}}, "Body/Arm");
    Tree t{};
    t.pin = CreateGameObject("Pin");
    t.body = CreateGameObject("Body", t.pin);
    t.other = CreateGameObject("Other", t.body);
    t.arm = CreateGameObject("Arm", t.body);
    // This local player hides the fixture's member of the same name; the fixture's objects take no
    // part here.
    auto* animation = t.pin->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip);
    ASSERT_TRUE(animation->Play("Grow"));
    // Step is called directly, so no frame ends in between. Three steps reach 0.3 s, where the
    // scale is 1 + 2 * 0.3 = 1.6, and by now the player has had the chance to keep its target.
    for (int i = 0; i < 3; ++i) animation->Step(0.1F);
    EXPECT_NEAR(t.arm->transform().localScale().x, 1.6F, 1e-4F);

    c.change(t, *clip);
    animation->Step(0.1F);
    Transform* now = t.pin->transform().Find(c.animated);
    ASSERT_NE(now, nullptr);
    // Makes sure the change really led the path to another object; otherwise the case would prove
    // nothing.
    ASSERT_NE(now->gameObject(), t.arm);
    // The new target takes up the clip at its current time, 0.4 s, so 1 + 2 * 0.4 = 1.8, and does
    // not start from the beginning.
    EXPECT_NEAR(now->localScale().x, 1.8F, 1e-4F);
    EXPECT_NEAR(t.arm->transform().localScale().x, 1.6F, 1e-4F) << "the old target is left alone";
    // Destroyed objects are let go only here, after the last look at the old arm, which some cases
    // have destroyed by then.
    Frames(1);
  }
}

}  // namespace
}  // namespace engine
