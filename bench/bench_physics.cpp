// One physics pass of a full track: 24 runners (small spheres on a turning
// spline) against 18 pins (boxes), at 60 and at 20 frames per second, at the
// normal speed and at four times it (tap speed-up and boost together). Only
// the pass is timed; turning the track and placing the runners is not.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/StaticReset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kRunners = 24;
constexpr int kPins = 18;
constexpr float kRadius = 4;
constexpr float kTrackSpeed = 100;  // degrees per second at speed factor 1

engine::Vector3 OnCircle(float radius, float degrees) {
  const float a = degrees * engine::kDeg2Rad;
  return {radius * std::sin(a), 0, radius * std::cos(a)};
}

struct Track {
  engine::GameObject* turning = nullptr;
  std::vector<engine::SplineFollower*> runners;
};

Track Build() {
  engine::ResetAll();
  Track track;
  track.turning = engine::CreateGameObject("turning");
  engine::GameObject* splineObject = engine::CreateGameObject("spline", track.turning);
  auto* spline = splineObject->AddComponent<engine::Spline>();
  for (int k = 0; k < 16; ++k) {
    engine::CreateGameObject("point", splineObject)->transform().SetLocalPosition(OnCircle(kRadius, 22.5F * k));
  }
  for (int k = 0; k < kRunners; ++k) {
    engine::GameObject* runner = engine::CreateGameObject("runner");
    auto* follower = runner->AddComponent<engine::SplineFollower>();
    follower->SetSpline(spline);
    follower->SetPercent(static_cast<double>(k) / kRunners);
    engine::CreateGameObject("body", runner)->AddComponent<engine::SphereCollider>()->SetRadius(0.15F);
    track.runners.push_back(follower);
  }
  for (int k = 0; k < kPins; ++k) {
    const float angle = 10.0F + 360.0F * static_cast<float>(k) / kPins;
    engine::GameObject* pin = engine::CreateGameObject("pin");
    pin->SetTag("CheckPoint");
    pin->transform().SetPositionAndRotation(OnCircle(kRadius, angle), engine::Quaternion::Euler(0, angle, 0));
    pin->AddComponent<engine::BoxCollider>()->SetSize({0.3F, 0.6F, 0.3F});
  }
  engine::Physics::Simulate();  // every collider takes its first pose
  return track;
}

// Args: frames per second, speed factor.
void BM_PhysicsPass(benchmark::State& state) {
  const double dt = 1.0 / static_cast<double>(state.range(0));
  const auto degreesPerFrame = static_cast<float>(kTrackSpeed * static_cast<double>(state.range(1)) * dt);
  Track track = Build();
  double tests = 0;
  double pairs = 0;
  double events = 0;
  int maxSteps = 0;
  for (auto _ : state) {
    track.turning->transform().Rotate({0, -degreesPerFrame, 0});
    for (engine::SplineFollower* runner : track.runners) runner->Place();
    const auto start = std::chrono::steady_clock::now();
    engine::Physics::Simulate();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    const engine::PhysicsStats& stats = engine::Physics::LastStats();
    tests += stats.overlapTests;
    pairs += stats.pairsSwept;
    events += stats.events;
    maxSteps = std::max(maxSteps, stats.maxSubSteps);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["colliders"] = engine::Physics::LastStats().colliders;
  state.counters["sweptPairs"] = pairs / n;
  state.counters["overlapTests"] = tests / n;
  state.counters["maxSubSteps"] = maxSteps;
  state.counters["contactChanges"] = events / n;
  engine::ResetAll();
}

}  // namespace

BENCHMARK(BM_PhysicsPass)
    ->ArgNames({"fps", "speed"})
    ->Args({60, 1})
    ->Args({60, 4})
    ->Args({20, 1})
    ->Args({20, 4})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
