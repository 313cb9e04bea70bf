/*
 * Checks a curve through child objects and a component that moves its object along it. The spline
 * tests build control points as children and compare the results with the points themselves, with
 * a true circle, or with a second spline built from the same points. The follower tests then
 * advance frames and compare the runner's place and look with what the spline gives at the same
 * fraction. Many tests read a value, make one change and read again, so that a result kept from
 * before the change would show as a mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/Transform.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265F;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps) {
  // The tolerance bounds the distance between the two points, not each component, and a distance
  // equal to it still passes. A NaN in either vector makes the comparison false, so it fails.
  if (Distance(a, b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class SplineTest : public pinloop::test::PinloopTest {
 protected:
  // The points become children in the order given, and that order is the order along the curve. An
  // empty list gives a spline with no children. With a parent, the whole spline hangs below it, so
  // a test can move the curve without touching the spline's own transform.
  Spline* MakeSpline(const std::vector<Vector3>& points, bool closed, GameObject* parent = nullptr) {
    GameObject* o = CreateGameObject("spline", parent);
    auto* spline = o->AddComponent<Spline>();
    spline->SetClosed(closed);
    for (const Vector3& p : points) CreateGameObject("point", o)->transform().SetLocalPosition(p);
    return spline;
  }
  // Starts on +z and goes towards +x: with n = 16, k = 4 gives a quarter turn and the point
  // (radius, 0, 0). The full turn at k = n is left out, as a closed spline joins the last point to
  // the first and would otherwise hold the start twice.
  static std::vector<Vector3> Circle(float radius, int n) {
    std::vector<Vector3> points;
    for (int k = 0; k < n; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
      points.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    return points;
  }
  // Uneven spacing, so a curve parameter is far from a fraction of the length.
  static std::vector<Vector3> Uneven() { return {{0, 0, 0}, {1, 0, 0}, {1.5F, 0, 4}, {-2, 1, 6}, {-3, 0, 1}}; }
};

TEST_F(SplineTest, PassesThroughEveryControlPoint) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Spline* spline = MakeSpline(Uneven(), closed);
    for (int i = 0; i < spline->pointCount(); ++i) {
      const Vector3 point = spline->GetPoint(i);
      // The fraction of a control point on an uneven curve is not known beforehand, so the test
      // goes there and back: Project finds the fraction, and evaluating it must return to the
      // point.
      EXPECT_TRUE(Near(spline->EvaluatePosition(spline->Project(point)), point, 2e-3F)) << "point " << i;
    }
    // An open spline starts and ends on its end points.
    if (!closed) {
      EXPECT_TRUE(Near(spline->EvaluatePosition(0), spline->GetPoint(0), 1e-5F));
      // Index 4 is the last of the five points of Uneven.
      EXPECT_TRUE(Near(spline->EvaluatePosition(1), spline->GetPoint(4), 1e-4F));
    }
  }
}

TEST_F(SplineTest, EqualStepsOfFractionAreEqualDistances) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Spline* spline = MakeSpline(Uneven(), closed);
    constexpr int kSteps = 200;
    // The length is shared out evenly over the 200 steps, so this is what each step must measure
    // if fractions go by distance. With fractions that followed the raw curve parameter, long and
    // short segments would get equal shares and the steps would differ.
    const float expected = spline->length() / kSteps;
    for (int k = 0; k < kSteps; ++k) {
      // Along the curve, in fine chords: a tight bend makes one chord shorter than its arc.
      float step = 0;
      for (int i = 0; i < 10; ++i) {
        // Dividing by 10.0 keeps the arithmetic in floating point: k = 3, i = 5 gives 3.5 / 200 =
        // 0.0175. The very last chord ends at exactly 1, which on the closed spline is the start
        // again.
        step += Distance(spline->EvaluatePosition((k + i / 10.0) / kSteps),
                         spline->EvaluatePosition((k + (i + 1) / 10.0) / kSteps));
      }
      EXPECT_NEAR(step, expected, expected * 0.01F) << "step " << k;
    }
  }
}

TEST_F(SplineTest, LengthAndDirectionOfACircle) {
  Spline* spline = MakeSpline(Circle(3, 16), true);
  // The circumference is about 18.85, so half a percent allows the curve through 16 points to be
  // off by about 0.09.
  EXPECT_NEAR(spline->length(), 2 * kPi * 3, 2 * kPi * 3 * 0.005F);
  // The points go clockwise seen from above (forward, then right): so does the tangent.
  const Spline::Sample start = spline->Evaluate(0);
  EXPECT_TRUE(Near(start.position, {0, 0, 3}, 1e-4F));
  EXPECT_TRUE(Near(start.direction, {1, 0, 0}, 1e-3F));
  // A quarter of the way round is (3, 0, 0), where a clockwise path heads towards -z.
  EXPECT_TRUE(Near(spline->EvaluateDirection(0.25), {0, 0, -1}, 1e-3F));
}

TEST_F(SplineTest, FractionsWrapOnAClosedSplineAndClampOnAnOpenOne) {
  Spline* closed = MakeSpline(Uneven(), true);
  EXPECT_TRUE(Near(closed->EvaluatePosition(1), closed->EvaluatePosition(0), 1e-4F));
  // Whole laps drop out in both directions: 1.25 is the same place as 0.25, and -0.25 the same as
  // 0.75.
  EXPECT_TRUE(Near(closed->EvaluatePosition(1.25), closed->EvaluatePosition(0.25), 1e-5F));
  EXPECT_TRUE(Near(closed->EvaluatePosition(-0.25), closed->EvaluatePosition(0.75), 1e-5F));
  Spline* open = MakeSpline(Uneven(), false);
  EXPECT_TRUE(Near(open->EvaluatePosition(1.5), open->EvaluatePosition(1), 1e-6F));
  EXPECT_TRUE(Near(open->EvaluatePosition(-1), open->EvaluatePosition(0), 1e-6F));
  // Fractions already in range are kept to the bit: places on a track are compared exactly.
  const double place = static_cast<double>(0.1F + 0.1F + 0.1F);
  // EXPECT_EQ rather than a tolerance: the sum is made in float and then widened, so a trip
  // through other arithmetic inside ClampPercent could change its last bits.
  EXPECT_EQ(closed->ClampPercent(place), place);
  // The end of a closed spline evaluates to the same place as its start, yet the fraction 1 must
  // stay 1 and not be wrapped to 0.
  EXPECT_EQ(closed->ClampPercent(1.0), 1.0);
}

TEST_F(SplineTest, TheCurveMovesWithItsObjectAndItsPoints) {
  GameObject* track = CreateGameObject("track");
  // The spline hangs below the track, so the changes that follow reach it only through its parent.
  Spline* spline = MakeSpline(Circle(3, 12), true, track);
  const float length = spline->length();
  track->transform().SetPosition({5, 0, 0});
  track->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // The first point is (0, 0, 3) in the spline's space. The quarter turn takes it to (3, 0, 0),
  // and the track's position adds 5 along x.
  EXPECT_TRUE(Near(spline->EvaluatePosition(0), {8, 0, 0}, 1e-4F));
  EXPECT_NEAR(spline->length(), length, 1e-4F);
  track->transform().SetLocalScale({2, 2, 2});
  // Moving and turning left the length alone; an even scale of 2 doubles it. Spreading the points
  // by 1.5 on top of that gives the factor 3 checked at the end.
  EXPECT_NEAR(spline->length(), 2 * length, 2e-4F);
  // Spreading the points out, as a bigger track does.
  for (GameObject* point : spline->gameObject()->children()) {
    point->transform().SetLocalPosition(point->transform().localPosition() * 1.5F);
  }
  EXPECT_NEAR(spline->length(), 3 * length, 3e-4F);
}

TEST_F(SplineTest, DegenerateSplinesGiveSteadyAnswers) {
  Spline* none = MakeSpline({}, true);
  none->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(none->length(), 0);
  // Without points there is no curve, and each fraction falls back to the position of the spline's
  // own object.
  EXPECT_TRUE(Near(none->EvaluatePosition(0.5), {1, 2, 3}, 1e-6F));
  Spline* one = MakeSpline({{1, 0, 0}}, true);
  EXPECT_TRUE(Near(one->EvaluatePosition(0.7), {1, 0, 0}, 1e-6F));
  Spline* same = MakeSpline({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, true);
  EXPECT_EQ(same->length(), 0);
  const Spline::Sample s = same->Evaluate(0.3);
  EXPECT_TRUE(Near(s.position, {1, 0, 0}, 1e-6F));
  // Points that coincide give no tangent to normalize. The test does not say which way the
  // direction points, only that it has unit length, so a caller can still build a look from it.
  EXPECT_NEAR(s.direction.Magnitude(), 1, 1e-5F);
}

// The curve is kept between evaluations; each kind of change of the points
// must show at the next one, as a spline built fresh from the same points.
TEST_F(SplineTest, KeptCurveFollowsEveryChangeOfThePoints) {
  Spline* spline = MakeSpline(Uneven(), false);
  GameObject* o = spline->gameObject();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run on one spline and build on each other, so their order matters: five points
  // become six, then five, then four, and those four are reordered.
  const Case cases[] = {
      {"a point moved", [&] { o->children()[2]->transform().SetLocalPosition({2, 0, 5}); }},
      {"a point added", [&] { CreateGameObject("point", o)->transform().SetLocalPosition({-4, 0, -1}); }},
      {"a point destroyed", [&] { Destroy(o->children()[1]); }},
      {"the last point destroyed", [&] { Destroy(o->children().back()); }},
      {"points reordered", [&] { o->children()[0]->transform().SetAsLastSibling(); }},
  };
  for (const Case& c : cases) {
    // Makes the spline build and keep its curve before the change. Without this read, there might
    // be nothing kept to go stale and the case would prove nothing.
    spline->length();
    c.change();
    std::vector<Vector3> points;
    for (const GameObject* child : o->children()) {
      // Skips a destroyed point that is still listed among the children. Local positions are
      // enough, as both splines sit unturned and unscaled at the origin.
      if (child->IsAlive()) points.push_back(child->transform().localPosition());
    }
    const Spline* fresh = MakeSpline(points, false);
    EXPECT_FLOAT_EQ(spline->length(), fresh->length()) << c.what;
    EXPECT_TRUE(Near(spline->EvaluatePosition(0.4), fresh->EvaluatePosition(0.4), 1e-5F)) << c.what;
    Destroy(fresh->gameObject());
    // Lets the destructions take effect before the next case picks its points by index.
    Frames(1);
  }
}

class SplineFollowerTest : public SplineTest {};

TEST_F(SplineFollowerTest, MovesAtItsSpeedInEitherUnit) {
  struct Case {
    bool closed;
    SplineSpeedUnit unit;
    double lapsPerSecond;  // in units per second this is times the length
    double seconds;
    double expected;
  };
  Spline* closed = MakeSpline(Circle(3, 16), true);
  Spline* open = MakeSpline(Uneven(), false);
  // The same 0.3 laps per second for 4 seconds makes 1.2 laps: the closed spline wraps that to
  // 0.2, the open one stops it at 1. Backwards, -0.2 wraps to 0.8 on the closed spline, while the
  // open one stays at 0.
  const Case cases[] = {
      {true, SplineSpeedUnit::UnitsPerSecond, 0.625, 2, 0.25},  // a lap and a quarter
      {true, SplineSpeedUnit::FractionPerSecond, 0.3, 4, 0.2},
      {true, SplineSpeedUnit::UnitsPerSecond, -0.2, 1, 0.8},  // backwards through the start
      {true, SplineSpeedUnit::FractionPerSecond, -0.2, 1, 0.8},
      {false, SplineSpeedUnit::FractionPerSecond, 0.3, 4, 1},  // stops at the end
      {false, SplineSpeedUnit::UnitsPerSecond, -0.3, 4, 0},    // stays at the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.closed ? "closed, " : "open, ") << EnumName(c.unit) << ", "
                                      << c.lapsPerSecond << " laps/s");
    Spline* spline = c.closed ? closed : open;
    auto* follower = CreateGameObject("runner")->AddComponent<SplineFollower>();
    follower->SetSpline(spline);
    follower->SetSpeedUnit(c.unit);
    // Turns laps into the follower's unit. On the circle of about 18.85 units, 0.625 laps per
    // second become about 11.8 units per second; a speed in fractions is already in laps.
    const double scale = c.unit == SplineSpeedUnit::UnitsPerSecond ? spline->length() : 1.0;
    follower->SetFollowSpeed(static_cast<float>(c.lapsPerSecond * scale));
    Frames(static_cast<int>(std::lround(c.seconds * 60)), 1.0 / 60);
    EXPECT_NEAR(follower->percent(), c.expected, 1e-4);
    // Compared at the expected fraction, not the follower's own, so the tolerance also has to
    // cover the error in the fraction: 1e-4 of the circle is about 0.0019 units.
    EXPECT_TRUE(Near(follower->transform().position(), spline->EvaluatePosition(c.expected), 2e-3F));
    Destroy(follower->gameObject());
  }
}

TEST_F(SplineFollowerTest, FollowsATurningParentAndFacesAlongThePath) {
  GameObject* track = CreateGameObject("track");
  Spline* spline = MakeSpline(Circle(3, 16), true, track);
  GameObject* runner = CreateGameObject("runner");
  auto* follower = runner->AddComponent<SplineFollower>();
  const auto place = static_cast<double>(0.25F);
  follower->SetPercent(place);
  follower->SetSpline(spline);
  // No frame has run yet: setting the spline must place the runner at once, at the fraction given
  // before there was a spline.
  EXPECT_TRUE(Near(runner->transform().position(), {3, 0, 0}, 1e-3F));
  EXPECT_TRUE(Near(runner->transform().forward(), {0, 0, -1}, 1e-3F));

  track->transform().SetRotation(Quaternion::Euler(0, -90, 0));
  Frames(1);
  // The track's turn of -90 degrees carries the quarter place from (3, 0, 0) to (0, 0, 3) and the
  // heading from -z to +x.
  EXPECT_TRUE(Near(runner->transform().position(), {0, 0, 3}, 1e-3F));
  EXPECT_TRUE(Near(runner->transform().forward(), {1, 0, 0}, 1e-3F));
  EXPECT_TRUE(Near(runner->transform().up(), {0, 1, 0}, 1e-4F));
  // Standing still, the place stays exactly what it was given.
  Frames(30);
  EXPECT_EQ(follower->percent(), place);
}

// A follower keeps its place in the spline's own space and the spline its
// curve; each change must show at the next frame as on a spline built fresh
// from the same world placement and points.
TEST_F(SplineFollowerTest, KeptPlaceFollowsEveryChange) {
  GameObject* holder = CreateGameObject("holder");
  holder->transform().SetPosition({2, 0, -1});
  Spline* spline = MakeSpline(Uneven(), true, holder);
  GameObject* track = spline->gameObject();
  GameObject* elsewhere = CreateGameObject("elsewhere");
  GameObject* stray = CreateGameObject("stray", elsewhere);
  stray->transform().SetLocalPosition({5, 0, 5});
  Spline* other = MakeSpline(Circle(2, 8), true);
  auto* follower = CreateGameObject("runner")->AddComponent<SplineFollower>();
  follower->SetSpline(spline);
  follower->SetPercent(0.3);
  // Looks the child up at the time of the call, because earlier cases add, destroy, reorder and
  // move away points, which shifts the indices.
  const auto point = [&](std::size_t i) { return &track->children()[i]->transform(); };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the track turns", [&] { track->transform().Rotate({0, 30, 0}); }},
      {"the holder moves", [&] { holder->transform().SetPosition({-1, 0.5F, 3}); }},
      {"the holder turns about up", [&] { holder->transform().Rotate({0, -50, 0}); }},
      {"a point moved", [&] { point(2)->SetLocalPosition({2, 0, 5}); }},
      {"a point placed in the world", [&] { point(1)->SetPosition(point(1)->position() + Vector3{0, 0, 1}); }},
      {"a point turned and scaled", [&] {
         // The fresh spline below copies only the points' local positions, so this case passes
         // only if a point's own turn and scale leave the curve alone.
         point(3)->SetLocalEulerAngles({0, 45, 0});
         point(3)->SetLocalScale({3, 3, 3});
       }},
      {"a point added", [&] { CreateGameObject("point", track)->transform().SetLocalPosition({-4, 0, -1}); }},
      {"a point destroyed", [&] { Destroy(track->children()[1]); }},
      {"points reordered", [&] { point(0)->SetAsLastSibling(); }},
      {"a point taken away", [&] { track->children()[0]->SetParent(elsewhere); }},
      {"a point brought in", [&] { stray->SetParent(track); }},
      {"opened", [&] { spline->SetClosed(false); }},
      {"closed again", [&] { spline->SetClosed(true); }},
      {"finer samples", [&] { spline->SetSamplesPerSegment(8); }},
      {"the track scaled", [&] { track->transform().SetLocalScale({2, 1, 0.5F}); }},
      {"the holder scaled", [&] { holder->transform().SetLocalScale({1.5F, 1.5F, 1.5F}); }},
      {"the track put under another parent", [&] { track->SetParent(elsewhere, false); }},
      {"the fraction set", [&] { follower->SetPercent(0.8); }},
      {"moving at a speed", [&] { follower->SetFollowSpeed(2); }},
      {"stopped", [&] { follower->SetFollowSpeed(0); }},
      {"another spline", [&] { follower->SetSpline(other); }},
      {"back on the first", [&] { follower->SetSpline(spline); }},
  };
  for (const Case& c : cases) {
    // The frame before the change lets the follower settle on the old state; the single frame
    // after it is all the time the change has to show.
    Frames(1);
    c.change();
    Frames(1);
    // Read after the change, as the last cases switch the follower to another spline and back.
    const Spline* on = follower->spline();
    const Transform& t = on->transform();
    GameObject* copy = CreateGameObject("fresh");
    copy->transform().SetPosition(t.position());
    copy->transform().SetRotation(t.rotation());
    // The copy has no parent, so world values serve as its local ones. Position, rotation and
    // scale are enough here because everything above the track is scaled evenly; an uneven scale
    // above a turned child would skew it, which these three cannot express.
    copy->transform().SetLocalScale(t.lossyScale());
    auto* fresh = copy->AddComponent<Spline>();
    fresh->SetClosed(on->closed());
    fresh->SetSamplesPerSegment(on->samplesPerSegment());
    for (const GameObject* child : on->gameObject()->children()) {
      if (child->IsAlive()) CreateGameObject("point", copy)->transform().SetLocalPosition(child->transform().localPosition());
    }
    // Takes the follower's own fraction, so the case with a speed needs no prediction of how far
    // one frame went.
    const Spline::Sample expected = fresh->Evaluate(follower->percent());
    EXPECT_TRUE(Near(follower->transform().position(), expected.position, 1e-4F)) << c.what;
    // The runner sits at the root: its position is the spline's point to the bit.
    EXPECT_EQ(follower->transform().position(), on->EvaluatePosition(follower->percent())) << c.what;
    EXPECT_TRUE(Near(follower->transform().forward(), expected.direction, 1e-4F)) << c.what;
    EXPECT_FLOAT_EQ(on->length(), fresh->length()) << c.what;
    Destroy(copy);
  }
}

// A follower standing still turns its kept look with the spline when the spline only turns
// about the world up; any other placement of the spline must give the look a fresh one would.
TEST_F(SplineFollowerTest, KeptLookMatchesAFreshLookHoweverTheSplineIsPlaced) {
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    Vector3 scale;
    std::function<void(Transform&, int)> step;  // once a frame
  };
  const auto aboutUp = [](Transform& t, int) { t.Rotate({0, 37, 0}, Space::World); };
  // The tipping case turns about up in frames 0 to 3, tips once in frame 4 and then turns about up
  // again, so a look kept from before the tip must be dropped and not merely turned further. The
  // climbing case starts out along the up vector itself, where a look has no clear sideways axis.
  const Case cases[] = {
      {"turning about up", Uneven(), Vector3::One(), aboutUp},
      {"scaled evenly", Uneven(), {2, 2, 2}, aboutUp},
      {"turning about another axis", Uneven(), Vector3::One(), [](Transform& t, int) { t.Rotate({11, 0, 5}); }},
      {"tipped after turning about up", Uneven(), Vector3::One(),
       [](Transform& t, int frame) { t.Rotate(frame == 4 ? Vector3{15, 0, 0} : Vector3{0, 37, 0}, Space::World); }},
      {"scaled unevenly", Uneven(), {2, 1, 0.5F}, aboutUp},
      {"mirrored", Uneven(), {-1, 1, 1}, aboutUp},
      {"climbing straight up", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0.01F}, {1, 6, 0}}, Vector3::One(), aboutUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spline* spline = MakeSpline(c.points, false);
    Transform& track = spline->transform();
    track.SetLocalScale(c.scale);
    std::vector<SplineFollower*> followers;
    for (const double place : {0.0, 0.1, 0.35, 0.6, 0.85, 1.0}) {
      followers.push_back(CreateGameObject("runner")->AddComponent<SplineFollower>());
      followers.back()->SetSpline(spline);
      followers.back()->SetPercent(place);
    }
    for (int frame = 0; frame < 8; ++frame) {
      c.step(track, frame);
      Frames(1);
      for (const SplineFollower* f : followers) {
        const Quaternion got = f->transform().rotation();
        const Quaternion fresh = Quaternion::LookRotation(spline->EvaluateDirection(f->percent()), Vector3::Up());
        // Compares component by component, which is stricter than an angle: a quaternion with all
        // signs flipped is the same rotation but would fail.
        EXPECT_NEAR(got.x, fresh.x, 1e-4F) << "frame " << frame << " at " << f->percent();
        EXPECT_NEAR(got.y, fresh.y, 1e-4F) << "frame " << frame << " at " << f->percent();
        EXPECT_NEAR(got.z, fresh.z, 1e-4F) << "frame " << frame << " at " << f->percent();
        EXPECT_NEAR(got.w, fresh.w, 1e-4F) << "frame " << frame << " at " << f->percent();
      }
    }
    for (SplineFollower* f : followers) Destroy(f->gameObject());
    Destroy(spline->gameObject());
    Frames(1);
  }
}

TEST_F(SplineFollowerTest, ACopyFollowsTheCopiedSpline) {
  GameObject* track = CreateGameObject("track");
  Spline* spline = MakeSpline(Circle(3, 8), true, track);
  // The runner sits beside the spline under the track, so one Instantiate copies both and the
  // reference between them can be carried over to the copy.
  GameObject* runner = CreateGameObject("runner", track);
  runner->AddComponent<SplineFollower>()->SetSpline(spline);
  GameObject* copy = Instantiate(*track);
  // Sets the copies apart: following its own spline puts the copied runner at (10, 0, 3), while
  // following the original would put it at (0, 0, 3).
  copy->transform().SetPosition({10, 0, 0});
  auto* copied = copy->GetComponentInChildren<SplineFollower>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->spline(), copy->GetComponentInChildren<Spline>());
  Frames(1);
  EXPECT_TRUE(Near(copied->transform().position(), {10, 0, 3}, 1e-3F));
}

TEST_F(SplineFollowerTest, ALostSplineLeavesTheObjectWhereItIs) {
  Spline* spline = MakeSpline(Circle(3, 8), true);
  auto* follower = CreateGameObject("runner")->AddComponent<SplineFollower>();
  follower->SetSpline(spline);
  // With a speed set, a follower that went on moving after losing its spline would leave the
  // recorded position.
  follower->SetFollowSpeed(1);
  Frames(1);
  const Vector3 at = follower->transform().position();
  Destroy(spline->gameObject());
  Frames(3);
  EXPECT_EQ(follower->spline(), nullptr);
  EXPECT_EQ(follower->transform().position(), at);
}

// Without rotation the follower keeps its own turn and only its position follows, also on a
// turning spline where a still follower with rotation takes the kept look.
TEST_F(SplineFollowerTest, PositionOnlyFollowerKeepsItsTurn) {
  GameObject* track = CreateGameObject("track");
  Spline* spline = MakeSpline(Uneven(), true, track);
  auto* follower = CreateGameObject("runner")->AddComponent<SplineFollower>();
  follower->SetApplyRotation(false);
  follower->SetSpline(spline);
  follower->SetPercent(0.35);
  const Quaternion own = Quaternion::Euler(0, 70, 0);
  // Set after the spline, so the frames that follow are what could overwrite it. The track then
  // turns 25 degrees a frame, which would show in the runner's rotation if it were applied.
  follower->transform().SetRotation(own);
  for (int k = 0; k < 4; ++k) {
    track->transform().Rotate({0, 25, 0});
    Frames(1);
    EXPECT_TRUE(Near(follower->transform().position(), spline->EvaluatePosition(0.35), 1e-5F)) << k;
    EXPECT_LT(Angle(follower->transform().rotation(), own), 0.01F) << k;
  }
}

}  // namespace
}  // namespace engine
