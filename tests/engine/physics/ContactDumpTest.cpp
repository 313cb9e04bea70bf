// Every enter and exit of whole scenes, frame by frame, against the digest of
// a dump from a build known to be right: the pass's shortcuts must not add,
// drop or reorder a single contact change. A runner track at several
// frame rates and speeds, runners switched off and on, growing shapes, and
// random movers whose trigger flags, shapes and sweeps change under them.
// On a mismatch the dump is written out to compare against a known-good build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using test::Slider;
using test::Turner;

// "<frame> <own object> enter|exit <other object>", one line each.
class DumpLog : public Component, public TriggerListener {
 public:
  // The string is borrowed, not owned: it has to outlive the component, and several logs append to
  // the same one so that their lines interleave in the order they were told.
  explicit DumpLog(std::string* dump) : mDump(dump) {}
  // The line is written before the hook runs, so whatever the hook sets off, such as an exit, is
  // logged after the enter that caused it.
  void OnTriggerEnter(Collider& other) override {
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

  std::function<void(Collider&)> onEnter;

 private:
  // The first name is the listener's object and the last is the collider's. They differ for a
  // runner: its log says "r3 enter p5" while the pin's says "p5 enter b3". The frame number is
  // part of the text, so a contact told one frame late changes the digest.
  void Write(const char* what, Collider& other) {
    *mDump += std::to_string(Time::frameCount()) + ' ' + gameObject()->name() + ' ' + what + ' ' +
              other.gameObject()->name() + '\n';
  }
  std::string* mDump;
};

// Small and the same everywhere, unlike the standard distributions.
class Dice {
 public:
  // The added 1 makes seed 0 start from state 1. A state of zero would stay zero through the
  // shifts and xors of Next().
  explicit Dice(std::uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  // A xorshift step that hands out the upper half of the state. Each call moves the state on, so
  // adding, dropping or reordering one draw changes the values that follow it, and with them the
  // stored digests.
  std::uint32_t Next() {
    mState ^= mState << 13;
    mState ^= mState >> 7;
    mState ^= mState << 17;
    return static_cast<std::uint32_t>(mState >> 32);
  }
  // Dropping 8 bits leaves 24, which a float holds exactly, so the factor runs from 0 to just
  // under 1. From -5 to 5, a draw of 8388608 gives 0. Rounding in the sum can still land on hi.
  float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0F; }
  // Uses up one draw whatever the answer; n must not be zero.
  bool OneIn(std::uint32_t n) { return Next() % n == 0; }

 private:
  std::uint64_t mState;
};

// Xors in a byte, then multiplies, so the order of the lines counts as well as their content. The
// start value and multiplier are baked into the expected digests below.
std::uint64_t Digest(const std::string& text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const char c : text) {
    // Without the cast, a char above 127 would be sign-extended where char is signed and give
    // another digest there.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Angle 0 is forward (+z) and 90 is right (+x): radius 6 at 90 degrees gives x = 6 and z close to
// 0.
Vector3 OnCircle(float radius, float degrees) {
  const float a = degrees * kDeg2Rad;
  return {radius * std::sin(a), 0, radius * std::cos(a)};
}

class ContactDumpTest : public pinloop::test::PinloopTest {
 protected:
  std::string dump;

  // runners[k] is the parent of bodies[k], so destroying a runner leaves both entries unusable.
  struct Track {
    GameObject* root = nullptr;
    std::vector<GameObject*> runners;
    std::vector<GameObject*> bodies;
    std::vector<GameObject*> pins;
  };

  // Runners at three speeds on a turning circle, their small spheres on a
  // child beside them, passing thin pin boxes that stand on the track.
  Track BuildTrack(int runners = 24, int pins = 18) {
    constexpr float kRadius = 6;
    Track track;
    track.root = CreateGameObject("track");
    track.root->AddComponent<Turner>(-40.0F);
    GameObject* splineObject = CreateGameObject("spline", track.root);
    auto* spline = splineObject->AddComponent<Spline>();
    for (int k = 0; k < 16; ++k) {
      // Sixteen points 22.5 degrees apart go round once; the last is at 337.5 and the first is not
      // repeated.
      CreateGameObject("point", splineObject)->transform().SetLocalPosition(OnCircle(kRadius, 22.5F * k));
    }
    for (int k = 0; k < runners; ++k) {
      GameObject* runner = CreateGameObject("r" + std::to_string(k), track.root);
      auto* follower = runner->AddComponent<SplineFollower>();
      follower->SetSpeedUnit(SplineSpeedUnit::UnitsPerSecond);
      // Speeds of 2, 3 and 4 units per second by turns, so faster runners gain on slower ones.
      follower->SetFollowSpeed(2.0F + static_cast<float>(k % 3));
      follower->SetSpline(spline);
      // Spreads the starts evenly: of 24 runners, number 6 starts at 0.25. The cast keeps this
      // from being an integer division, which would put them all at 0.
      follower->SetPercent(static_cast<double>(k) / runners);
      GameObject* body = CreateGameObject("b" + std::to_string(k), runner);
      body->transform().SetLocalPosition({k % 2 == 0 ? -0.4F : 0.4F, 0.5F, 0});
      auto* sphere = body->AddComponent<SphereCollider>();
      sphere->SetRadius(0.3F);
      // The log sits on the runner while the collider is on its child, so contacts reach it as a
      // listener on an ancestor.
      runner->AddComponent<DumpLog>(&dump);
      track.runners.push_back(runner);
      track.bodies.push_back(body);
    }
    for (int k = 0; k < pins; ++k) {
      const float angle = 7.0F + 360.0F * static_cast<float>(k) / static_cast<float>(pins);
      GameObject* pin = CreateGameObject("p" + std::to_string(k), track.root);
      pin->transform().SetLocalPosition(OnCircle(kRadius, angle));
      // The extra 90 degrees lays the box's 1.6 side along the track and its 0.5 side across it.
      pin->transform().SetLocalRotation(Quaternion::Euler(0, angle + 90.0F, 0));
      auto* box = pin->AddComponent<BoxCollider>();
      box->SetSize({0.5F, 2, 1.6F});
      // Raised by half its height, the box spans 0 to 2, which covers the bodies' spheres at 0.2
      // to 0.8.
      box->SetCenter({0, 1, 0});
      pin->AddComponent<DumpLog>(&dump);
      track.pins.push_back(pin);
    }
    return track;
  }

  // Runs `frames` frames of `dt`, calling `between(frame)` before each.
  void Run(int frames, double dt, const std::function<void(int)>& between = {}) {
    for (int f = 0; f < frames; ++f) {
      // An empty std::function throws when called, hence the test. Changes made by the hook fall
      // between frames, not inside an update.
      if (between) between(f);
      Frames(1, dt);
    }
  }

  // The line count hints at the kind of mismatch: if it agrees and the digest does not, lines were
  // altered or reordered rather than simply lost. These checks do not stop the test, so the dump
  // still gets written and later cases still run.
  void ExpectDump(std::uint64_t digest, std::size_t lines, const std::string& name) {
    EXPECT_EQ(Lines(dump), lines) << name;
    EXPECT_EQ(Digest(dump), digest) << name;
    if (Digest(dump) != digest) {
      const std::string path = ::testing::TempDir() + "contact-dump-" + name + ".txt";
      std::ofstream(path) << dump;
      ADD_FAILURE() << "dump of " << name << " written to " << path;
    }
  }
};

// Covers three seconds of unscaled time at each rate, 60 frames at 20 fps and 720 at 240. Digests
// are not comparable between rates, since the lines carry frame numbers.
TEST_F(ContactDumpTest, RunnerTrackAtFrameRatesAndSpeeds) {
  struct Case {
    int fps;
    double speed;
    std::uint64_t digest;
    std::size_t lines;
  };
  const Case cases[] = {
      {20, 1, 17413029823823182449ULL, 504}, {20, 4, 2614180938549962553ULL, 1800},
      {60, 1, 14375122875400596033ULL, 508}, {60, 4, 18410830217982945615ULL, 1836},
      {144, 1, 8526420935593893289ULL, 512}, {144, 4, 7623305810361138443ULL, 1848},
      {240, 1, 9872959187132271289ULL, 512}, {240, 4, 13472718952847642761ULL, 1848},
  };
  for (const Case& c : cases) {
    const std::string name = "track-" + std::to_string(c.fps) + "fps-x" + std::to_string(static_cast<int>(c.speed));
    SCOPED_TRACE(name);
    ResetAll();
    // Cleared after the reset, so nothing the previous scene's logs wrote is left in this case's
    // dump.
    dump.clear();
    Engine::Get().SetTimeScale(c.speed);
    BuildTrack();
    Run(static_cast<int>(c.fps * 3), 1.0 / c.fps);
    ExpectDump(c.digest, c.lines, name);
  }
}

TEST_F(ContactDumpTest, RunnersSwitchedOffAndOnDestroyedAndPut) {
  Track track = BuildTrack();
  Run(360, 1.0 / 60, [&track](int f) {
    for (std::size_t k = 0; k < track.runners.size(); ++k) {
      // Staggers the runners by 7 frames each. Runner 0 goes off at frame 10 and on at 40; runner
      // 4 goes off at 72 and on at 102, having first reached phase 40 at frame 12 while still
      // active.
      const int phase = (f + static_cast<int>(k) * 7) % 90;
      GameObject* runner = track.runners[k];
      // Has to come before bodies[k] is read, because the body is a child of the destroyed runner.
      if (runner == nullptr) continue;
      if (k % 4 == 0 && phase == 10) runner->SetActive(false);
      if (k % 4 == 0 && phase == 40) runner->SetActive(true);
      auto* sphere = track.bodies[k]->GetComponent<SphereCollider>();
      if (k % 4 == 1 && phase == 20) sphere->SetEnabled(false);
      if (k % 4 == 1 && phase == 33) sphere->SetEnabled(true);
      if (k % 4 == 2 && phase == 50) {
        // Put at another place on the track: no sweep to it.
        auto* follower = runner->GetComponent<SplineFollower>();
        // fmod wraps past the end of the track: 0.8 becomes 0.17.
        follower->SetPercent(std::fmod(follower->percent() + 0.37, 1.0));
        Physics::SkipSweep(*runner);
      }
    }
    if (f == 200) {
      Destroy(track.runners[3]);
      track.runners[3] = nullptr;
    }
    if (f == 230) Destroy(track.pins[5]);
    // Removes just the component: the track stands still for the remaining 100 frames while the
    // runners go on along it.
    if (f == 260) Destroy(track.root->GetComponent<Turner>());
  });
  ExpectDump(10402650258703005347ULL, 1166, "switched");
}

TEST_F(ContactDumpTest, GrowingBodiesAndPins) {
  Track track = BuildTrack(12, 9);
  // One runner's sphere off its object's origin, so a growing scale carries it off its path.
  track.bodies[1]->GetComponent<SphereCollider>()->SetCenter({0.2F, 0, 0.1F});
  Run(300, 1.0 / 60, [&track](int f) {
    const float t = static_cast<float>(f) / 60.0F;
    for (std::size_t k = 0; k < track.bodies.size(); ++k) {
      const float grow = 1.0F + 0.6F * std::sin(t * 3.0F + static_cast<float>(k));
      if (k % 3 == 0) track.bodies[k]->transform().SetLocalScale({grow, grow, grow});
      // Uneven on purpose: as grow runs from 0.4 to 1.6, z runs from 1.8 down to 1.2. A sphere
      // takes the largest axis of its scale, so its radius follows z until grow passes 4/3 and x
      // after that.
      if (k % 3 == 1) track.bodies[k]->transform().SetLocalScale({grow, 1, 2.0F - grow * 0.5F});
    }
    for (std::size_t k = 0; k < track.pins.size(); k += 2) {
      const float pulse = 1.0F + 0.3F * std::sin(t * 5.0F + static_cast<float>(k));
      // Pulses for 40 frames, then holds the last scale for 40. Centre height and half height
      // scale together, so the pin's base stays at 0 while its top moves between 1.4 and 2.6.
      if ((f / 40) % 2 == 0) track.pins[k]->transform().SetLocalScale({1, pulse, 1});
    }
    // This and the pin's new size change a shape through its collider, without touching the
    // transform.
    if (f == 120) track.bodies[4]->GetComponent<SphereCollider>()->SetRadius(0.8F);
    if (f == 180) track.pins[3]->GetComponent<BoxCollider>()->SetSize({1.5F, 2, 1.6F});
  });
  ExpectDump(318961244346995179ULL, 188, "growing");
}

// One dice drives both the scene and the changes made to it, so setup and per-frame draws form a
// single sequence.
TEST_F(ContactDumpTest, RandomMoversWithChangingTriggersShapesAndSweeps) {
  struct Case {
    std::uint64_t seed;
    std::uint64_t digest;
    std::size_t lines;
  };
  for (const Case& c : {Case{1, 10806100726738898763ULL, 259}, Case{2, 15338790127573568583ULL, 384},
                        Case{3, 12844756530464636455ULL, 515}}) {
    const std::string name = "random-" + std::to_string(c.seed);
    SCOPED_TRACE(name);
    ResetAll();
    dump.clear();
    Dice dice(c.seed);
    std::vector<GameObject*> movers;
    for (int k = 0; k < 30; ++k) {
      GameObject* o = CreateGameObject("m" + std::to_string(k));
      // Draws inside braces are made left to right, so x, y and z take theirs in a fixed order.
      o->transform().SetPosition({dice.Between(-5, 5), dice.Between(-1, 1), dice.Between(-5, 5)});
      o->transform().SetRotation(Quaternion::Euler(dice.Between(0, 360), dice.Between(0, 360), 0));
      Collider* collider = nullptr;
      if (k % 3 == 0) {
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({dice.Between(0.1F, 1.5F), dice.Between(0.1F, 1.5F), dice.Between(0.1F, 1.5F)});
        collider = box;
      } else {
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(dice.Between(0.05F, 0.8F));
        collider = sphere;
      }
      if (k % 4 == 1) collider->SetCenter({dice.Between(-0.5F, 0.5F), 0, dice.Between(-0.5F, 0.5F)});
      // About a third start solid. Two solid colliders tell nothing when they meet, so flipping
      // the flag later can start or end contacts without any movement.
      collider->SetIsTrigger(!dice.OneIn(3));
      // A third of them stand still; the rest slide, some turning as they go.
      if (k % 3 != 2) o->AddComponent<Slider>(Vector3{dice.Between(-6, 6), dice.Between(-1, 1), dice.Between(-6, 6)});
      // Some of the movers without a Slider, such as number 5, turn on the spot. Slider moves in
      // world space, so turning does not bend a path.
      if (k % 5 == 0) o->AddComponent<Turner>(dice.Between(-400, 400));
      auto* log = o->AddComponent<DumpLog>(&dump);
      if (k % 7 == 3) {
        // Leaves the pass from inside a contact it is told of.
        int enters = 0;
        // The closure keeps its own copy of enters, which mutable lets it count up across calls;
        // the third, sixth and so on switch the object off. The loop below may switch it on again.
        log->onEnter = [o, enters](Collider&) mutable {
          if (++enters % 3 == 0) o->SetActive(false);
        };
      }
      movers.push_back(o);
    }
    Run(400, 1.0 / 60, [&](int f) {
      for (GameObject* o : movers) {
        // Back towards the middle when far out, so they keep meeting.
        const Vector3 p = o->transform().position();
        if (p.SqrMagnitude() > 64) {
          // Beyond 8 units the mover is put on the opposite side, from x = 9 to -7.2. Its velocity
          // is unchanged, so it now heads inwards. When the sweep is not skipped, the jump counts
          // as a move across the scene.
          o->transform().SetPosition(p * -0.8F);
          if (dice.OneIn(2)) Physics::SkipSweep(*o);
        }
        Collider* collider = o->GetComponent<Collider>();
        if (dice.OneIn(60)) collider->SetIsTrigger(!collider->isTrigger());
        if (dice.OneIn(90)) {
          // Boxes are shifted instead of resized, which also replaces any x and z offset given at
          // setup.
          if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
            sphere->SetRadius(dice.Between(0.05F, 0.8F));
          } else {
            collider->SetCenter({0, dice.Between(-0.3F, 0.3F), 0});
          }
        }
        if (dice.OneIn(120)) o->transform().SetLocalScale({dice.Between(0.5F, 1.5F), 1, dice.Between(0.5F, 1.5F)});
        if (dice.OneIn(150)) collider->SetEnabled(!collider->enabled());
        // Draws only for an inactive mover. The number of draws thus depends on earlier contacts,
        // and one wrong contact can change the rest of the run.
        if (!o->activeSelf() && dice.OneIn(20)) o->SetActive(true);
        if (dice.OneIn(200)) {
          o->transform().SetPosition({dice.Between(-4, 4), 0, dice.Between(-4, 4)});
          Physics::SkipSweep(*o);
        }
      }
      // Happens at frames 96, 193, 290 and 387, replacing movers 6, 13, 20 and 27.
      if (f % 97 == 96) {
        // One mover replaced by a copy, which comes in under a new number.
        GameObject* gone = movers[static_cast<std::size_t>(f) % movers.size()];
        // Copied before the original is destroyed; the mark added to the name tells the two apart
        // in the dump.
        GameObject* copy = Instantiate(*gone);
        copy->SetName(gone->name() + "'");
        copy->AddComponent<Slider>(Vector3{dice.Between(-6, 6), 0, dice.Between(-6, 6)});
        copy->AddComponent<DumpLog>(&dump);
        Destroy(gone);
        // The slot must take the copy, or the next frame's loop would reach the destroyed object.
        movers[static_cast<std::size_t>(f) % movers.size()] = copy;
      }
    });
    ExpectDump(c.digest, c.lines, name);
  }
}

}  // namespace
}  // namespace engine
