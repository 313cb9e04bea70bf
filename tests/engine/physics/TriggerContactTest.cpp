#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Slider;
using test::Turner;

class TriggerContactTest : public pinloop::test::PinloopTest {
 protected:
  std::vector<std::string> log;

  // A runner: the listener on the root, the small sphere on a child, as runner models have it.
  GameObject* MakeRunner(const std::string& name, Vector3 at, float radius = 0.1F) {
    GameObject* runner = CreateGameObject(name);
    runner->transform().SetPosition(at);
    runner->AddComponent<ContactLog>(&log);
    GameObject* body = CreateGameObject(name + "-body", runner);
    body->AddComponent<SphereCollider>()->SetRadius(radius);
    return runner;
  }
  GameObject* MakePin(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* pin = CreateGameObject(name, parent);
    pin->SetTag("CheckPoint");
    pin->transform().SetPosition(at);
    pin->AddComponent<BoxCollider>()->SetSize({0.2F, 0.2F, 0.2F});
    pin->AddComponent<ContactLog>(&log);
    return pin;
  }
  static Collider& BodyOf(GameObject* runner) { return *runner->GetComponentInChildren<Collider>(); }
};

// A point on the circle of radius r at an angle about the vertical axis (0 is forward, 90 is right).
Vector3 OnCircle(float radius, float degrees) {
  return {radius * std::sin(degrees * kDeg2Rad), 0, radius * std::cos(degrees * kDeg2Rad)};
}

// What moves: the track with the runner on it past still pins, the pins past a
// still runner, or the runner running along a track that turns with its pins.
enum class Motion { TrackTurns, PinsTurn, RunnerRuns };

TEST_F(TriggerContactTest, ARunnerOnATurningTrackMeetsEveryPinOncePerLap) {
  constexpr float kRadius = 3;
  constexpr int kPins = 6;
  constexpr int kLaps = 2;
  constexpr float kTrackSpeed = -100;  // degrees per second at speed factor 1
  const int factors[] = {1, 2, 4};
  const int rates[] = {20, 30, 60, 144, 240};
  for (const Motion motion : {Motion::TrackTurns, Motion::PinsTurn, Motion::RunnerRuns}) {
    const bool pinsTurn = motion != Motion::TrackTurns;
    const bool splineTurns = motion != Motion::PinsTurn;
    for (const int factor : factors) {
      for (const int fps : rates) {
        SCOPED_TRACE(::testing::Message()
                     << "x" << factor << " at " << fps << " fps, motion " << static_cast<int>(motion));
        ResetAll();
        log.clear();
        // The turning part; the spline turns with it, or the pins do.
        GameObject* turning = CreateGameObject("turning");
        turning->AddComponent<Turner>(kTrackSpeed * static_cast<float>(factor));
        GameObject* splineObject = CreateGameObject("spline", splineTurns ? turning : nullptr);
        auto* spline = splineObject->AddComponent<Spline>();
        for (int k = 0; k < 12; ++k)
          CreateGameObject("p", splineObject)->transform().SetLocalPosition(OnCircle(kRadius, 30.0F * k));

        // The runner starts half-way between two pins, at fraction 0 (angle 0).
        GameObject* runner = MakeRunner("runner", {});
        auto* follower = runner->AddComponent<SplineFollower>();
        follower->SetSpline(spline);
        follower->SetPercent(0);
        if (motion == Motion::RunnerRuns) {
          // As fast along the track as the track turns, so a lap takes as long.
          follower->SetSpeedUnit(SplineSpeedUnit::FractionPerSecond);
          follower->SetFollowSpeed(std::abs(kTrackSpeed) * static_cast<float>(factor) / 360.0F);
        }
        std::vector<GameObject*> pins;
        for (int k = 0; k < kPins; ++k) {
          const float angle = 30.0F + 360.0F * static_cast<float>(k) / kPins;
          GameObject* pin = MakePin("pin" + std::to_string(k), OnCircle(kRadius, angle), pinsTurn ? turning : nullptr);
          pin->transform().SetRotation(Quaternion::Euler(0, angle, 0));
          pins.push_back(pin);
        }

        const double dt = 1.0 / fps;
        const double degreesPerFrame = std::abs(kTrackSpeed) * factor * dt;
        Frames(static_cast<int>(std::ceil(kLaps * 360.0 / degreesPerFrame)), dt);

        auto* runnerLog = runner->GetComponent<ContactLog>();
        EXPECT_EQ(runnerLog->enters, kLaps * kPins);
        EXPECT_EQ(runnerLog->exits, kLaps * kPins);
        for (GameObject* pin : pins) {
          EXPECT_EQ(pin->GetComponent<ContactLog>()->enters, kLaps) << pin->name();
          EXPECT_EQ(pin->GetComponent<ContactLog>()->exits, kLaps) << pin->name();
        }
        // Each pass is an enter then an exit of the same pin, the pins in turning order.
        std::vector<std::string> runnerLines;
        for (const std::string& line : log) {
          if (line.rfind("runner ", 0) == 0) runnerLines.push_back(line);
        }
        ASSERT_EQ(runnerLines.size(), static_cast<std::size_t>(2 * kLaps * kPins));
        for (std::size_t i = 0; i < runnerLines.size(); i += 2) {
          // The track turns backwards: a turning runner meets pin 5, 4, ...; turning pins come to it as 0, 1, ...,
          // and a running runner meets them in that order too.
          const int pass = static_cast<int>(i / 2) % kPins;
          const int pin = pinsTurn ? pass : kPins - 1 - pass;
          EXPECT_EQ(runnerLines[i], "runner enter pin" + std::to_string(pin));
          EXPECT_EQ(runnerLines[i + 1], "runner exit pin" + std::to_string(pin));
        }
      }
    }
  }
}

TEST_F(TriggerContactTest, PassesWithinOneFrameAreToldInTheOrderTheyHappened) {
  // 10 units in one frame past two pins 3 units apart; the runner was enabled first, so it hears first.
  GameObject* runner = MakeRunner("runner", {-1, 0, 0});
  runner->AddComponent<Slider>(Vector3{200, 0, 0});
  MakePin("B", {5, 0, 0});
  MakePin("A", {2, 0, 0});
  Frames(2, 1.0 / 20);
  // B was enabled before A, yet A is met first: the moment decides, not the pair order.
  const std::vector<std::string> inTime = {
      "runner enter A", "A enter runner-body", "runner exit A", "A exit runner-body",
      "runner enter B", "B enter runner-body", "runner exit B", "B exit runner-body",
  };
  EXPECT_EQ(log, inTime);
}

TEST_F(TriggerContactTest, ListenersOnTheColliderObjectComeBeforeItsAncestors) {
  GameObject* runner = MakeRunner("runner", {});
  GameObject* body = runner->children().front();
  auto* own = body->AddComponent<ContactLog>(&log);
  GameObject* pin = MakePin("pin", {});
  Frames(1);
  EXPECT_EQ(own->enters, 1);
  EXPECT_EQ(runner->GetComponent<ContactLog>()->enters, 0);
  EXPECT_TRUE(pin->CompareTag("CheckPoint"));
  EXPECT_TRUE(Physics::InContact(BodyOf(runner), *pin->GetComponent<Collider>()));
}

TEST_F(TriggerContactTest, PairsThatCannotMeetStaySilent) {
  // Two solid colliders, and two triggers on one object.
  GameObject* a = MakePin("a", {});
  GameObject* b = MakePin("b", {});
  a->GetComponent<Collider>()->SetIsTrigger(false);
  b->GetComponent<Collider>()->SetIsTrigger(false);
  GameObject* c = MakePin("c", {5, 0, 0});
  c->AddComponent<SphereCollider>();
  Frames(3);
  EXPECT_TRUE(log.empty());
  // One trigger is enough.
  b->GetComponent<Collider>()->SetIsTrigger(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
}

TEST_F(TriggerContactTest, AColliderLeavingDuringContactEndsItOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject* runner, GameObject* pin)> leave;
    std::function<void(GameObject* runner, GameObject* pin)> comeBack;  // null when gone for good
    int pinExits;  // the pin's own listener hears the exit unless it is destroyed with it
  };
  const Case cases[] = {
      {"pin destroyed", [](GameObject*, GameObject* pin) { Destroy(pin); }, nullptr, 0},
      {"pin collider destroyed", [](GameObject*, GameObject* pin) { Destroy(pin->GetComponent<Collider>()); }, nullptr,
       1},
      {"pin deactivated", [](GameObject*, GameObject* pin) { pin->SetActive(false); },
       [](GameObject*, GameObject* pin) { pin->SetActive(true); }, 1},
      {"pin collider disabled", [](GameObject*, GameObject* pin) { pin->GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject*, GameObject* pin) { pin->GetComponent<Collider>()->SetEnabled(true); }, 1},
      {"runner body deactivated", [](GameObject* runner, GameObject*) { runner->children().front()->SetActive(false); },
       [](GameObject* runner, GameObject*) { runner->children().front()->SetActive(true); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* runner = MakeRunner("runner", {});
    GameObject* pin = MakePin("pin", {});
    auto* runnerLog = runner->GetComponent<ContactLog>();
    auto* pinLog = pin->GetComponent<ContactLog>();
    Frames(1);
    ASSERT_EQ(runnerLog->enters, 1);
    c.leave(runner, pin);
    Frames(3);
    EXPECT_EQ(runnerLog->exits, 1);
    if (c.pinExits > 0) {
      EXPECT_EQ(pinLog->exits, c.pinExits);
    }
    EXPECT_EQ(runnerLog->enters, 1);
    if (c.comeBack) {
      c.comeBack(runner, pin);
      Frames(2);
      EXPECT_EQ(runnerLog->enters, 2);
      EXPECT_EQ(runnerLog->exits, 1);
    }
  }
}

TEST_F(TriggerContactTest, AListenerEndingTheContactInItsEnterHearsOneExit) {
  struct Case {
    const char* name;
    std::function<void(Collider& other)> onEnter;
  };
  const Case cases[] = {
      {"destroys the pin", [](Collider& other) { Destroy(other.gameObject()); }},
      {"disables the pin collider", [](Collider& other) { other.SetEnabled(false); }},
      {"deactivates the pin", [](Collider& other) { other.gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    GameObject* runner = MakeRunner("runner", {});
    runner->GetComponent<ContactLog>()->onEnter = c.onEnter;
    MakePin("pin", {});
    Frames(3);
    // The pin's side never heard the enter, so it hears no exit either.
    EXPECT_EQ(log, (std::vector<std::string>{"runner enter pin", "runner exit pin"}));
  }
}

// A contact is looked after by the body enabled first; it must still end when
// that body changes places among the others, keeps other contacts, or stops
// keeping any for a while.
TEST_F(TriggerContactTest, AContactEndsWhateverHappenedToTheBodyKeepingIt) {
  struct Case {
    const char* name;
    std::function<void(std::vector<GameObject*>& earlier, GameObject* runner, GameObject* other, GameObject* pin)> meanwhile;
    int enters;  // the runner's, when it finally leaves
  };
  const auto awayAndBack = [this](GameObject* runner) {
    runner->transform().SetPosition({5, 0, 0});
    Frames(2);
    runner->transform().SetPosition({});
  };
  const Case cases[] = {
      {"colliders enabled before it leave",
       [](std::vector<GameObject*>& earlier, GameObject*, GameObject*, GameObject*) {
         for (GameObject* o : earlier) Destroy(o);
       },
       1},
      {"another contact it kept ends", [](std::vector<GameObject*>&, GameObject*, GameObject* other,
                                          GameObject*) { Destroy(other); },
       1},
      {"its contacts end and start again",
       [&awayAndBack](std::vector<GameObject*>&, GameObject* runner, GameObject* other, GameObject*) {
         Destroy(other);
         awayAndBack(runner);
       },
       2},
      {"it leaves and comes back after the runner",
       [this](std::vector<GameObject*>&, GameObject*, GameObject*, GameObject* pin) {
         auto* collider = pin->GetComponent<Collider>();
         collider->SetEnabled(false);
         Frames(1);
         collider->SetEnabled(true);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    log.clear();
    std::vector<GameObject*> earlier;
    for (int k = 0; k < 3; ++k) earlier.push_back(MakePin("far" + std::to_string(k), {10.0F + k, 0, 0}));
    GameObject* pin = MakePin("pin", {});
    GameObject* runner = MakeRunner("runner", {});
    GameObject* other = MakeRunner("other", {0.05F, 0, 0});
    Frames(1);
    ASSERT_TRUE(Physics::InContact(*pin->GetComponent<Collider>(), BodyOf(runner)));
    c.meanwhile(earlier, runner, other, pin);
    Frames(2);
    // (The runner's body also meets the other runner's, which is not counted here.)
    const auto told = [this](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    ASSERT_EQ(told("runner enter pin"), c.enters);
    ASSERT_EQ(told("runner exit pin"), c.enters - 1);
    runner->transform().SetPosition({-5, 0, 0});
    Frames(2);
    EXPECT_EQ(told("runner exit pin"), c.enters);
    EXPECT_EQ(told("pin exit runner-body"), c.enters);
    EXPECT_FALSE(Physics::InContact(*pin->GetComponent<Collider>(), BodyOf(runner)));
  }
}

TEST_F(TriggerContactTest, AColliderPutSomewhereIsNotSweptOnTheWay) {
  GameObject* runner = MakeRunner("runner", {-5, 0, 0});
  MakePin("pin", {});
  Frames(1);
  runner->transform().SetPosition({5, 0, 0});
  Physics::SkipSweep(*runner);
  Frames(1);
  EXPECT_TRUE(log.empty());
  // Moved the same way without the skip, it passes the pin.
  runner->transform().SetPosition({-5, 0, 0});
  Frames(1);
  EXPECT_EQ(log.size(), 4U);
}

}  // namespace
}  // namespace engine
