#pragma once
// A particle effect stand-in: a deterministic emitter of billboard particles
// (position, velocity, age, lifetime, size, colour) that a renderer can draw
// and tests can watch. One cycle lasts `duration` seconds of game time; it
// emits a burst at the start of each cycle and `rate` particles per second
// while it runs, in a cone about the object's forward axis. A looping effect
// starts a new cycle at the end of each; a one-cycle effect stops emitting
// and finishes by itself once its last particle has died. Emission spreads
// particles by their index, not by the global random generator, so an
// effect never changes the game's random sequence.
//
// Play, Stop and Clear act on the effects below the object too, by default,
// as an effect model is often a tree of effects.

#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace engine {

struct Particle {
  Vector3 position;  // world space, or the object's space without worldSpace
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
  ui::Color color;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEffect : public ComponentOf<ParticleEffect> {
 public:
  // Settings, as a designer sets them on the model.
  float duration = 1;  // seconds of one cycle
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the object becomes active
  int burst = 0;            // particles at the start of each cycle
  float rate = 10;          // particles per second during a cycle
  int maxParticles = 100;
  float startLifetime = 1;
  float startSpeed = 1;
  float coneAngle = 25;  // degrees from the forward axis
  float startSize = 0.2F;
  float endSize = 0.2F;
  ui::Color startColor = ui::Color::White();
  ui::Color endColor = ui::Color::White();
  Vector3 gravity;  // world units per second squared
  bool worldSpace = true;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the live particles; emission goes on if it was playing.
  void Clear(bool withChildren = true);

  // Emitting, or a one-cycle effect whose particles are still alive. False
  // right after Stop even while stopped particles live on.
  bool isPlaying() const { return mPlaying; }
  bool isEmitting() const { return mEmitting; }
  // Not playing and no live particles.
  bool isStopped() const { return !mPlaying && mParticles.empty(); }
  // Seconds into the current cycle.
  float time() const { return mTime; }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  std::span<const Particle> particles() const { return mParticles; }
  // Where a particle is in the world, whatever the simulation space.
  Vector3 WorldPosition(const Particle& particle) const;

  // Advances this effect alone by `seconds` (Update does it with game time).
  void Step(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <typename Fn>
  void ForTree(bool withChildren, Fn&& fn);
  void PlaySelf();
  void Emit(int count);
  // Most effects sit idle between their plays: they take the update pass
  // only while they emit or have particles to age.
  void FollowWork() { SetWantsUpdate(mEmitting || !mParticles.empty()); }

  std::vector<Particle> mParticles;
  float mTime = 0;
  double mEmitCarry = 0;
  unsigned mEmitted = 0;
  bool mPlaying = false;
  bool mEmitting = false;
};

}  // namespace engine
