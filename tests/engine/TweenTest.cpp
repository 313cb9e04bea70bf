/*
 * Checks the tween system by running real engine frames of chosen lengths and then reading back
 * positions, scales, rotations, alphas, callbacks and handles. A typical test creates a scene
 * object, starts a tween on it, advances time with Frames(count, seconds) and compares the result
 * with a value worked out by hand. Starting a tween moves nothing by itself; values change as
 * frames pass, or at once when a call such as Kill(true), Restart() or Rewind() asks for it.
 * Comparisons with == are deliberate where a tween has ended, because it must land on its exact
 * end value, while values in mid-flight get a float tolerance.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/StaticReset.h"
#include "engine/ui/CanvasGroup.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

// Steps stay at or below 1/4 s: the engine clamps longer frames.
constexpr double kFrame = 1.0 / 60.0;

// Anything with an alpha, like a canvas group.
class Fader : public Component {
 public:
  float alpha() const { return mAlpha; }
  void SetAlpha(float alpha) { mAlpha = alpha; }

 private:
  float mAlpha = 1;
};

// Not an engine object: the caller keeps it alive.
struct PlainAlpha {
  float value = 0;
  float alpha() const { return value; }
  void SetAlpha(float a) { value = a; }
};

// Compares each component separately, so a failure names the axis that is off. Meant for results
// that go through parent transforms, paths or rotations, where rounding rules out an exact match.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4F) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class TweenTest : public pinloop::test::PinloopTest {
 protected:
  GameObject* Make(const std::string& name = "box") { return CreateGameObject(name); }
  // Creates the object on first use and returns the same one afterwards, so a test can call Box()
  // freely without holding a reference.
  Transform& Box() {
    if (mBox == nullptr) mBox = Make();
    return mBox->transform();
  }

  // Kept between calls to Box(). After the object is destroyed or ResetAll() is called, this must
  // be set to null before Box() is used again, or Box() would hand out the old object's transform.
  GameObject* mBox = nullptr;
};

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndOnTheLastFrame) {
  struct Case {
    std::string name;
    std::function<Tween(Transform&)> start;
    // Compares with == and no tolerance, which is what makes this a test of landing exactly.
    std::function<bool(Transform&)> atEnd;
  };
  // None of these values has an exact binary form, so an end reached through start + (end - start)
  // * t could miss by a rounding error and fail the == checks.
  const Vector3 to{1.1F, -2.3F, 7.7F};
  const std::vector<Case> cases{
      {"move", [&](Transform& t) { return TweenMove(t, to, 0.5); }, [&](Transform& t) { return t.position() == to; }},
      {"local move", [&](Transform& t) { return TweenLocalMove(t, to, 0.5); },
       [&](Transform& t) { return t.localPosition() == to; }},
      {"local move x", [](Transform& t) { return TweenLocalMoveX(t, 0.3F, 0.5); },
       [](Transform& t) { return t.localPosition() == Vector3{0.3F, 0, 0}; }},
      {"uniform scale", [](Transform& t) { return TweenScale(t, 0.0F, 0.5); },
       [](Transform& t) { return t.localScale() == Vector3::Zero(); }},
      {"scale", [&](Transform& t) { return TweenScale(t, to, 0.5); }, [&](Transform& t) { return t.localScale() == to; }},
      {"rotate", [](Transform& t) { return TweenLocalRotateQuaternion(t, Quaternion::Euler(10, 20, 30), 0.5); },
       [](Transform& t) { return t.localRotation() == Quaternion::Euler(10, 20, 30).Normalized(); }},
      {"rotate euler", [](Transform& t) { return TweenLocalRotate(t, {0, 720, 0}, 0.5, RotateMode::Beyond360); },
       [](Transform& t) { return t.localRotation() == Quaternion::Euler(0, 720, 0).Normalized(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    // Makes Box() create a new object for this case, so it does not begin in the pose the previous
    // case left.
    mBox = nullptr;
    Transform& box = Box();
    bool done = false;
    Tween tween = c.start(box).OnComplete([&] { done = true; });
    // 0.5 s at 60 frames a second: the 30th frame ends it, though 30 steps of 1/60 do not sum to 0.5 exactly.
    Frames(29, kFrame);
    EXPECT_FALSE(c.atEnd(box));
    EXPECT_TRUE(tween.IsActive());
    Frames(1, kFrame);
    EXPECT_TRUE(c.atEnd(box));
    EXPECT_TRUE(done);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, OvershootingFrameAppliesTheEndValue) {
  // OutBack runs past its end before settling, so a value taken from the curve near the end would
  // not be 10. Three frames reach 0.3 s of 0.35 and the fourth reaches 0.4, beyond the duration,
  // where the end value itself must be applied.
  TweenLocalMove(Box(), {10, 0, 0}, 0.35).SetEase(Ease::OutBack);
  Frames(3, 0.1);
  EXPECT_NE(Box().localPosition().x, 10.0F);
  Frames(1, 0.1);
  EXPECT_EQ(Box().localPosition().x, 10.0F);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
  GameObject* other = Make("other");
  TweenLocalMove(Box(), {10, 0, 0}, 1.0);
  TweenLocalMove(other->transform(), {10, 0, 0}, 1.0).SetEase(Ease::Linear);
  // Both tweens are now at half their time. OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10,
  // while Linear gives 5.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 7.5F);
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 5.0F);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartWhenItBegins) {
  Tween tween = TweenLocalMove(Box(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
  Frames(1, 0.25);
  // Moved by someone else while the tween waits: the tween starts from there.
  Box().SetLocalPosition({4, 0, 0});
  // This frame uses up the last of the 0.5 s delay with nothing left over, so the tween has begun
  // but has not advanced.
  Frames(1, 0.25);
  EXPECT_EQ(Box().localPosition().x, 4.0F);
  EXPECT_DOUBLE_EQ(tween.Elapsed(), 0.0);
  // Half of the duration, measured from the start taken at 4: 4 + (10 - 4) * 0.5 = 7. A start
  // taken at creation would give 5.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 7.0F);
  Frames(2, 0.25);
  EXPECT_EQ(Box().localPosition().x, 10.0F);
}

TEST_F(TweenTest, TimeScaleZeroStopsOnlyScaledTweens) {
  GameObject* window = Make("window");
  Tween game = TweenLocalMove(Box(), {1, 0, 0}, 0.5);
  // SetUpdate(true) makes the tween follow unscaled time, so it plays on while the game's time
  // stands still.
  Tween ui = TweenScale(window->transform(), 0.0F, 0.5).SetUpdate(true);
  Engine::Get().SetTimeScale(0);
  Frames(30, kFrame);
  EXPECT_EQ(Box().localPosition(), Vector3::Zero());
  EXPECT_TRUE(game.IsPlaying());
  EXPECT_EQ(window->transform().localScale(), Vector3::Zero());
  EXPECT_FALSE(ui.IsActive());

  Engine::Get().SetTimeScale(2);
  // At time scale 2, 15 frames of 1/60 s count as 0.5 s, the whole duration. The earlier 30 frames
  // must have added nothing to it.
  Frames(15, kFrame);
  EXPECT_EQ(Box().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, Loops) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // x after each 0.5 s, from 0 to 1 over 1 s, linear
  };
  // On a loop boundary the value is that of the next loop's start, so Restart shows 0 after 1 s,
  // but after the last loop it stays on the end. Each finite case lists one step more than its
  // loops last, to show that the value then holds. Incremental adds a whole range per loop:
  // halfway through the third loop it is 2 + 0.5 = 2.5.
  const Case cases[] = {
      {LoopType::Restart, 3, {0.5F, 0, 0.5F, 0, 0.5F, 1, 1}},
      {LoopType::Yoyo, 2, {0.5F, 1, 0.5F, 0, 0}},
      {LoopType::Yoyo, 3, {0.5F, 1, 0.5F, 0, 0.5F, 1, 1}},
      {LoopType::Incremental, 3, {0.5F, 1, 1.5F, 2, 2.5F, 3, 3}},
      {LoopType::Incremental, -1, {0.5F, 1, 1.5F, 2, 2.5F, 3, 3.5F, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Format("{0} x {1}", c.type, c.loops));
    float x = 0;
    int completions = 0;
    Tween tween = TweenValue(0.0F, 1.0F, 1.0, [&](float v) { x = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // Two frames of 0.25 s make one 0.5 s step, since a single frame of that length would be
      // clamped.
      Frames(2, 0.25);
      EXPECT_FLOAT_EQ(x, c.expected[i]) << "after step " << i + 1;
    }
    // A negative loop count never ends, so that tween stays active and its OnComplete does not
    // run.
    EXPECT_EQ(tween.IsActive(), c.loops < 0);
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
    // The endless tween is still running here, and its callbacks hold references to x and
    // completions, which go out of scope with this iteration.
    tween.Kill();
  }
}

TEST_F(TweenTest, EndlessIncrementalTurnKeepsTurning) {
  TweenLocalRotate(Box(), {0, 360, 0}, 5.0, RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // 72 degrees a second: after 12.5 s, 900 degrees, which is half a turn.
  Frames(50, 0.25);
  EXPECT_LT(Angle(Box().localRotation(), Quaternion::Euler(0, 180, 0)), 0.05F);
  // 12.75 s at 72 degrees a second is 918 degrees, two whole turns and 198 degrees.
  Frames(1, 0.25);
  EXPECT_LT(Angle(Box().localRotation(), Quaternion::Euler(0, 198, 0)), 0.05F);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  GameObject* other = Make("other");
  int completions = 0;
  Tween plain = TweenLocalMove(Box(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tween completed =
      TweenScale(other->transform(), 3.0F, 1.0).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Frames(2, 0.25);
  // A plain Kill leaves the value where the last frame put it, 5 after half of a linear second,
  // and skips OnComplete.
  plain.Kill();
  // Kill(true) first jumps to the end of all the loops and runs OnComplete, so the count of 1
  // below comes from this tween alone.
  completed.Kill(true);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 5.0F);
  EXPECT_EQ(other->transform().localScale(), Vector3::One());  // two yoyo loops end at the start
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(plain.IsActive());
  EXPECT_FALSE(completed.IsActive());
  plain.Kill(true);  // gone: nothing more happens
  Frames(60, kFrame);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 5.0F);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompletionBeforeItBegan) {
  bool done = false;
  // No frame has run and the 5 s delay is untouched, yet completing must still apply the end value
  // and call OnComplete.
  TweenLocalMove(Box(), {10, 0, 0}, 1.0).SetDelay(5).OnComplete([&] { done = true; }).Kill(true);
  EXPECT_EQ(Box().localPosition(), (Vector3{10, 0, 0}));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillTweensOfATarget) {
  GameObject* other = Make("other");
  Fader* fader = Box().gameObject()->AddComponent<Fader>();
  int completions = 0;
  const auto count = [&] { ++completions; };
  TweenLocalMove(Box(), {1, 0, 0}, 1.0).OnComplete(count);
  TweenScale(Box(), 2.0F, 1.0).OnComplete(count);
  TweenFade(*fader, 0.0F, 1.0).OnComplete(count);
  Tween kept = TweenLocalMove(other->transform(), {1, 0, 0}, 1.0);

  EXPECT_TRUE(IsTweening(Box().gameObject()));
  EXPECT_TRUE(IsTweening(fader));
  // Naming the component stops only the fade, not the transform tweens on the same object. It
  // comes first because a kill by object would reach the fade too, and without completion it adds
  // nothing to the count.
  EXPECT_EQ(KillTweens(fader), 1);
  // The move and the scale are left, and both complete: the count becomes 2 and the scale jumps to
  // its end.
  EXPECT_EQ(KillTweens(Box(), true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Box().localScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(IsTweening(Box().gameObject()));
  EXPECT_TRUE(kept.IsActive());
  // A null target matches nothing, even though a tween is still running.
  EXPECT_EQ(KillTweens(static_cast<const Object*>(nullptr)), 0);

  EXPECT_EQ(KillAllTweens(), 1);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenTest, PauseAndResume) {
  Tween tween = TweenLocalMove(Box(), {10, 0, 0}, 1.0).SetEase(Ease::Linear);
  Frames(2, 0.25);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Five seconds pass, far more than the tween has left, so any progress while paused would show.
  Frames(20, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 5.0F);
  tween.Play();
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 7.5F);

  // The same pause and resume reached through the target instead of the handle; the return value
  // is the number of tweens affected.
  EXPECT_EQ(PauseTweens(Box().gameObject()), 1);
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 7.5F);
  EXPECT_EQ(PlayTweens(Box().gameObject()), 1);
  Frames(1, 0.25);
  EXPECT_EQ(Box().localPosition().x, 10.0F);
}

TEST_F(TweenTest, RestartAndRewindGoBackToTheStart) {
  Box().SetLocalPosition({1, 0, 0});
  int completions = 0;
  Tween tween = TweenLocalMove(Box(), {10, 0, 0}, 1.0).SetEase(Ease::Linear).SetDelay(0.5).OnComplete([&] {
    ++completions;
  });
  // One second in all: 0.5 s of delay, then half the move, 1 + (10 - 1) * 0.5 = 5.5.
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 5.5F);

  tween.Restart();  // the delay again, from the first start
  EXPECT_EQ(Box().localPosition().x, 1.0F);
  Frames(2, 0.25);
  EXPECT_EQ(Box().localPosition().x, 1.0F);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Box().localPosition().x, 5.5F);

  // Rewind returns to the start like Restart but leaves the tween paused, so the 2 s that follow,
  // longer than delay and duration together, change nothing.
  tween.Rewind();
  EXPECT_EQ(Box().localPosition().x, 1.0F);
  EXPECT_FALSE(tween.IsPlaying());
  Frames(8, 0.25);
  EXPECT_EQ(Box().localPosition().x, 1.0F);

  // Restart also sets the paused tween playing. With the delay skipped, 1 s is enough to finish;
  // with it, the tween would be only halfway.
  tween.Restart(false);  // without the delay
  Frames(4, 0.25);
  EXPECT_EQ(Box().localPosition().x, 10.0F);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartFromItsOwnLastUpdatePlaysAgain) {
  int completions = 0;
  int restarts = 0;
  // Declared before the tween is made so that the callback can capture the handle by reference and
  // find it filled in when it runs.
  Tween tween;
  tween = TweenLocalMove(Box(), {1, 0, 0}, 0.5).OnComplete([&] { ++completions; }).OnUpdate([&] {
    // OnUpdate runs after the value is applied and before completion, so x is already 1 on the
    // last step and a Restart here calls the completion off. The counter is touched only at the
    // end value, so the second arrival does not restart and the tween completes.
    if (Box().localPosition().x == 1.0F && restarts++ == 0) tween.Restart();
  });
  Frames(2, 0.25);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(Box().localPosition(), Vector3::Zero());
  Frames(2, 0.25);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetIsKilledSilently) {
  GameObject* other = Make("other");
  Fader* fader = other->AddComponent<Fader>();
  bool done = false;
  bool updated = false;
  Tween move = TweenLocalMove(Box(), {10, 0, 0}, 1.0).OnComplete([&] { done = true; });
  Tween fade = TweenFade(*fader, 0.0F, 1.0).OnComplete([&] { done = true; });
  Frames(2, 0.25);
  Destroy(Box().gameObject());
  // Destroys only the component; the object that held it must survive, as checked further down.
  Destroy(fader);
  mBox = nullptr;
  // Until the next step the handle cannot tell, but no call touches the target.
  move.OnUpdate([&] { updated = true; });
  // Restart would write the start value and Kill(true) the end value, the two calls most likely to
  // touch a target that is going away.
  move.Restart();
  fade.Kill(true);
  Frames(2, 0.25);  // the objects are freed at the end of this frame
  Frames(4, 0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(done);
  EXPECT_FALSE(updated);
  EXPECT_EQ(ActiveTweenCount(), 0);
  EXPECT_TRUE(other->IsAlive());

  // Another target does not unbind a transform tween from its own object.
  GameObject* moved = Make("moved");
  bool movedDone = false;
  Tween rebound = TweenScale(moved->transform(), 2.0F, 1.0).SetTarget(other).OnComplete([&] { movedDone = true; });
  Destroy(moved);
  // Two seconds, twice the duration, so a tween that was still bound to the other object would
  // have completed by now.
  Frames(8, 0.25);
  EXPECT_FALSE(rebound.IsActive());
  EXPECT_FALSE(movedDone);

  // A transform tween on an object already being destroyed is not made at all.
  GameObject* dying = Make("dying");
  Destroy(dying);
  EXPECT_FALSE(TweenScale(dying->transform(), 2.0F, 1.0).IsActive());
}

TEST_F(TweenTest, CanvasGroupFadesAndDiesWithItsObject) {
  auto* group = Box().gameObject()->AddComponent<ui::CanvasGroup>();
  // The canvas group exposes its alpha as a field, while the other fade targets here offer alpha()
  // and SetAlpha(); TweenFade takes both kinds.
  group->alpha = 0;
  Tween fade = TweenFade(*group, 1.0F, 0.5).SetUpdate(true).SetEase(Ease::Linear);
  Frames(15, kFrame);
  EXPECT_NEAR(group->alpha, 0.5F, 1e-5F);
  Frames(15, kFrame);
  EXPECT_EQ(group->alpha, 1.0F);

  fade = TweenFade(*group, 0.0F, 0.5);
  EXPECT_EQ(KillTweens(Box()), 1);  // through the group's scene object
  fade = TweenFade(*group, 0.0F, 0.5);
  Destroy(Box().gameObject());
  Frames(2, kFrame);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, PlainObjectsCanBeFaded) {
  PlainAlpha group;
  group.value = 1;
  TweenFade(group, 0.25F, 0.5);
  // The 30 frames finish the 0.5 s fade while the local object it writes to is still in scope.
  Frames(30, kFrame);
  EXPECT_EQ(group.value, 0.25F);

  float alpha = 0;
  // Works on any value through a getter and a setter. After 0.1 s of 0.2 the alpha is halfway from
  // 0 to 1.
  TweenFloat([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0F, 0.2).SetEase(Ease::Linear);
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(alpha, 0.5F);
}

// The window pattern: each animation kills the other, completions open the next.
TEST_F(TweenTest, CompletionThatStartsATweenOnTheSameTarget) {
  std::vector<std::string> calls;
  Tween current;
  // Adds the frame number to each call, which pins down the exact frame a callback ran on: with
  // 0.5 s, or 30 frames, per animation, the calls come at 30 and 60.
  const auto note = [&](const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); };
  current = TweenScale(Box(), 1.0F, 0.5).SetUpdate(true).OnComplete([&] {
    note("opened");
    current.Kill();      // the running tween itself: already done, nothing happens
    KillTweens(Box());  // likewise
    current = TweenScale(Box(), 0.0F, 0.5).SetUpdate(true).SetEase(Ease::Linear).OnComplete([&] {
      note("closed");
      // Replaces the handle with an empty one, which reports itself as inactive.
      current = Tween{};
    });
  });
  Box().SetLocalScale(Vector3::Zero());
  Frames(30, kFrame);
  ASSERT_EQ(calls, (std::vector<std::string>{"opened@30"}));
  // Started during the pass: it first advances on the next frame and runs its whole length.
  EXPECT_EQ(Box().localScale(), Vector3::One());
  EXPECT_TRUE(current.IsActive());
  EXPECT_DOUBLE_EQ(current.Elapsed(), 0.0);
  // A quarter of a second into the linear 0.5 s close, so the scale is half of 1.
  Frames(15, kFrame);
  EXPECT_NEAR(Box().localScale().x, 0.5F, 1e-5F);
  Frames(15, kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened@30", "closed@60"}));
  EXPECT_EQ(Box().localScale(), Vector3::Zero());
  EXPECT_FALSE(current.IsActive());
}

TEST_F(TweenTest, ReopeningDuringTheCloseCancelsThePendingCompletion) {
  bool closed = false;
  Tween closing = TweenScale(Box(), 0.0F, 0.5).SetUpdate(true).OnComplete([&] { closed = true; });
  Frames(10, kFrame);
  // Killed after 10 of its 30 frames without completion, so its OnComplete must not run later,
  // even though the new tween ends on the same target.
  closing.Kill();
  bool opened = false;
  TweenScale(Box(), 1.0F, 0.5).SetUpdate(true).OnComplete([&] { opened = true; });
  Frames(30, kFrame);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(closed);
  EXPECT_EQ(Box().localScale(), Vector3::One());
}

TEST_F(TweenTest, CompletionThatKillsAnotherTweenOfTheSamePass) {
  GameObject* other = Make("other");
  bool secondDone = false;
  Tween second;
  // Made first and therefore stepped first in the pass, so its completion kills the second tween
  // just before that one would finish on the same frame.
  TweenScale(Box(), 2.0F, 0.5).OnComplete([&] { second.Kill(); });
  second = TweenScale(other->transform(), 2.0F, 0.5).OnComplete([&] { secondDone = true; });
  Frames(30, kFrame);
  EXPECT_FALSE(secondDone);
  EXPECT_FALSE(second.IsActive());
  // It was killed before its step in that pass: left where the previous frame put it.
  EXPECT_LT(other->transform().localScale().x, 2.0F);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
  bool done = false;
  TweenLocalMove(Box(), {3, 0, 0}, 0.0).OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  // With the time scale at 0 the next frame adds no time, but a duration of 0 is already reached,
  // so one step is enough. Creating the tween does not complete it.
  Engine::Get().SetTimeScale(0);
  Frames(1, kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(Box().localPosition(), (Vector3{3, 0, 0}));
}

TEST_F(TweenTest, RelativeTweensMoveByTheirEnd) {
  Box().SetLocalPosition({1, 2, 3});
  Box().SetLocalEulerAngles({0, 0, 30});
  TweenLocalMove(Box(), {1, 1, 1}, 0.5).SetRelative();
  // A wheel turn: whole turns plus the rest, added to the current angle.
  TweenLocalRotate(Box(), {0, 0, 1080 + 60}, 0.5, RotateMode::Beyond360).SetRelative();
  // Two tweens on one transform run side by side. The move ends at {1, 2, 3} + {1, 1, 1}, and the
  // turn at 30 + 1140 = 1170 degrees, three whole turns and 90.
  Frames(1, 0.25);
  Frames(1, 0.25);
  EXPECT_EQ(Box().localPosition(), (Vector3{2, 3, 4}));
  EXPECT_LT(Angle(Box().localRotation(), Quaternion::Euler(0, 0, 90)), 0.01F);
}

TEST_F(TweenTest, BeyondFullTurnsVersusShortestWay) {
  GameObject* other = Make("other");
  // Beyond360 keeps the full turn, so half the time gives 180 degrees. By the shortest way 360
  // degrees would be no turn at all, which is why the default mode is tested with 90.
  TweenLocalRotate(Box(), {0, 360, 0}, 1.0, RotateMode::Beyond360).SetEase(Ease::Linear);
  TweenLocalRotate(other->transform(), {0, 90, 0}, 1.0).SetEase(Ease::Linear);
  Frames(2, 0.25);
  EXPECT_LT(Angle(Box().localRotation(), Quaternion::Euler(0, 180, 0)), 0.01F);
  EXPECT_LT(Angle(other->transform().localRotation(), Quaternion::Euler(0, 45, 0)), 0.01F);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParent) {
  GameObject* parent = Make("parent");
  parent->transform().SetPosition({10, 0, 0});
  Box().gameObject()->SetParent(parent);
  // The target is in world space: under a parent at x = 10, a world x of 0 means a local x of -10.
  TweenMove(Box(), {0, 5, 0}, 0.5);
  Frames(30, kFrame);
  ExpectNear(Box().position(), {0, 5, 0});
  ExpectNear(Box().localPosition(), {-10, 5, 0});
}

TEST_F(TweenTest, PathTweenGoesThroughItsPoints) {
  Box().SetPosition({0, 0, 0});
  const std::vector<Vector3> points{{2, 0, 0}, {2, 2, 0}, {4, 2, 0}};
  std::vector<Vector3> trail;
  Tween tween = TweenMovePath(Box(), points, 3.0, {PathType::CatmullRom, 10, false})
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] { trail.push_back(Box().position()); });
  Frames(180, kFrame);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Box().position(), points.back());
  // Every point is passed closely (frames are 1/180 of the path apart).
  for (const Vector3& p : points) {
    float nearest = 1e9F;
    for (const Vector3& q : trail) nearest = std::min(nearest, Distance(p, q));
    // The straight legs add up to 2 + 2 + 2 = 6 units, so samples lie about 6 / 180 = 0.033 apart,
    // a little more on the curve. The limit of 0.04 leaves room for about one such gap.
    EXPECT_LT(nearest, 0.04F) << Format("{0} {1}", p.x, p.y);
  }
  // No rotation unless asked for.
  EXPECT_EQ(Box().rotation(), Quaternion::Identity());
}

TEST_F(TweenTest, PathTweenOptions) {
  // Linear, relative to where it starts, facing along the path; incremental loops carry on.
  Box().SetLocalPosition({1, 1, 0});
  // Relative to {1, 1, 0}, the points become {3, 1, 0} and {3, 1, 2}: two legs of 2 units, so each
  // one-second loop covers 4 units, or 1 unit per frame of 0.25 s.
  TweenLocalMovePath(Box(), {{2, 0, 0}, {2, 0, 2}}, 1.0, {PathType::Linear, 10, true})
      .SetEase(Ease::Linear)
      .SetRelative()
      .SetLoops(2, LoopType::Incremental);
  Frames(1, 0.25);
  ExpectNear(Box().localPosition(), {2, 1, 0});
  ExpectNear(Box().localRotation() * Vector3::Forward(), Vector3::Right());
  // At 0.75 s, 3 units are covered: the first leg and half of the second, which runs along z, so
  // the box has turned to face forward.
  Frames(2, 0.25);
  ExpectNear(Box().localPosition(), {3, 1, 1});
  ExpectNear(Box().localRotation() * Vector3::Forward(), Vector3::Forward());
  // At 1.25 s the second loop is 1 unit in. It carries on from {3, 1, 2}, where the first loop
  // ended, instead of jumping back.
  Frames(2, 0.25);
  ExpectNear(Box().localPosition(), {4, 1, 2});
  Frames(3, 0.25);
  EXPECT_EQ(Box().localPosition(), (Vector3{5, 1, 4}));
}

TEST_F(TweenTest, ShakeStaysNearAndLandsBack) {
  // A fixed seed makes the shake the same on every run.
  Random::InitState(7);
  Box().SetPosition({5, 5, 5});
  TweenShakePosition(Box(), 1.0, 0.5F);
  float farthest = 0;
  bool moved = false;
  // 59 of the 60 frames, so the loop sees only the shaking; the last frame comes separately
  // because it must restore the position exactly.
  for (int i = 0; i < 59; ++i) {
    Frames(1, kFrame);
    farthest = std::max(farthest, Distance(Box().position(), {5, 5, 5}));
    moved = moved || Box().position() != Vector3{5, 5, 5};
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(farthest, 0.5F + 1e-4F);
  Frames(1, kFrame);
  EXPECT_EQ(Box().position(), (Vector3{5, 5, 5}));
}

TEST_F(TweenTest, IdenticalRunsGiveIdenticalValues) {
  const auto run = [this] {
    // Resetting the engine and seeding the random generator again give both runs the same starting
    // state, which exact equality depends on.
    ResetAll();
    Random::InitState(42);
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    TweenMove(a->transform(), {3, 1, 0}, 0.7).SetEase(Ease::OutBounce).SetLoops(3, LoopType::Yoyo);
    TweenMovePath(b->transform(), {{1, 2, 0}, {-1, 3, 1}, {0, 0, 2}}, 1.1, {PathType::CatmullRom, 10, true});
    // From 0.2 s on, the move and the shake both write the position of the same object, so the
    // outcome also depends on the order in which tweens are stepped.
    TweenShakePosition(a->transform(), 0.9, 0.3F).SetDelay(0.2);
    std::vector<float> values;
    // 150 frames are 2.5 s, enough for the longest tween, three loops of 0.7 s, to finish.
    for (int i = 0; i < 150; ++i) {
      Frames(1, kFrame);
      for (const GameObject* o : {a, b}) {
        const Vector3 p = o->transform().position();
        const Quaternion q = o->transform().rotation();
        values.insert(values.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
      }
    }
    return values;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  EXPECT_EQ(first, second);
}

TEST_F(TweenTest, HandlesNeverNameALaterTween) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  // Calls on an empty handle do nothing, and setters return a handle that is still inactive, so a
  // chain on it is harmless.
  none.Kill(true);
  none.Pause();
  EXPECT_FALSE(none.SetEase(Ease::Linear).IsActive());

  Tween first = TweenScale(Box(), 2.0F, 0.0);
  Frames(1, kFrame);
  Tween second = TweenScale(Box(), 3.0F, 1.0);  // may reuse the first one's slot
  EXPECT_FALSE(first.IsActive());
  EXPECT_NE(first, second);
  // The old handle must not reach the new tween: had it done so, the scale would have jumped to 3
  // and the second tween would have ended.
  first.Kill(true);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(Box().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, ResetClearsTweensAndTheStageKeepsRunning) {
  bool done = false;
  Tween old = TweenValue(0.0F, 1.0F, 1.0, [](float) {}).OnComplete([&] { done = true; });
  ResetAll();
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(ActiveTweenCount(), 0);
  float x = 0;
  // Shows that frames still step tweens after a reset, while the tween cleared by it never calls
  // its OnComplete.
  TweenValue(0.0F, 1.0F, 0.5, [&](float v) { x = v; });
  Frames(30, kFrame);
  EXPECT_EQ(x, 1.0F);
  EXPECT_FALSE(done);
}

}  // namespace
}  // namespace engine
