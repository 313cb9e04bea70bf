#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/Transform.h"
#include "engine/physics/AxisSweep.h"
#include "engine/physics/BoxFrame.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListeners.h"
#include "engine/physics/RigidMotion.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Thinner shapes are sampled as if they had this half-size; the step cap bounds the rest.
constexpr float kSmallestResolvedSize = 1e-4F;
// Names no settings of a collider: its shapeVersion counts up from 0.
constexpr std::uint64_t kNoSettings = ~std::uint64_t{0};

// A contact between two colliders, kept by the one enabled first. The flags
// say which sides were told of the enter, so only they are told of the exit.
struct Contact {
  std::uint64_t partner = 0;
  bool toldFirst = false;
  bool toldSecond = false;
  std::size_t partnerIndex = 0;  // where the partner was last found among the bodies
  // A sphere moving through a still shape: its reach to it at the end of the
  // last pass, where this one starts, under the names of both shapes there.
  std::uint64_t reachMover = 0;
  std::uint64_t reachStill = 0;
  float reach = 0;
};

// Whether the shapes of a still pair overlap, kept by the one enabled first
// under the numbers of both shapes: boxes that never move (the pins) need not
// be tested against each other again.
struct StillOverlap {
  std::uint64_t partner = 0;
  std::uint64_t firstShape = 0;
  std::uint64_t secondShape = 0;
  bool overlaps = false;
};

// Laid out by use: what every pass reads of every body first, then what the
// pair tests read, then what only a few pairs or frames need.
struct Body {
  Collider* collider = nullptr;  // valid while the body exists: colliders leave in OnDisable
  std::uint64_t serial = 0;
  // The pose made from the transform's placement under this version.
  std::uint64_t poseVersion = 0;
  // The settings the end shape below was made from.
  std::uint64_t endSettings = 0;
  std::vector<Contact> contacts;  // with bodies enabled later
  bool hasPrevious = false;       // `pose` is where the last pass left it
  // Still at the last pass with the end shape made there: until its placement
  // or settings change, a pass finds everything below as it was.
  bool settled = false;
  bool settledTrigger = false;
  // Settled before this pass and found so again, trigger flag and all: its
  // pairs with others like it cannot have changed since they were last looked at.
  bool unchanged = false;
  // Filled at the start of each pass.
  bool frozen = false;  // being destroyed: keeps its contacts, makes no new ones
  bool still = false;
  bool exact = false;  // the exact bounds below are made (only for the pairs that need them)
  bool hasEnd = false;

  float size = 0;
  // Bounds from the poses alone, at least the exact ones.
  float loosePath = 0;
  float looseRadius = 0;
  float path = 0;
  float sweptRadius = 0;
  Vector3 sweptCenter;
  float endHalf = 0;  // the end shape's thinnest half-size
  // Found from the collider's settings `originSettings` (none yet: kNoSettings):
  // whether its centre is its object's origin, and the radius of a sphere
  // there, whose shape the pass makes itself (negative for any other shape).
  bool onOrigin = false;
  float originRadius = -1;
  std::uint64_t originSettings = kNoSettings;
  // The shape at the end of the last pass, made at `endPoseVersion` from the
  // collider's settings under `endSettings`; `endShape` names it.
  std::uint64_t endPoseVersion = 0;
  std::uint64_t endShape = 0;
  std::uint64_t startShape = 0;  // names the start shape when it is the last pass's end; 0 when made afresh
  WorldShape end;
  // Where the start shape is and how far it reaches: all the pair tests read of it.
  Vector3 startCenter;
  float startRadius = 0;
  Pose pose;
  Pose from;                  // where the sweep starts, when not still
  bool scaleChanged = false;  // since `from`, when not still
  BoxFrame frame;             // of the end shape, for a still box

  RigidMotion motion;
  // Shapes at the samples of a sweep in `sampledSteps` steps, shared by the pairs that need the same.
  int sampledSteps = 0;
  std::vector<WorldShape> samples;
  std::vector<StillOverlap> stillOverlaps;
  ContactListeners listeners;
};

struct Event {
  double time = 0;
  Collider* first = nullptr;
  Collider* second = nullptr;
  std::uint64_t firstSerial = 0;
  std::uint64_t secondSerial = 0;
  // Where the bodies were when it was queued; listeners may move them.
  std::uint32_t firstIndex = 0;
  std::uint32_t secondIndex = 0;
  bool enter = false;
};

// What the pair tests look at first, kept small and together.
struct Bound {
  Vector3 center;
  float radius = 0;  // the loose one
  // Half the sides of a box along the world axes around it: the radius each
  // way, or less for a still box (a thin pin's sphere reaches far past it).
  Vector3 extent;
  float extentEnd = 0;  // so the extent is taken in lanes with a fourth of 0
  const GameObject* object = nullptr;
  bool trigger = false;
  bool frozen = true;
  bool unchanged = false;
  bool boxed = false;  // a still box, met by its world box rather than its sphere
};

struct World {
  std::vector<Body> bodies;   // in serial order, which is the order they were enabled
  std::vector<Bound> bounds;  // one for each body, made at the start of a pass
  // One bit for each body, by its place, set while it keeps contacts: a pass
  // visits only those for the pairs in contact instead of asking every body.
  // Made afresh from the contacts when bodies came or went (`renumbered`).
  std::vector<std::uint64_t> keepers;
  AxisSweep sweep;
  std::pair<int, int> sweepAxes{0, 2};
  bool renumbered = true;  // bodies came or went since the last sweep
  std::vector<Event> events;
  PhysicsStats stats;
  std::uint64_t lastSerial = 0;  // never reused, so a stale serial can never match
  std::uint64_t lastShape = 0;   // names shapes, never reused either
};

World& TheWorld() {
  static World* world = [] {
    auto* w = new World();  // lives for the process; reset with the other statics
    RegisterReset(ResetPhase::Statics, [w] {
      w->bodies.clear();
      w->events.clear();
      w->stats = {};
      w->renumbered = true;
    });
    Engine::Get().AddStage(FrameStage::Physics, [] { Physics::Simulate(); });
    return w;
  }();
  return *world;
}

constexpr std::size_t kNoHint = std::numeric_limits<std::size_t>::max();

// `hint` is where the body was last seen: bodies move only when one comes or goes.
Body* FindBody(World& w, std::uint64_t serial, std::size_t hint = kNoHint) {
  if (hint < w.bodies.size() && w.bodies[hint].serial == serial) return &w.bodies[hint];
  const auto it = std::lower_bound(w.bodies.begin(), w.bodies.end(), serial,
                                   [](const Body& b, std::uint64_t s) { return b.serial < s; });
  return it != w.bodies.end() && it->serial == serial ? &*it : nullptr;
}

// The body of a collider still in the pass under the serial it had when an event was made.
bool StillIn(World& w, const Collider* collider, std::uint64_t serial, std::size_t hint) {
  const Body* body = FindBody(w, serial, hint);
  return body != nullptr && body->collider == collider;
}

// The body's contacts went from none to some or back.
void MarkKeeper(World& w, const Body& body) {
  if (w.renumbered) return;  // the bits are made afresh before the next look at them
  const auto i = static_cast<std::size_t>(&body - w.bodies.data());
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  std::uint64_t& word = w.keepers[i / 64];
  word = body.contacts.empty() ? word & ~bit : word | bit;
}

void FindKeepers(World& w) {
  w.keepers.assign((w.bodies.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < w.bodies.size(); ++i) {
    if (!w.bodies[i].contacts.empty()) w.keepers[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

Contact* FindContact(Body& first, std::uint64_t secondSerial) {
  for (Contact& c : first.contacts) {
    if (c.partner == secondSerial) return &c;
  }
  return nullptr;
}

// The body's collider at `pose`: the runners' spheres without the virtual call.
// Inline: one is made for every moving body every pass.
[[gnu::always_inline]] inline WorldShape ShapeAt(const Body& b, const Pose& pose) {
  return b.originRadius >= 0 ? SphereCollider::OnOrigin(pose, b.originRadius) : b.collider->ShapeAt(pose);
}

void FindOrigin(Body& b, std::uint64_t settings) {
  const auto* sphere = dynamic_cast<const SphereCollider*>(b.collider);
  b.onOrigin = b.collider->center() == Vector3::Zero();
  b.originRadius = sphere != nullptr && b.onOrigin ? sphere->radius() : -1.0F;
  b.originSettings = settings;
}

// Tells the listeners of `self` (known in the pass under `serial`, or leaving it).
void Tell(World& w, std::uint64_t serial, Collider& self, Collider& other, bool enter, std::size_t hint = kNoHint) {
  if (Body* body = FindBody(w, serial, hint); body != nullptr && body->collider == &self) {
    body->listeners.Tell(self, other, enter);
  } else {
    ContactListeners::TellOnce(self, other, enter);
  }
}

// Position, rotation and scale. The transform keeps its world rotation; the
// matrix columns give the scale and show a mirror or a skew, where the
// rotation is made from the columns instead.
Pose PoseOf(const Transform& t) {
  const Matrix4x4& m = t.localToWorldMatrix();
  const Vector3 x = m.GetColumn(0);
  const Vector3 y = m.GetColumn(1);
  const Vector3 z = m.GetColumn(2);
  Pose pose;
  pose.position = m.GetColumn(3);
  pose.scale = {x.Magnitude(), y.Magnitude(), z.Magnitude()};
  if (pose.scale.y < 1e-6F || pose.scale.z < 1e-6F) {
    // A flattened object: its axes cannot give the rotation.
    pose.rotation = t.rotation();
    pose.scale = t.lossyScale();
    return pose;
  }
  // Axes known square and unmirrored pass the tests below at any scale well
  // inside the float range (their rounding stays far below the bounds), so a
  // turning follower skips them with the same result.
  constexpr float kSmallest = 1e-6F;
  constexpr float kLargest = 1e6F;
  if (t.worldAxesSquare() && pose.scale.x >= kSmallest && pose.scale.x <= kLargest && pose.scale.y <= kLargest &&
      pose.scale.z <= kLargest) {
    pose.rotation = t.rotation();
    return pose;
  }
  constexpr float kSquare = 1e-4F;  // cosine of the angle between two axes taken as square
  const bool square = std::abs(Dot(x, y)) <= kSquare * pose.scale.x * pose.scale.y &&
                      std::abs(Dot(y, z)) <= kSquare * pose.scale.y * pose.scale.z &&
                      std::abs(Dot(x, z)) <= kSquare * pose.scale.x * pose.scale.z;
  const bool mirrored = Dot(x, Cross(y, z)) < 0;
  if (square && !mirrored) {
    pose.rotation = t.rotation();
    return pose;
  }
  pose.rotation = Quaternion::LookRotation(z, y);
  // A mirrored object: put the mirror on its x axis, which the rotation did not use.
  if (mirrored) pose.scale.x = -pose.scale.x;
  return pose;
}

// The exact path and swept bound, from the motion between the poses.
void MakeExact(Body& b) {
  if (b.exact) return;
  b.exact = true;
  const Pose& now = b.pose;
  b.motion = RigidMotion(b.from, now);
  b.path = b.motion.PathLength(b.startCenter) + std::abs(b.end.radius - b.startRadius);
  // The corners of a turning box travel further than its centre.
  if (b.end.kind == WorldShape::Kind::Box) b.path += b.motion.angle() * b.end.radius;
  if (b.scaleChanged) {
    // A growing scale also carries the centre off its rigid path.
    const WorldShape rigidEnd = ShapeAt(b, {now.position, now.rotation, b.from.scale});
    b.path += Distance(rigidEnd.center, b.end.center);
  }
  // Every point of a path of length L from p to q lies within L/2 of their midpoint.
  b.sweptRadius = std::max(b.startRadius, b.end.radius) + b.path * 0.5F;
}

void Prepare(World& w, Body& b) {
  Collider& c = *b.collider;
  b.frozen = !c.IsAlive();
  b.unchanged = false;
  if (b.frozen) return;
  // Most colliders (the pins) stay put: their pose is made again only when their placement changed.
  const Transform& t = c.transform();
  const std::uint64_t version = t.worldVersion();
  const std::uint64_t settings = c.shapeVersion();
  b.unchanged = b.settled && b.hasPrevious && version == b.poseVersion && settings == b.endSettings &&
                b.settledTrigger == c.isTrigger();
  if (b.unchanged) return;
  if (b.originSettings != settings) FindOrigin(b, settings);
  // Where the last pass left it, where this one starts when it moved.
  b.from = b.pose;
  if (version != b.poseVersion) {
    b.pose = PoseOf(t);
    b.poseVersion = version;
  }
  const Pose& now = b.pose;
  b.still = !b.hasPrevious || b.from == now;
  b.sampledSteps = 0;
  b.settled = b.still;
  b.settledTrigger = c.isTrigger();
  const bool endCurrent = b.hasEnd && b.endPoseVersion == version && b.endSettings == settings;
  if (b.still) {
    if (!endCurrent) {
      b.end = ShapeAt(b, now);
      b.endHalf = SmallestHalfSize(b.end);
      b.size = std::max(b.endHalf, kSmallestResolvedSize);
      b.endShape = ++w.lastShape;
    }
    b.startCenter = b.end.center;
    b.startRadius = b.end.radius;
    b.startShape = b.endShape;
    b.exact = true;
    b.path = 0;
    b.loosePath = 0;
    b.sweptCenter = b.end.center;
    b.sweptRadius = b.end.radius;
    b.looseRadius = b.end.radius;
  } else {
    // The last pass ended where this one starts, with the same settings unless they changed.
    const bool startKept = b.hasEnd && b.endSettings == settings;
    b.startShape = startKept ? b.endShape : 0;
    float startHalf = b.endHalf;
    if (startKept) {
      b.startCenter = b.end.center;
      b.startRadius = b.end.radius;
    } else {
      const WorldShape start = ShapeAt(b, b.from);
      b.startCenter = start.center;
      b.startRadius = start.radius;
      startHalf = SmallestHalfSize(start);
    }
    b.end = ShapeAt(b, now);
    b.endShape = ++w.lastShape;
    b.endHalf = SmallestHalfSize(b.end);
    b.size = std::max(std::min(startHalf, b.endHalf), kSmallestResolvedSize);
    b.sweptCenter = (b.startCenter + b.end.center) * 0.5F;
    b.exact = false;
    b.scaleChanged = !(b.from.scale == now.scale);
    const MotionBound bound = BoundMotion(b.from, now, b.startCenter, b.end.center);
    if (!std::isfinite(bound.path)) {
      // A turn too far for the bound: the exact one.
      MakeExact(b);
      b.loosePath = b.path;
      b.looseRadius = b.sweptRadius;
    } else {
      b.loosePath = bound.path + std::abs(b.end.radius - b.startRadius);
      if (b.end.kind == WorldShape::Kind::Box) b.loosePath += bound.angle * b.end.radius;
      if (b.scaleChanged) {
        // The rigid part ends off the real end by the change of scale (the scale
        // of a matrix's columns wavers a little as it turns): its chord is
        // longer by that much at most, and so is the rest of the way.
        // (Nothing but the margin for a collider on its object's origin, the common case.)
        if (b.onOrigin) {
          b.loosePath += 1e-6F;
        } else {
          const float off = Scale(b.from.scale - now.scale, c.center()).Magnitude();
          b.loosePath += off * (bound.chordFactor + 1.0F) * 1.001F + 1e-6F;
        }
      }
      b.looseRadius = std::max(b.startRadius, b.end.radius) + b.loosePath * 0.5F;
    }
  }
  b.hasEnd = true;
  b.endPoseVersion = version;
  b.endSettings = settings;
  b.hasPrevious = true;
}

// How far the two can move as seen from each other over the frame. Colliders
// carried by the same motion (runners on one turning track, pins beside it)
// keep their relative placement, however fast they go: their contact cannot
// change within the frame. Otherwise the sum of both paths bounds it.
float RelativeTravel(const Body& a, const Body& b) {
  const float sum = a.path + b.path;
  if (a.still && b.still) return 0;
  if (a.still || b.still) return sum;
  // Each point x of either moves to turn * x + shift; how much the two
  // motions differ at the points concerned, doubled for the way between.
  const Quaternion ta = a.motion.turn();
  const Quaternion tb = b.motion.turn();
  const float turnGap = std::sqrt((ta.x - tb.x) * (ta.x - tb.x) + (ta.y - tb.y) * (ta.y - tb.y) +
                                  (ta.z - tb.z) * (ta.z - tb.z) + (ta.w - tb.w) * (ta.w - tb.w));
  const float reach = std::max(a.startCenter.Magnitude(), b.startCenter.Magnitude()) + a.sweptRadius + b.sweptRadius;
  const float drift = 2.0F * (Distance(a.motion.shift(), b.motion.shift()) + 4.0F * turnGap * reach);
  return std::min(sum, drift);
}

float StepFraction(int s, int steps) { return s == steps ? 1.0F : static_cast<float>(s) / static_cast<float>(steps); }

// The shape at sample s of `steps`; a still body is the same at all of them.
const WorldShape& ShapeAtStep(Body& b, int s, int steps) {
  if (b.still || s == steps) return b.end;
  if (b.sampledSteps != steps) {
    b.samples.resize(static_cast<std::size_t>(steps));
    for (int k = 1; k < steps; ++k)
      b.samples[static_cast<std::size_t>(k)] = ShapeAt(b, b.motion.At(StepFraction(k, steps)));
    b.sampledSteps = steps;
  }
  return b.samples[static_cast<std::size_t>(s)];
}

void Queue(World& w, const Body& first, const Body& second, double time, bool enter) {
  w.events.push_back({time, first.collider, second.collider, first.serial, second.serial,
                      static_cast<std::uint32_t>(&first - w.bodies.data()),
                      static_cast<std::uint32_t>(&second - w.bodies.data()), enter});
}

bool StillPairOverlaps(World& w, Body& first, const Body& second) {
  StillOverlap* kept = nullptr;
  for (StillOverlap& o : first.stillOverlaps) {
    if (o.partner == second.serial) kept = &o;
  }
  if (kept != nullptr && kept->firstShape == first.endShape && kept->secondShape == second.endShape) {
    return kept->overlaps;
  }
  if (kept == nullptr) {
    // Partners gone stay behind; they are few, and cleared now and then.
    if (first.stillOverlaps.size() >= 16) first.stillOverlaps.clear();
    kept = &first.stillOverlaps.emplace_back();
    kept->partner = second.serial;
  }
  kept->firstShape = first.endShape;
  kept->secondShape = second.endShape;
  kept->overlaps = Overlaps(first.end, second.end);
  ++w.stats.overlapTests;
  return kept->overlaps;
}

// Whether the shapes overlap where the pass ends.
bool EndsOverlapping(World& w, Body& first, Body& second) {
  if (first.still && second.still) return StillPairOverlaps(w, first, second);
  ++w.stats.overlapTests;
  return Overlaps(first.end, second.end);
}

bool SweptBoundsMeet(const Body& a, const Body& b) {
  const float reach = a.sweptRadius + b.sweptRadius;
  return (a.sweptCenter - b.sweptCenter).SqrMagnitude() < reach * reach;
}

// Samples a pair whose exact swept bounds meet and queues its contact changes.
void SweepPair(World& w, Body& first, Body& second, bool was) {
  ++w.stats.pairsSwept;
  const float travel = RelativeTravel(first, second);
  const float step = Physics::kStepFraction * std::min(first.size, second.size);
  const double wanted = std::ceil(static_cast<double>(travel) / static_cast<double>(step));
  const int steps = std::clamp(static_cast<int>(std::min(wanted, 1e9)), 1, Physics::kMaxSubSteps);
  w.stats.maxSubSteps = std::max(w.stats.maxSubSteps, steps);
  bool state = was;
  for (int s = 1; s <= steps; ++s) {
    const bool now = steps == 1 ? EndsOverlapping(w, first, second)
                                : Overlaps(ShapeAtStep(first, s, steps), ShapeAtStep(second, s, steps));
    if (steps > 1) ++w.stats.overlapTests;
    if (now != state) {
      Queue(w, first, second, static_cast<double>(s) / steps, now);
      state = now;
    }
  }
}

const BoxFrame& FrameOf(Body& box) {
  box.frame.Take(box.end, box.endShape);
  return box.frame;
}

// How far a point is from a still shape, as the overlap tests with a sphere
// measure it: a sphere of radius r overlaps the shape when this is below r.
// (Rounding apart: the tests that use it keep margins far above it.)
[[gnu::always_inline]] inline float ReachTo(Body& still, Vector3 point) {
  const WorldShape& shape = still.end;
  if (shape.kind == WorldShape::Kind::Sphere) return Distance(point, shape.center) - shape.radius;
  const Vector3 local = FrameOf(still).Local(point);
  const Vector3 nearest{std::clamp(local.x, -shape.halfExtents.x, shape.halfExtents.x),
                        std::clamp(local.y, -shape.halfExtents.y, shape.halfExtents.y),
                        std::clamp(local.z, -shape.halfExtents.z, shape.halfExtents.z)};
  return Distance(local, nearest);
}

[[gnu::always_inline]] inline float LargestAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A sphere moving past a still shape, seen by its reach to the shape at the
// ends of its way. Its centre goes at most the loose path L, and the reach is
// 1-Lipschitz, so at a part u of the way (u L from the start, (1 - u) L from
// the end) the reach lies within
// [max(start - u L, end - (1 - u) L), min(start + u L, end + (1 - u) L)].
// Its radius strays at most `wobble` from those at the ends.
struct ReachPast {
  bool known = false;  // a sphere whose centre the bounds above hold for
  float fromStart = 0;
  float fromEnd = 0;
  float path = 0;
  float wobble = 0;
  float margin = 0;  // for rounding, far above it and far below any size that matters
  float radiusLow = 0;
  float radiusHigh = 0;
};

// A pair in contact keeps the reach at its end for the next pass (`kept`).
ReachPast ReachOf(const Body& mover, Body& still, Contact* kept) {
  ReachPast r;
  if (mover.end.kind != WorldShape::Kind::Sphere) return r;
  const bool sameScale = !mover.scaleChanged;
  // A changing scale moves a centre off the object's origin along another way.
  if (!sameScale && !mover.onOrigin) return r;
  if (!sameScale) {
    const float largest = LargestAbs(mover.pose.scale);
    if (!(largest > 0)) return r;
    r.wobble = mover.end.radius * LargestAbs(mover.pose.scale - mover.from.scale) / largest;
  }
  r.known = true;
  r.path = mover.loosePath;
  const bool startKnown = kept != nullptr && mover.startShape != 0 && kept->reachMover == mover.startShape &&
                          kept->reachStill == still.endShape;
  r.fromStart = startKnown ? kept->reach : ReachTo(still, mover.startCenter);
  r.fromEnd = ReachTo(still, mover.end.center);
  if (kept != nullptr) {
    kept->reachMover = mover.endShape;
    kept->reachStill = still.endShape;
    kept->reach = r.fromEnd;
  }
  r.margin = 1e-4F * (mover.end.radius + r.path) + 1e-6F * (mover.end.center.Magnitude() + 1.0F);
  r.radiusLow = std::min(mover.startRadius, mover.end.radius) - r.wobble - r.margin;
  r.radiusHigh = std::max(mover.startRadius, mover.end.radius) + r.wobble + r.margin;
  return r;
}

// Whether the sphere overlaps the shape at every point of its way (in
// contact) or at none (apart), so no sample can change the contact.
bool ContactHoldsAllWay(const ReachPast& r, bool was) {
  if (was) return (r.fromStart + r.fromEnd + r.path) * 0.5F < r.radiusLow;
  return (r.fromStart + r.fromEnd - r.path) * 0.5F >= r.radiusHigh;
}

// Far more than a sample of the exact motion, or its path length, can stray
// by rounding from the screw path the reaches bound: a small turn is made about
// an axis far away, so a sample's point is made of numbers far larger than
// the way it went.
float SampleRounding(const Body& mover, float chord) {
  const auto size = [](Vector3 v) { return std::abs(v.x) + std::abs(v.y) + std::abs(v.z); };
  const float placed =
      size(mover.from.position) + size(mover.pose.position) + size(mover.startCenter) + size(mover.end.center);
  const Quaternion delta = TurnFromTo(mover.from.rotation, mover.pose.rotation);
  const float sinHalf = Vector3{delta.x, delta.y, delta.z}.Magnitude();
  const float length = std::sqrt(sinHalf * sinHalf + delta.w * delta.w);
  // Surely below the smallest turn the motion makes about an axis: a straight line.
  if (3.1416F * sinHalf < 0.9e-4F * length) return 2e-6F * placed;
  // The point is at most chord / (2 sin(a/2)) from the axis.
  return 2e-6F * (placed + chord * length / sinHalf);
}

// Most of the few pairs whose contact may change are a runner entering or
// leaving a pin, sampled a handful of times. When the number of samples the
// exact path would give is known from the bounds of that path (at least the
// chord, at most the loose path), the exact swept bounds are known to meet,
// and the reaches decide every sample short of the end, the pair's changes
// are queued as SweepPair would queue them, without making the exact motion.
// False, with nothing queued, when any of that is too close to call.
constexpr int kMostReachSamples = 16;

bool SampledByReach(World& w, Body& first, Body& second, const Body& mover, const Body& still, const ReachPast& r,
                    bool was) {
  const float step = Physics::kStepFraction * std::min(first.size, second.size);
  const float chord = Distance(mover.startCenter, mover.end.center);
  const float rounding = SampleRounding(mover, chord);
  // The exact path is at least this.
  const float chordLow = chord * (1 - 1e-3F) - rounding;
  const double fewest = std::ceil(static_cast<double>(chordLow) / static_cast<double>(step));
  const double most = std::ceil(static_cast<double>(mover.loosePath) / static_cast<double>(step));
  if (fewest != most || most < 2 || most > kMostReachSamples) return false;
  const int steps = static_cast<int>(most);
  // The exact swept radius is at least this.
  const float reach = std::max(mover.startRadius, mover.end.radius) + chordLow * 0.5F + still.sweptRadius;
  if (!((mover.sweptCenter - still.sweptCenter).SqrMagnitude() < reach * reach)) return false;
  std::uint32_t overlapping = 0;  // bit s - 1 for sample s
  for (int s = 1; s < steps; ++s) {
    const float u = StepFraction(s, steps);
    const float high = std::min(r.fromStart + u * r.path, r.fromEnd + (1 - u) * r.path);
    const float low = std::max(r.fromStart - u * r.path, r.fromEnd - (1 - u) * r.path);
    if (high + rounding < r.radiusLow) {
      overlapping |= std::uint32_t{1} << (s - 1);
    } else if (!(low - rounding >= r.radiusHigh)) {
      return false;
    }
  }
  if (Overlaps(first.end, second.end)) overlapping |= std::uint32_t{1} << (steps - 1);
  ++w.stats.pairsSwept;
  w.stats.overlapTests += steps;
  w.stats.maxSubSteps = std::max(w.stats.maxSubSteps, steps);
  bool state = was;
  for (int s = 1; s <= steps; ++s) {
    const bool now = ((overlapping >> (s - 1)) & 1U) != 0;
    if (now != state) {
      Queue(w, first, second, static_cast<double>(s) / steps, now);
      state = now;
    }
  }
  return true;
}

// At least how far the two move as seen from each other, from the loose bounds.
float LooseTravel(const Body& a, const Body& b) { return a.loosePath + b.loosePath; }

// Most pairs the sweep finds are a mover well clear of a still box: let go
// where they are found, without the call of the pair test.
bool ClearOfStillBox(Body& first, Body& second) {
  if (first.still == second.still) return false;
  const Body& mover = first.still ? second : first;
  Body& still = first.still ? first : second;
  return still.end.kind == WorldShape::Kind::Box && FrameOf(still).Clear(mover.sweptCenter, mover.looseRadius);
}

// One pair whose loose bounds meet and that is not let go as above, or that
// is in contact. A pair apart all frame can only have a contact left over
// from a change of size or a skipped sweep, which ends at the start of the frame.
// `contact` is the pair's, when in contact.
void VisitPair(World& w, Body& first, Body& second, Contact* contact, bool looseNear) {
  const bool was = contact != nullptr;
  if (!looseNear) {
    if (was) Queue(w, first, second, 0, false);
    return;
  }
  const float step = Physics::kStepFraction * std::min(first.size, second.size);
  if (LooseTravel(first, second) <= step) {
    // One sample at the end, and only the exact bounds could tell apart an
    // exit now from one at the start: the end shapes decide whether that matters.
    const bool now = EndsOverlapping(w, first, second);
    if (now == was) return;
    if (now) {
      // Shapes that overlap lie within their swept bounds, which meet.
      ++w.stats.pairsSwept;
      Queue(w, first, second, 1, true);
      return;
    }
  } else if (first.still != second.still) {
    const Body& mover = first.still ? second : first;
    Body& still = first.still ? first : second;
    if (!was) {
      // The mover's loose sweep against the still shape itself.
      WorldShape swept;
      swept.center = mover.sweptCenter;
      swept.radius = mover.looseRadius;
      if (!Overlaps(swept, still.end)) return;
    }
    const ReachPast reach = ReachOf(mover, still, contact);
    if (reach.known && (ContactHoldsAllWay(reach, was) || SampledByReach(w, first, second, mover, still, reach, was))) {
      return;
    }
  }
  MakeExact(first);
  MakeExact(second);
  if (SweptBoundsMeet(first, second)) {
    SweepPair(w, first, second, was);
  } else if (was) {
    Queue(w, first, second, 0, false);
  }
}

using Lanes = float __attribute__((vector_size(16)));
using LaneBits = std::uint32_t __attribute__((vector_size(16)));
constexpr std::uint32_t kAbs = 0x7fffffffU;  // all of a float but its sign
static_assert(offsetof(Bound, radius) == offsetof(Bound, center) + 3 * sizeof(float) &&
              offsetof(Bound, extentEnd) == offsetof(Bound, extent) + 3 * sizeof(float));

// Four floats of a bound from `offset` on.
Lanes LanesAt(const Bound& b, std::size_t offset) {
  Lanes lanes;
  std::memcpy(&lanes, reinterpret_cast<const char*>(&b) + offset, sizeof lanes);
  return lanes;
}

// Whether the loose bounds of two bodies meet; a still box is taken by its world box.
bool LooseBoundsMeet(const Bound& a, const Bound& b) {
  if (a.boxed == b.boxed) {
    const float reach = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() < reach * reach;
  }
  const Bound& box = a.boxed ? a : b;
  const Bound& ball = a.boxed ? b : a;
  // The gap along each axis in lanes: which sides of the box the ball is past
  // changes from frame to frame, and branches on them are mispredicted.
  // (The centres are taken with their radii, whose lane the mask clears.)
  const Lanes d = LanesAt(ball, offsetof(Bound, center)) - LanesAt(box, offsetof(Bound, center));
  const Lanes distance = std::bit_cast<Lanes>(std::bit_cast<LaneBits>(d) & LaneBits{kAbs, kAbs, kAbs, 0});
  const Lanes past = distance - LanesAt(box, offsetof(Bound, extent));
  const Lanes g = past < Lanes{} ? Lanes{} : past;  // as std::max(past, 0)
  const Lanes square = g * g;
  const float reach = ball.radius * (1 + 1e-5F);
  return square[0] + square[1] + square[2] < reach * reach;
}

bool CanMeet(const Bound& a, const Bound& b) {
  // Being destroyed, two solid colliders, or two on one object: nothing to meet.
  return !a.frozen && !b.frozen && (a.trigger || b.trigger) && a.object != b.object;
}

// The two world axes along which the bounds spread the most, widest first.
std::pair<int, int> WidestAxes(const std::vector<Bound>& bounds) {
  Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector3 hi = lo * -1.0F;
  for (const Bound& b : bounds) {
    if (b.frozen) continue;
    lo = {std::min(lo.x, b.center.x), std::min(lo.y, b.center.y), std::min(lo.z, b.center.z)};
    hi = {std::max(hi.x, b.center.x), std::max(hi.y, b.center.y), std::max(hi.z, b.center.z)};
  }
  const float spread[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&spread](int a, int b) { return spread[a] > spread[b]; });
  return {order[0], order[1]};
}

AxisSweep::Span SpanOf(float c, float radius) {
  // A little wider than the bound, so rounding never parts what the sphere test would join.
  const float pad = 1e-5F * (std::abs(c) + radius) + 1e-30F;
  return {c - radius - pad, c + radius + pad};
}

void FindPairs(World& w) {
  const std::size_t n = w.bodies.size();
  w.sweep.Resize(n);
  const bool renumbered = w.renumbered;
  if (renumbered) {
    // Bodies came or went: numbers moved, and the best axes may have too.
    w.sweep.Renumber();
    w.sweepAxes = WidestAxes(w.bounds);
    FindKeepers(w);
    w.renumbered = false;
  }
  const auto [axis, second] = w.sweepAxes;
  for (std::size_t i = 0; i < n; ++i) {
    const Bound& b = w.bounds[i];
    if (b.frozen) {
      w.sweep.Leave(i);
    } else if (b.unchanged && !renumbered && w.sweep.Placed(i)) {
      // Its bound is the one it gave the last sweep.
      w.sweep.Fix(i);
    } else {
      // Indexed rather than chosen by branches: the axes are the same for every body.
      const float along[3] = {b.center.x, b.center.y, b.center.z};
      const float extent[3] = {b.extent.x, b.extent.y, b.extent.z};
      w.sweep.Set(i, SpanOf(along[axis], extent[axis]), SpanOf(along[second], extent[second]), b.unchanged);
    }
  }

  // Pairs in contact first: each must be looked at, near or not, so an exit is never lost.
  // (Visiting them changes no body's contacts, so the bits hold all the way.)
  for (std::size_t word = 0; word < w.keepers.size(); ++word) {
    for (std::uint64_t bits = w.keepers[word]; bits != 0; bits &= bits - 1) {
      const std::size_t i = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      Body& first = w.bodies[i];
      if (w.bounds[i].frozen) continue;
      for (Contact& contact : first.contacts) {
        const std::size_t hint = contact.partnerIndex;
        Body* second =
            hint < n && w.bodies[hint].serial == contact.partner ? &w.bodies[hint] : FindBody(w, contact.partner);
        if (second == nullptr) continue;
        const auto j = static_cast<std::size_t>(second - w.bodies.data());
        contact.partnerIndex = j;
        const Bound& a = w.bounds[i];
        const Bound& b = w.bounds[j];
        if (!CanMeet(a, b) || (a.unchanged && b.unchanged)) continue;
        const float reach = a.radius + b.radius;
        VisitPair(w, first, *second, &contact, (a.center - b.center).SqrMagnitude() < reach * reach);
      }
    }
  }
  w.sweep.ForEachOverlap([&w](std::size_t x, std::size_t y) {
    const std::size_t i = std::min(x, y);
    const std::size_t j = std::max(x, y);
    const Bound& a = w.bounds[i];
    const Bound& b = w.bounds[j];
    if (!CanMeet(a, b) || !LooseBoundsMeet(a, b)) return;
    Body& first = w.bodies[i];
    Body& second = w.bodies[j];
    if (!first.contacts.empty() && FindContact(first, second.serial) != nullptr) return;  // done above
    if (ClearOfStillBox(first, second)) return;
    VisitPair(w, first, second, nullptr, true);
  });
}

void Deliver(World& w, const Event& e) {
  const auto inPass = [&w, &e] {
    return StillIn(w, e.first, e.firstSerial, e.firstIndex) && StillIn(w, e.second, e.secondSerial, e.secondIndex);
  };
  if (!inPass()) return;
  if (e.enter) {
    // A collider being destroyed starts nothing new.
    if (!e.first->IsAlive() || !e.second->IsAlive()) return;
    Body* first = FindBody(w, e.firstSerial, e.firstIndex);
    if (FindContact(*first, e.secondSerial) != nullptr) return;
    first->contacts.push_back({e.secondSerial, true, false, e.secondIndex});
    if (first->contacts.size() == 1) MarkKeeper(w, *first);
    first->listeners.Tell(*e.first, *e.second, true);
    // The first side's listeners may have ended the contact already (a collider disabled).
    if (!inPass()) return;
    Contact* c = FindContact(*FindBody(w, e.firstSerial, e.firstIndex), e.secondSerial);
    if (c == nullptr) return;
    c->toldSecond = true;
    Tell(w, e.secondSerial, *e.second, *e.first, true, e.secondIndex);
    return;
  }
  Body* first = FindBody(w, e.firstSerial, e.firstIndex);
  Contact* c = FindContact(*first, e.secondSerial);
  if (c == nullptr) return;
  const Contact ended = *c;
  std::erase_if(first->contacts, [&](const Contact& x) { return x.partner == e.secondSerial; });
  if (first->contacts.empty()) MarkKeeper(w, *first);
  if (ended.toldFirst) first->listeners.Tell(*e.first, *e.second, false);
  if (ended.toldSecond) Tell(w, e.secondSerial, *e.second, *e.first, false, e.secondIndex);
}

}  // namespace

void Physics::Simulate() {
  World& w = TheWorld();
  w.stats = {};
  w.stats.colliders = static_cast<int>(w.bodies.size());
  const std::size_t n = w.bodies.size();
  w.bounds.resize(n);
  // A body found unchanged gives the bound it gave the last pass, unless bodies moved places since.
  const bool keepBounds = !w.renumbered;
  for (std::size_t i = 0; i < n; ++i) {
    Body& b = w.bodies[i];
    Prepare(w, b);
    if (b.unchanged && keepBounds && !w.bounds[i].frozen) {
      w.bounds[i].unchanged = true;
      continue;
    }
    const bool boxed = !b.frozen && b.still && b.end.kind == WorldShape::Kind::Box;
    const Vector3 extent = boxed ? FrameOf(b).extent() : Vector3{b.looseRadius, b.looseRadius, b.looseRadius};
    w.bounds[i] = {b.sweptCenter, b.looseRadius, extent,      0,    b.collider->gameObject(), b.collider->isTrigger(),
                   b.frozen,      b.unchanged,   boxed};
  }

  w.events.clear();
  FindPairs(w);
  w.stats.events = static_cast<int>(w.events.size());

  // In the order they happened; at the same moment, in the order the pairs' colliders were enabled.
  std::sort(w.events.begin(), w.events.end(), [](const Event& a, const Event& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.firstSerial != b.firstSerial) return a.firstSerial < b.firstSerial;
    return a.secondSerial < b.secondSerial;
  });
  // Listeners may enable colliders, which queue nothing now; take the list out first.
  std::vector<Event> events = std::move(w.events);
  w.events.clear();
  for (const Event& e : events) Deliver(w, e);
  events.clear();
  if (w.events.empty()) w.events = std::move(events);  // keeps the storage for the next pass
}

void Physics::Register(Collider& collider) {
  World& w = TheWorld();
  if (collider.mSerial != 0 && FindBody(w, collider.mSerial) != nullptr) return;
  collider.mSerial = ++w.lastSerial;
  Body body;
  body.collider = &collider;
  body.serial = collider.mSerial;
  w.bodies.push_back(std::move(body));
  w.renumbered = true;
}

void Physics::Unregister(Collider& collider) {
  World& w = TheWorld();
  const std::uint64_t serial = collider.mSerial;
  collider.mSerial = 0;
  Body* body = FindBody(w, serial);
  if (body == nullptr) return;

  struct Ended {
    Collider* first;
    Collider* second;
    std::uint64_t otherSerial;
    Contact contact;
  };
  std::vector<Ended> ended;
  for (Body& other : w.bodies) {
    if (other.serial >= serial) break;
    if (Contact* c = FindContact(other, serial)) {
      ended.push_back({other.collider, &collider, other.serial, *c});
      std::erase_if(other.contacts, [&](const Contact& x) { return x.partner == serial; });
    }
  }
  for (const Contact& c : body->contacts) {
    if (const Body* partner = FindBody(w, c.partner)) ended.push_back({&collider, partner->collider, c.partner, c});
  }
  std::erase_if(w.bodies, [&](const Body& b) { return b.serial == serial; });
  w.renumbered = true;
  std::sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.otherSerial < b.otherSerial; });

  // Every collider named here is still in memory: this one is in its OnDisable,
  // the others were in the pass a moment ago and are freed only at the end of
  // the frame. Their contacts with this one are gone already, so a listener
  // that disables one of them now does not tell this exit twice.
  for (const Ended& e : ended) {
    // This collider's side has left the pass; the other's is known by its serial.
    const std::uint64_t firstSerial = e.first == &collider ? 0 : e.otherSerial;
    const std::uint64_t secondSerial = e.second == &collider ? 0 : e.otherSerial;
    if (e.contact.toldFirst) Tell(w, firstSerial, *e.first, *e.second, false);
    if (e.contact.toldSecond) Tell(w, secondSerial, *e.second, *e.first, false);
  }
}

void Physics::SkipSweep(Collider& collider) {
  World& w = TheWorld();
  if (Body* body = FindBody(w, collider.mSerial)) body->hasPrevious = false;
}

void Physics::SkipSweep(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) SkipSweep(*c);
}

bool Physics::InContact(const Collider& a, const Collider& b) {
  World& w = TheWorld();
  if (a.mSerial == 0 || b.mSerial == 0 || a.mSerial == b.mSerial) return false;
  const std::uint64_t first = std::min(a.mSerial, b.mSerial);
  const std::uint64_t second = std::max(a.mSerial, b.mSerial);
  Body* body = FindBody(w, first);
  return body != nullptr && FindContact(*body, second) != nullptr;
}

const PhysicsStats& Physics::LastStats() { return TheWorld().stats; }

}  // namespace engine
