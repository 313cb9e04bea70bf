#include "engine/scene3d/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/scene3d/TrailRenderer.h"
#include "support/PinloopTest.h"

namespace engine {
namespace {

constexpr double kFrame = 0.05;

class ParticleTest : public pinloop::test::PinloopTest {
 protected:
  // A one-second effect that bursts 5 particles of half a second and emits
  // 10 more per second.
  ParticleEffect* Effect(GameObject* parent = nullptr, bool playOnAwake = false) {
    GameObject* object = CreateGameObject("Fx", parent);
    object->SetActive(false);
    auto* fx = object->AddComponent<ParticleEffect>();
    fx->playOnAwake = playOnAwake;
    fx->duration = 1;
    fx->burst = 5;
    fx->rate = 10;
    fx->startLifetime = 0.5F;
    object->SetActive(true);
    return fx;
  }
};

TEST_F(ParticleTest, AOneCycleEffectPlaysThenFinishesByItself) {
  ParticleEffect* fx = Effect();
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 5);

  Frames(4, kFrame);  // 0.2 s: the burst and two emitted
  EXPECT_EQ(fx->particleCount(), 7);
  Frames(16, kFrame);  // 1 s: the cycle is over, the last ones still live
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(fx->particleCount(), 0);
  Frames(10, kFrame);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->isStopped());
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleTest, ALoopingEffectBurstsAgainEachCycle) {
  ParticleEffect* fx = Effect();
  fx->loop = true;
  fx->rate = 0;
  fx->Play();
  Frames(12, kFrame);  // 0.6 s: the first burst has died
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isPlaying());
  Frames(8, kFrame);
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_NEAR(fx->time(), 0, 1e-4F);
}

TEST_F(ParticleTest, StopEndsEmissionAtOnceAndLetsOrMakesTheParticlesGo) {
  const struct {
    ParticleStopBehavior behavior;
    int leftAfterStop;
  } cases[] = {{ParticleStopBehavior::StopEmitting, 5}, {ParticleStopBehavior::StopEmittingAndClear, 0}};
  for (const auto& c : cases) {
    ParticleEffect* fx = Effect();
    fx->Play();
    fx->Stop(true, c.behavior);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), c.leftAfterStop);
    Frames(2, kFrame);
    EXPECT_EQ(fx->particleCount(), c.leftAfterStop);  // nothing new
    Frames(10, kFrame);
    EXPECT_TRUE(fx->isStopped());
  }
}

TEST_F(ParticleTest, ClearRemovesTheParticlesAndEmissionGoesOn) {
  ParticleEffect* fx = Effect();
  fx->Play();
  fx->Clear();
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isPlaying());
  Frames(2, kFrame);
  EXPECT_EQ(fx->particleCount(), 1);
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenShownAndHidingClearsTheEffect) {
  ParticleEffect* fx = Effect(nullptr, true);
  EXPECT_TRUE(fx->isPlaying());
  fx->gameObject()->SetActive(false);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
  fx->gameObject()->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 5);
}

TEST_F(ParticleTest, PlayStopAndClearReachTheEffectsBelow) {
  ParticleEffect* root = Effect();
  ParticleEffect* child = Effect(root->gameObject());
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  root->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  root->Stop();
  EXPECT_FALSE(child->isPlaying());
  root->Play(false);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheForwardAxisAndAgeTheirLooks) {
  ParticleEffect* fx = Effect();
  fx->coneAngle = 0;
  fx->startSpeed = 2;
  fx->startSize = 1;
  fx->endSize = 0;
  fx->endColor = ui::Color::Clear();
  fx->transform().SetPosition({1, 0, 0});
  fx->transform().SetEulerAngles({0, 90, 0});  // forward is +X
  fx->Play();
  Frames(5, kFrame);
  const Particle& first = fx->particles().front();
  EXPECT_NEAR(fx->WorldPosition(first).x, 1.5F, 1e-4F);
  EXPECT_NEAR(fx->WorldPosition(first).z, 0, 1e-4F);
  EXPECT_NEAR(first.size, 0.5F, 1e-4F);
  EXPECT_NEAR(first.color.a, 0.5F, 1e-4F);
}

TEST_F(ParticleTest, EmissionIsRepeatableAndLeavesTheGlobalRandomSequenceAlone) {
  Random::InitState(7);
  const float expected = Random::Value();
  Random::InitState(7);
  ParticleEffect* a = Effect();
  ParticleEffect* b = Effect();
  a->coneAngle = b->coneAngle = 40;
  a->Play();
  b->Play();
  Frames(6, kFrame);
  EXPECT_EQ(Random::Value(), expected);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
  // Spread out, and inside the cone.
  EXPECT_NE(a->particles()[0].velocity, a->particles()[1].velocity);
  for (const Particle& p : a->particles()) EXPECT_GE(p.velocity.Normalized().z, std::cos(40 * kDeg2Rad) - 1e-4F);
}

TEST_F(ParticleTest, NoMoreThanMaxParticlesLive) {
  ParticleEffect* fx = Effect();
  fx->burst = 50;
  fx->maxParticles = 8;
  fx->Play();
  EXPECT_EQ(fx->particleCount(), 8);
}

// Plays an effect from its own Update, ahead of the effect in the frame.
class PlaysEffect : public Component {
 public:
  explicit PlaysEffect(ParticleEffect* fx) : mFx(fx) { SetExecutionOrder(-1); }
  bool play = false;

 protected:
  void Update() override {
    if (play) mFx->Play();
    play = false;
  }

 private:
  ParticleEffect* mFx;
};

// An idle effect is left out of the frame; whatever gives it work must bring it back.
TEST_F(ParticleTest, AnIdleEffectRunsAgainFromTheFrameItIsGivenWork) {
  ParticleEffect* fx = Effect();
  fx->rate = 20;
  auto* player = CreateGameObject("Player")->AddComponent<PlaysEffect>(fx);
  Frames(3, kFrame);
  player->play = true;
  Frames(1, kFrame);
  EXPECT_NEAR(fx->time(), kFrame, 1e-5F);
  EXPECT_EQ(fx->particleCount(), 6);
  Frames(40, kFrame);
  ASSERT_TRUE(fx->isStopped());
  // Played between frames, stopped with particles left, cleared while emitting.
  fx->Play();
  Frames(1, kFrame);
  EXPECT_NEAR(fx->time(), kFrame, 1e-5F);
  fx->Stop();
  Frames(1, kFrame);
  EXPECT_EQ(fx->particleCount(), 6);
  Frames(12, kFrame);
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  fx->Clear();
  Frames(2, kFrame);
  EXPECT_EQ(fx->particleCount(), 2);
}

class TrailTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    runner = CreateGameObject("Runner");
    trail = runner->AddComponent<TrailRenderer>();
    trail->time = 0.5F;
  }
  // One frame of 0.1 s after moving to x.
  void MoveTo(float x) {
    runner->transform().SetPosition({x, 0, 0});
    Frames(1, 0.1);
  }

  GameObject* runner = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsRecentPositionsOldestFirstAndForgetsOldOnes) {
  for (int x = 0; x < 8; ++x) MoveTo(static_cast<float>(x));
  ASSERT_EQ(trail->positionCount(), 6);
  EXPECT_EQ(trail->GetPosition(0).x, 2);
  EXPECT_EQ(trail->GetPosition(5).x, 7);
  EXPECT_EQ(trail->GetPosition(6), Vector3::Zero());
}

TEST_F(TrailTest, AddsNoPointWhileStillOrNotEmitting) {
  MoveTo(0);
  MoveTo(0.05F);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->SetEmitting(false);
  MoveTo(3);
  EXPECT_EQ(trail->positionCount(), 1);
  Frames(6, 0.1);
  EXPECT_EQ(trail->positionCount(), 0);
}

// Switches a trail on from its Update, as a runner starting a boost does.
class TurnsTrailOn : public Component {
 public:
  explicit TurnsTrailOn(TrailRenderer* trail) : mTrail(trail) {}
  bool turnOn = false;

 protected:
  void Update() override {
    if (turnOn) mTrail->SetEmitting(true);
    turnOn = false;
  }

 private:
  TrailRenderer* mTrail;
};

// An off, empty trail is left out of the frame; turning it on must bring it back.
TEST_F(TrailTest, AnOffTrailRecordsAgainFromTheFrameItIsTurnedOn) {
  auto* switcher = CreateGameObject("Switch")->AddComponent<TurnsTrailOn>(trail);
  MoveTo(0);
  trail->SetEmitting(false);
  Frames(6, 0.1);
  ASSERT_EQ(trail->positionCount(), 0);
  switcher->turnOn = true;
  MoveTo(1);
  EXPECT_EQ(trail->positionCount(), 1);
  // Off with points left: they still age out, and it comes back when turned on between frames.
  trail->SetEmitting(false);
  MoveTo(2);
  EXPECT_EQ(trail->positionCount(), 1);
  Frames(6, 0.1);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEmitting(true);
  MoveTo(3);
  EXPECT_EQ(trail->GetPosition(0).x, 3);
  // Cleared while on: it goes on recording.
  trail->Clear();
  MoveTo(4);
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailTest, ClearAndHidingEmptyTheTrail) {
  MoveTo(0);
  MoveTo(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  MoveTo(2);
  runner->SetActive(false);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine
