// A sphere crossing a still box in a few samples within one frame: the sample
// at which a contact starts or ends is its moment, and the moments order the
// frame's changes. Wherever that sample falls (clearly in, clearly out, a hair
// either side of the box's face), the pass must find the sample that sampling
// the exact motion finds, however it gets there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "PhysicsTestParts.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidMotion.h"
#include "engine/physics/SphereCollider.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

using test::ContactLog;

constexpr float kRadius = 0.25F;
constexpr float kBoxSide = 1.0F;  // a cube: overlaps a sphere on its axis within 0.75 of its centre

// Either a slide along x past a box at the origin, or a turn about a vertical
// axis 3 units behind the box, from `from` degrees by `turn` (0 is on the box).
struct Crossing {
  const char* name;
  float from;
  float to;  // the slide's end
  float turn = 0;
};

Pose PoseOn(const Crossing& c, bool end, Vector3 origin) {
  if (c.turn == 0) return {origin + Vector3{end ? c.to : c.from, 0, 0}, Quaternion::Identity(), Vector3::One()};
  const Quaternion r = Quaternion::AngleAxis(c.from + (end ? c.turn : 0), Vector3::Up());
  const Vector3 pivot = origin + Vector3{0, 0, 3};
  return {pivot + r * Vector3{0, 0, -3}, r, Vector3::One()};
}

WorldShape SphereAt(Vector3 center) {
  WorldShape s;
  s.center = center;
  s.radius = kRadius;
  s.halfExtents = Vector3::One() * kRadius;
  return s;
}

struct Change {
  double time;
  std::size_t pair;
  bool enter;
};

// The changes that sampling the exact motion gives, as the pass spaces its samples.
std::vector<Change> SampledChanges(const Crossing& c, std::size_t pair, Vector3 origin) {
  WorldShape box;
  box.kind = WorldShape::Kind::Box;
  box.center = origin;
  box.halfExtents = Vector3::One() * (kBoxSide * 0.5F);
  box.radius = box.halfExtents.Magnitude();
  const Pose from = PoseOn(c, false, origin);
  const Pose to = PoseOn(c, true, origin);
  const RigidMotion motion(from, to);
  const float step = Physics::kStepFraction * std::min(kRadius, kBoxSide * 0.5F);
  const int steps = std::clamp(
      static_cast<int>(std::ceil(static_cast<double>(motion.PathLength(from.position)) / static_cast<double>(step))), 1,
      Physics::kMaxSubSteps);
  std::vector<Change> changes;
  bool state = Overlaps(SphereAt(from.position), box);
  for (int s = 1; s <= steps; ++s) {
    const float u = s == steps ? 1.0F : static_cast<float>(s) / static_cast<float>(steps);
    const bool now = Overlaps(SphereAt(motion.At(u).position), box);
    if (now != state) changes.push_back({static_cast<double>(s) / steps, pair, now});
    state = now;
  }
  return changes;
}

class TriggerSampleTest : public pinloop::test::PinloopTest {
 protected:
  std::vector<std::string> log;

  GameObject* Listened(const std::string& name, Vector3 at) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<ContactLog>(&log);
    return o;
  }
};

TEST_F(TriggerSampleTest, EveryCrossingChangesAtTheSampleTheExactMotionGives) {
  // Each pair far from the others, its mover enabled before its box; all move
  // in the same frame, so the frame's order shows the moment of each change.
  const std::vector<Crossing> crossings = {
      {"in only at the end", -0.95F, -0.73F},
      {"in at the middle", -0.85F, -0.63F},
      {"in at the second of three", -0.9F, -0.62F},
      // The loose bound of the way reaches a third sample, the exact way does not.
      {"in at the middle of two, a hair short of three", -0.85F, -0.6001F},
      {"a hair inside at the middle", -0.87F, -0.629998F},
      {"a hair outside at the middle", -0.87F, -0.630002F},
      {"just inside at the middle", -0.87F, -0.628F},
      {"just outside at the middle", -0.87F, -0.632F},
      {"touching at the middle", -0.87F, -0.63F},
      {"out only at the end", -0.6F, -0.82F},
      {"out at the middle", -0.65F, -0.87F},
      {"a hair inside at the middle going out", -0.629998F, -0.87F},
      {"a hair outside at the middle going out", -0.630002F, -0.87F},
      {"just inside at the middle going out", -0.628F, -0.87F},
      {"just outside at the middle going out", -0.632F, -0.87F},
      {"through in sixteen", -1.0F, 1.0F},
      {"through in many", -3.0F, 3.0F},
      {"turning in at the end", -19.0F, 0, 6.0F},
      {"turning in at the second of three", -18.0F, 0, 6.0F},
      {"turning out at the middle", 12.0F, 0, 4.0F},
      {"turning through", -20.0F, 0, 40.0F},
  };
  // Enabled first and moving too little for more than the one sample at the
  // end of the frame: every change before the end comes before its enter,
  // every one at the end after it.
  const Vector3 away{0, 0, -20};
  GameObject* anchor = Listened("anchor", away + Vector3{-0.76F, 0, 0});
  anchor->AddComponent<SphereCollider>()->SetRadius(kRadius);
  Listened("anchor box", away)->AddComponent<BoxCollider>()->SetSize(Vector3::One() * kBoxSide);
  std::vector<std::tuple<GameObject*, GameObject*, Vector3>> pairs;
  std::vector<Change> expected{{1.0, 0, true}};
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    // Near the world's origin, where rounding is least and the pass decides closest to the face.
    const Vector3 origin{12.0F * static_cast<float>(i % 5) - 24, 0, 12.0F * static_cast<float>(i / 5) - 18};
    const Pose start = PoseOn(crossings[i], false, origin);
    GameObject* mover = Listened("mover" + std::to_string(i), start.position);
    mover->transform().SetRotation(start.rotation);
    mover->AddComponent<SphereCollider>()->SetRadius(kRadius);
    GameObject* box = Listened("box" + std::to_string(i), origin);
    box->AddComponent<BoxCollider>()->SetSize(Vector3::One() * kBoxSide);
    pairs.emplace_back(mover, box, origin);
    const std::vector<Change> changes = SampledChanges(crossings[i], i + 1, origin);
    expected.insert(expected.end(), changes.begin(), changes.end());
  }
  Frames(1);
  log.clear();
  anchor->transform().SetPosition(away + Vector3{-0.74F, 0, 0});
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const auto& [mover, box, origin] = pairs[i];
    const Pose end = PoseOn(crossings[i], true, origin);
    mover->transform().SetPositionAndRotation(end.position, end.rotation);
  }
  Frames(1);

  // In time order; at one moment, the pair enabled first.
  std::stable_sort(expected.begin(), expected.end(), [](const Change& a, const Change& b) { return a.time < b.time; });
  std::vector<std::string> lines;
  for (const Change& c : expected) {
    // Pair 0 is the anchor, pair i + 1 the crossing i.
    const std::string mover = c.pair == 0 ? "anchor" : "mover" + std::to_string(c.pair - 1);
    const std::string box = c.pair == 0 ? "anchor box" : "box" + std::to_string(c.pair - 1);
    const std::string what = c.enter ? " enter " : " exit ";
    lines.push_back(mover + what + box);
    lines.push_back(box + what + mover);
  }
  EXPECT_EQ(log, lines);
  // The crossings change at the end and before it, or the order would show nothing.
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const Change& c) { return c.time < 1; }));
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const Change& c) { return c.pair != 0 && c.time == 1; }));
}

}  // namespace
}  // namespace engine
