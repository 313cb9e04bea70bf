#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StaticReset.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidMotion.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace {

// Thinner shapes are sampled as if they had this half-size; the step cap bounds the rest.
constexpr float kSmallestResolvedSize = 1e-4F;

// A contact between two colliders, kept by the one enabled first. The flags
// say which sides were told of the enter, so only they are told of the exit.
struct Contact {
  std::uint64_t partner = 0;
  bool toldFirst = false;
  bool toldSecond = false;
};

struct Body {
  Collider* collider = nullptr;  // valid while the body exists: colliders leave in OnDisable
  std::uint64_t serial = 0;
  Pose previous;
  bool hasPrevious = false;
  // The pose made from the transform's placement under this version.
  std::uint64_t poseVersion = 0;
  Pose pose;
  std::vector<Contact> contacts;  // with bodies enabled later

  // Filled at the start of each pass.
  bool frozen = false;  // being destroyed: keeps its contacts, makes no new ones
  bool still = false;
  RigidMotion motion;
  WorldShape start;
  WorldShape end;
  Vector3 sweptCenter;
  float sweptRadius = 0;
  float path = 0;
  float size = 0;
  // Shapes at the samples of a sweep in `sampledSteps` steps, shared by the pairs that need the same.
  int sampledSteps = 0;
  std::vector<WorldShape> samples;
};

struct Event {
  double time = 0;
  Collider* first = nullptr;
  Collider* second = nullptr;
  std::uint64_t firstSerial = 0;
  std::uint64_t secondSerial = 0;
  bool enter = false;
};

// What the pair loop looks at first, kept small and together so the loop over
// every pair stays in cache.
struct Bound {
  Vector3 center;
  float radius = 0;
  const GameObject* object = nullptr;
  bool trigger = false;
  bool frozen = true;
  bool hasContacts = false;
};

struct World {
  std::vector<Body> bodies;   // in serial order, which is the order they were enabled
  std::vector<Bound> bounds;  // one for each body, made at the start of a pass
  std::vector<Event> events;
  PhysicsStats stats;
  std::uint64_t lastSerial = 0;  // never reused, so a stale serial can never match
  // Which components are listeners, by instance id (never reused): a cross
  // cast of every component near every contact costs more than the pass.
  std::unordered_map<InstanceId, TriggerListener*> listenerOf;
};

constexpr std::size_t kListenerCacheLimit = 4096;

World& TheWorld() {
  static World* world = [] {
    auto* w = new World();  // lives for the process; reset with the other statics
    RegisterReset(ResetPhase::Statics, [w] {
      w->bodies.clear();
      w->events.clear();
      w->stats = {};
      w->listenerOf.clear();
    });
    Engine::Get().AddStage(FrameStage::Physics, [] { Physics::Simulate(); });
    return w;
  }();
  return *world;
}

Body* FindBody(World& w, std::uint64_t serial) {
  const auto it = std::lower_bound(w.bodies.begin(), w.bodies.end(), serial,
                                   [](const Body& b, std::uint64_t s) { return b.serial < s; });
  return it != w.bodies.end() && it->serial == serial ? &*it : nullptr;
}

// The body of a collider still in the pass under the serial it had when an event was made.
bool StillIn(World& w, const Collider* collider, std::uint64_t serial) {
  const Body* body = FindBody(w, serial);
  return body != nullptr && body->collider == collider;
}

Contact* FindContact(Body& first, std::uint64_t secondSerial) {
  for (Contact& c : first.contacts) {
    if (c.partner == secondSerial) return &c;
  }
  return nullptr;
}

// Listeners on the collider's object or, if none, on its nearest ancestor with any.
TriggerListener* ListenerOf(World& w, Component* c) {
  if (w.listenerOf.size() > kListenerCacheLimit) w.listenerOf.clear();  // mostly components gone by now
  const auto [it, added] = w.listenerOf.try_emplace(c->GetInstanceId(), nullptr);
  if (added) it->second = dynamic_cast<TriggerListener*>(c);
  return it->second;
}

void Tell(Collider& self, Collider& other, bool enter) {
  World& w = TheWorld();
  struct Found {
    Component* component;
    TriggerListener* listener;
    Handle<Component> handle;
  };
  std::vector<Found> found;
  for (GameObject* o = self.gameObject(); o != nullptr && found.empty(); o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->IsAlive()) continue;
      if (auto* listener = ListenerOf(w, c.get())) found.push_back({c.get(), listener, Handle<Component>(c.get())});
    }
  }
  for (const Found& f : found) {
    // An earlier listener may have destroyed this one.
    if (f.handle.Get() != f.component) continue;
    if (enter) {
      f.listener->OnTriggerEnter(other);
    } else {
      f.listener->OnTriggerExit(other);
    }
  }
}

// Position, rotation and scale from one walk up the hierarchy (the matrix),
// rather than one walk for each.
Pose PoseOf(const Collider& collider) {
  const Transform& t = collider.transform();
  const Matrix4x4 m = t.localToWorldMatrix();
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
  pose.rotation = Quaternion::LookRotation(z, y);
  // A mirrored object: put the mirror on its x axis, which the rotation did not use.
  if (Dot(x, Cross(y, z)) < 0) pose.scale.x = -pose.scale.x;
  return pose;
}

void Prepare(Body& b) {
  Collider& c = *b.collider;
  b.frozen = !c.IsAlive();
  if (b.frozen) return;
  // Most colliders (the pins) stay put: their pose is made again only when their placement changed.
  const std::uint64_t version = c.transform().worldVersion();
  if (version != b.poseVersion) {
    b.pose = PoseOf(c);
    b.poseVersion = version;
  }
  const Pose now = b.pose;
  if (!b.hasPrevious) b.previous = now;
  b.still = b.previous == now;
  // A still body's motion is never asked for: its shape is the same at every sample.
  b.motion = b.still ? RigidMotion() : RigidMotion(b.previous, now);
  b.end = c.ShapeAt(now);
  b.start = b.still ? b.end : c.ShapeAt(b.previous);
  b.path = 0;
  if (!b.still) {
    b.path = b.motion.PathLength(b.start.center) + std::abs(b.end.radius - b.start.radius);
    // The corners of a turning box travel further than its centre.
    if (b.end.kind == WorldShape::Kind::Box) b.path += b.motion.angle() * b.end.radius;
    if (!(b.previous.scale == now.scale)) {
      // A growing scale also carries the centre off its rigid path.
      const WorldShape rigidEnd = c.ShapeAt({now.position, now.rotation, b.previous.scale});
      b.path += Distance(rigidEnd.center, b.end.center);
    }
  }
  // Every point of a path of length L from p to q lies within L/2 of their midpoint.
  b.sweptCenter = (b.start.center + b.end.center) * 0.5F;
  b.sweptRadius = std::max(b.start.radius, b.end.radius) + b.path * 0.5F;
  b.size = std::max(std::min(SmallestHalfSize(b.start), SmallestHalfSize(b.end)), kSmallestResolvedSize);
  b.previous = now;
  b.hasPrevious = true;
  b.sampledSteps = 0;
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
  const float reach = std::max(a.start.center.Magnitude(), b.start.center.Magnitude()) + a.sweptRadius + b.sweptRadius;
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
      b.samples[static_cast<std::size_t>(k)] = b.collider->ShapeAt(b.motion.At(StepFraction(k, steps)));
    b.sampledSteps = steps;
  }
  return b.samples[static_cast<std::size_t>(s)];
}

// Finds the contact changes of one pair over the frame and queues them.
// `near`: the swept bounds meet. Otherwise the pair is apart all frame, and a
// contact can only be left over from a change of size or a skipped sweep.
void SweepPair(World& w, Body& first, Body& second, bool near) {
  const bool was = FindContact(first, second.serial) != nullptr;
  const auto queue = [&](double time, bool enter) {
    w.events.push_back({time, first.collider, second.collider, first.serial, second.serial, enter});
  };
  if (!near) {
    if (was) queue(0, false);
    return;
  }
  ++w.stats.pairsSwept;
  const float travel = RelativeTravel(first, second);
  const float step = Physics::kStepFraction * std::min(first.size, second.size);
  const double wanted = std::ceil(static_cast<double>(travel) / static_cast<double>(step));
  const int steps = std::clamp(static_cast<int>(std::min(wanted, 1e9)), 1, Physics::kMaxSubSteps);
  w.stats.maxSubSteps = std::max(w.stats.maxSubSteps, steps);
  bool state = was;
  for (int s = 1; s <= steps; ++s) {
    const bool now = Overlaps(ShapeAtStep(first, s, steps), ShapeAtStep(second, s, steps));
    ++w.stats.overlapTests;
    if (now != state) {
      queue(static_cast<double>(s) / steps, now);
      state = now;
    }
  }
}

void Deliver(World& w, const Event& e) {
  if (!StillIn(w, e.first, e.firstSerial) || !StillIn(w, e.second, e.secondSerial)) return;
  if (e.enter) {
    // A collider being destroyed starts nothing new.
    if (!e.first->IsAlive() || !e.second->IsAlive()) return;
    Body* first = FindBody(w, e.firstSerial);
    if (FindContact(*first, e.secondSerial) != nullptr) return;
    first->contacts.push_back({e.secondSerial, true, false});
    Tell(*e.first, *e.second, true);
    // The first side's listeners may have ended the contact already (a collider disabled).
    if (!StillIn(w, e.first, e.firstSerial) || !StillIn(w, e.second, e.secondSerial)) return;
    Contact* c = FindContact(*FindBody(w, e.firstSerial), e.secondSerial);
    if (c == nullptr) return;
    c->toldSecond = true;
    Tell(*e.second, *e.first, true);
    return;
  }
  Body* first = FindBody(w, e.firstSerial);
  Contact* c = FindContact(*first, e.secondSerial);
  if (c == nullptr) return;
  const Contact ended = *c;
  std::erase_if(first->contacts, [&](const Contact& x) { return x.partner == e.secondSerial; });
  if (ended.toldFirst) Tell(*e.first, *e.second, false);
  if (ended.toldSecond) Tell(*e.second, *e.first, false);
}

}  // namespace

void Physics::Simulate() {
  World& w = TheWorld();
  w.stats = {};
  w.stats.colliders = static_cast<int>(w.bodies.size());
  const std::size_t n = w.bodies.size();
  w.bounds.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Body& b = w.bodies[i];
    Prepare(b);
    w.bounds[i] = {b.sweptCenter,           b.sweptRadius, b.collider->gameObject(),
                   b.collider->isTrigger(), b.frozen,      !b.contacts.empty()};
  }

  w.events.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Bound a = w.bounds[i];
    if (a.frozen) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      const Bound& b = w.bounds[j];
      // Being destroyed, two solid colliders, or two on one object: nothing to meet.
      if (b.frozen || (!a.trigger && !b.trigger) || a.object == b.object) continue;
      const float reach = a.radius + b.radius;
      const bool near = (a.center - b.center).SqrMagnitude() < reach * reach;
      if (near || a.hasContacts) SweepPair(w, w.bodies[i], w.bodies[j], near);
    }
  }
  w.stats.events = static_cast<int>(w.events.size());

  // Pairs were queued in enabling order, so among changes at the same moment that order stays.
  std::stable_sort(w.events.begin(), w.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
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
  std::sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.otherSerial < b.otherSerial; });

  // Every collider named here is still in memory: this one is in its OnDisable,
  // the others were in the pass a moment ago and are freed only at the end of
  // the frame. Their contacts with this one are gone already, so a listener
  // that disables one of them now does not tell this exit twice.
  for (const Ended& e : ended) {
    if (e.contact.toldFirst) Tell(*e.first, *e.second, false);
    if (e.contact.toldSecond) Tell(*e.second, *e.first, false);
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
