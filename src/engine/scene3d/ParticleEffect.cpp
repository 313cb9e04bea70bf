/*
 * Simulates particles in time steps: Update passes the frame's game time to Step, which first ages
 * and moves the live particles and then emits new ones, so a newborn is not aged until the next
 * step. Play, Stop and Clear apply one action across the object's tree. mPlaying outlasts
 * mEmitting when a one-cycle effect runs out, until its last particle dies. State changes end in
 * FollowWork, which keeps the update pass only while there is work.
 */
#include "engine/scene3d/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// A zero-length cycle would loop without end inside one step.
constexpr float kMinCycle = 1e-3F;

float Fraction(double x) { return static_cast<float>(x - std::floor(x)); }

// Directions spread evenly over the cone by a low-discrepancy sequence of the index.
Vector3 ConeDirection(unsigned index, float coneDegrees) {
  // The factor is the fraction of the golden ratio, so neighbouring indices land far apart: index
  // 1 gives about 222 degrees, index 2 about 85.
  const float azimuth = Fraction(index * 0.6180339887498949) * 360.0F * kDeg2Rad;
  // The square root offsets the rings growing with the angle, so particles do not crowd the axis.
  // Index 0 gives sqrt(0.5) = 0.707 of the cone, about 17.7 degrees of 25.
  const float polar = std::sqrt(Fraction(index * 0.7548776662466927 + 0.5)) * coneDegrees * kDeg2Rad;
  return {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
}
}  // namespace

template <typename Fn>
void ParticleEffect::ForTree(bool withChildren, Fn&& fn) {
  fn(*this);
  if (!withChildren) return;
  for (ParticleEffect* child : gameObject()->GetComponentsInChildren<ParticleEffect>()) {
    if (child != this) fn(*child);
  }
}

void ParticleEffect::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleEffect& e) { e.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleEffect& e) {
    e.mEmitting = false;
    e.mPlaying = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) e.mParticles.clear();
    e.FollowWork();
  });
}

void ParticleEffect::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleEffect& e) {
    e.mParticles.clear();
    if (!e.mEmitting) e.mPlaying = false;
    e.FollowWork();
  });
}

Vector3 ParticleEffect::WorldPosition(const Particle& particle) const {
  return worldSpace ? particle.position : transform().TransformPoint(particle.position);
}

void ParticleEffect::PlaySelf() {
  // An effect that is still emitting is not restarted. One that only waits for its last particles
  // starts a new cycle beside them.
  if (mPlaying && mEmitting) return;
  mPlaying = true;
  mEmitting = true;
  mTime = 0;
  mEmitCarry = 0;
  Emit(burst);
  FollowWork();
}

void ParticleEffect::Emit(int count) {
  const Vector3 origin = worldSpace ? transform().position() : Vector3::Zero();
  const Quaternion turn = worldSpace ? transform().rotation() : Quaternion::Identity();
  // Particles over the limit are dropped, not postponed, and use up no index.
  for (int i = 0; i < count && static_cast<int>(mParticles.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = turn * ConeDirection(mEmitted++, coneAngle) * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    mParticles.push_back(p);
  }
}

void ParticleEffect::Step(float seconds) {
  // The negated test turns away NaN as well as zero and negative steps.
  if (!(seconds > 0)) return;
  // Local particles need gravity turned into the object's space, so that it still pulls the same
  // way in the world.
  const Vector3 pull = worldSpace ? gravity : transform().InverseTransformDirection(gravity);
  std::erase_if(mParticles, [&](Particle& p) {
    p.age += seconds;
    // Dying here comes before the division below, so a zero lifetime is never a divisor.
    if (!(p.age < p.lifetime)) return true;
    p.velocity += pull * seconds;
    p.position += p.velocity * seconds;
    const float t = p.age / p.lifetime;
    p.size = startSize + (endSize - startSize) * t;
    p.color = ui::Lerp(startColor, endColor, t);
    return false;
  });

  const float cycle = std::max(duration, kMinCycle);
  float remaining = seconds;
  while (mEmitting && remaining > 0) {
    // Cut the step at the end of the cycle, so that a long frame still gets each burst: a looping
    // effect of duration 1 splits a 2.5 s step from time 0 into 1, 1 and 0.5.
    const float dt = std::min(remaining, cycle - mTime);
    // The fraction is carried over, or low rates would emit nothing: rate 10 at 0.016 s adds 0.16
    // a step, so the seventh step reaches 1.12, emits one and keeps 0.12.
    mEmitCarry += static_cast<double>(std::max(rate, 0.0F)) * dt;
    const double whole = std::floor(mEmitCarry);
    mEmitCarry -= whole;
    // The cap keeps the conversion within the range of int.
    Emit(static_cast<int>(std::min(whole, 1e6)));
    mTime += dt;
    remaining -= dt;
    if (mTime < cycle) break;
    if (loop) {
      mTime = 0;
      Emit(burst);
    } else {
      mTime = cycle;
      mEmitting = false;
    }
  }
  if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
  FollowWork();
}

void ParticleEffect::OnEnable() {
  if (playOnAwake) {
    PlaySelf();
  } else {
    FollowWork();
  }
}

void ParticleEffect::OnDisable() {
  // With both flags down, PlaySelf does not return early at the next enable but starts a fresh
  // cycle.
  mPlaying = false;
  mEmitting = false;
  mParticles.clear();
  FollowWork();
}

void ParticleEffect::Update() { Step(static_cast<float>(Time::deltaTime())); }

}  // namespace engine
