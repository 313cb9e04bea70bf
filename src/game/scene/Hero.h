#pragma once
// A runner's view: it sits at its place on the track's spline, earns at every
// pin it passes, grows in when summoned and travels to its partner when merged.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene3d/TrailRenderer.h"
#include "game/scene/HeroState.h"

namespace pinloop {

class Factory;
class FactoryInfo;
class HeroInfo;
class Layout;

class Hero : public engine::ComponentOf<Hero>, public engine::TriggerListener {
 public:
  // Where the model sits beside the runner's place, and how it is turned.
  static constexpr engine::Vector3 kModelOffset{-1.7F, 0, 0};
  static constexpr engine::Vector3 kModelEuler{0, 90, 180};
  // Within this many degrees about the vertical axis a travelling runner has reached its partner.
  static constexpr float kReachAngle = 8;

  engine::Handle<Factory> mFactory;
  FactoryInfo* mFacInfo = nullptr;
  engine::Handle<Layout> mLayout;
  // The runner shown; 0 for none. Its data is looked up by id, as a merge
  // deletes the data while the view still plays the sequence out.
  int mHeroID = 0;
  // Set in the model.
  engine::Handle<engine::GameObject> mModel;
  engine::Handle<engine::SplineFollower> mSplineController;
  engine::Handle<engine::Collider> mCollider;
  engine::Handle<engine::TrailRenderer> mTrail;
  // Merge is entered through TriggerMerge only: the factory's frame pass relies on MergesStarted().
  HeroState mHeroState = HeroState::None;
  float mTargetScaleZ = 1;
  engine::Handle<Hero> mTargetHero;
  bool mIsReachedTarget = false;
  float mBornTimer = 0;
  float mBornTime = 0.5F;
  engine::Vector3 mCurSacle = engine::Vector3::One();

  // The runner's data while it exists.
  HeroInfo* mHeroInfo() const;
  Factory* BaseFactory() const { return mFactory.Get(); }
  double mCurSplinePos() const;
  // Changes whenever the view is set up or cleared, so a sequence that
  // outlives one use of the view can tell it is no longer the same.
  std::uint64_t UseSerial() const { return mUseSerial; }

  void SetData(Factory* baseFactory, HeroInfo* heroInfo, bool isFromAdd, bool isFromMerge, float splinePos);
  void ClearData(bool clearInParent);
  void SetShowAndHide(bool isOpen);
  void BoostOpen(bool isOpen);
  void ClickSpeedUp(bool isOpen);
  void LogicUpdate();
  void TriggerMerge(Hero* target);
  // Moves on at every TriggerMerge of any view. Never reset: readers compare it for equality only.
  static std::uint64_t MergesStarted() { return sMergesStarted; }
  // The next placement is a jump, not a motion.
  void SkipNextSweep() {
    mSkipSweep = true;
    SetWantsLateUpdate(true);
  }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static inline std::uint64_t sMergesStarted = 0;
  engine::Routine BornGrowth();
  void PlayTrail(bool play);

  std::uint64_t mUseSerial = 0;
  engine::RoutineHandle mBornRoutine;
  // The price earned at a pass once the runner's data is gone (during its merge).
  double mLastUnitPrice = 0;
  bool mSkipSweep = false;
};

}  // namespace pinloop
