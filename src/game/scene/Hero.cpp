/*
 * Carries a runner's view through one use after another. SetData binds it to a factory, a track
 * and a place on the spline; ClearData undoes that and returns it to the pool. In between,
 * OnTriggerEnter pays for the pins passed, and BornGrowth stretches the model in when the runner
 * is newly added. TriggerMerge sets the view travelling, and LogicUpdate then drives it until it
 * reaches its target and raises the flag the factory's merge routine waits for.
 */
#include "game/scene/Hero.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/HeroInfo.h"
#include "game/scene/CheckPoint.h"
#include "game/scene/Factory.h"
#include "game/scene/Layout.h"
#include "game/scene/SceneHooks.h"

namespace pinloop {

namespace {
constexpr std::array kHeroStates{HeroState::None, HeroState::Merge};

// Shortest turn between two angles in degrees, 0..180.
float AngleBetween(float a, float b) {
  // 350 and 10 differ by 340, which is more than half a turn, so the result is 20.
  const float d = std::fmod(std::fabs(a - b), 360.0F);
  return d > 180.0F ? 360.0F - d : d;
}
}  // namespace

std::string_view EnumName(HeroState value) {
  switch (value) {
    case HeroState::None:
      return "None";
    case HeroState::Merge:
      return "Merge";
  }
  return "";
}

std::span<const HeroState> EnumMembers(HeroState) { return kHeroStates; }

HeroInfo* Hero::mHeroInfo() const {
  return mFacInfo != nullptr && mHeroID != 0 ? mFacInfo->HeroOfID(mHeroID) : nullptr;
}

double Hero::mCurSplinePos() const {
  const engine::SplineFollower* follower = mSplineController.Get();
  return follower != nullptr ? follower->percent() : 0.0;
}

void Hero::SetData(Factory* baseFactory, HeroInfo* heroInfo, bool isFromAdd, bool /*isFromMerge*/, float splinePos) {
  ++mUseSerial;
  mFactory = baseFactory;
  mLayout = baseFactory != nullptr ? baseFactory->CurLayout() : nullptr;
  mFacInfo = baseFactory != nullptr ? baseFactory->FacInfo() : nullptr;
  mHeroID = heroInfo != nullptr ? heroInfo->mHeroID : 0;
  mLastUnitPrice = heroInfo != nullptr ? heroInfo->UnitPrice() : 0.0;
  mTargetHero.Reset();
  mIsReachedTarget = false;

  if (engine::SplineFollower* follower = mSplineController.Get()) {
    const Layout* layout = mLayout.Get();
    // The view rests at splinePos on the track; only LogicUpdate gives the follower speed, during
    // a merge.
    follower->SetFollowSpeed(0);
    follower->SetSpline(layout != nullptr ? layout->mMoveSpline.Get() : nullptr);
    follower->SetPercent(splinePos);
  }
  engine::GameObject* model = mModel.Get();
  if (model != nullptr) {
    model->transform().SetLocalPosition(kModelOffset);
    model->transform().SetLocalEulerAngles(kModelEuler);
  }
  const int level = mFacInfo != nullptr ? mFacInfo->mLayoutLevel() : 1;
  // A quarter longer per level: level 1 gives 1, level 3 gives 1.5.
  mTargetScaleZ = 1.0F + 0.25F * (static_cast<float>(level) - 1.0F);
  if (isFromAdd) {
    mCurSacle = engine::Vector3::Zero();
    if (model != nullptr) model->transform().SetLocalScale(mCurSacle);
    mBornRoutine = engine::Engine::Get().routines().Start(BornGrowth(), "Hero.BornGrowth", this);
  } else {
    mCurSacle = {1, 1, mTargetScaleZ};
    if (model != nullptr) model->transform().SetLocalScale(mCurSacle);
  }
  // A speed-up may have begun before this view was set up, so its state is asked for here rather
  // than waiting for the next opening call.
  if (mFacInfo != nullptr && (mFacInfo->mIsTouchAcc || EconomyHooks::BoostOpen())) PlayTrail(true);
  SetShowAndHide(true);
  if (heroInfo != nullptr) heroInfo->mIsCanMerge = true;
  mHeroState = HeroState::None;
}

// Sets x and y to 1 at once and grows z from 0 to mTargetScaleZ. The speed factor is read every
// frame: at 2 the half second takes a quarter.
engine::Routine Hero::BornGrowth() {
  mCurSacle = {1, 1, mCurSacle.z};
  if (engine::GameObject* model = mModel.Get()) model->transform().SetLocalScale(mCurSacle);
  mBornTimer = 0;
  while (mBornTimer < mBornTime) {
    const float speedMul = mFacInfo != nullptr ? mFacInfo->mSpeedMul() : 1.0F;
    mBornTimer += static_cast<float>(engine::Time::deltaTime()) * speedMul;
    mCurSacle.z = mTargetScaleZ * std::clamp(mBornTimer / mBornTime, 0.0F, 1.0F);
    if (engine::GameObject* model = mModel.Get()) model->transform().SetLocalScale(mCurSacle);
    co_await engine::NextFrame{};
  }
}

void Hero::ClearData(bool clearInParent) {
  ++mUseSerial;
  // The map entry is found by mHeroID through mFactory, so this comes before either is reset.
  if (mHeroID != 0) {
    Factory* factory = mFactory.Get();
    if (clearInParent && factory != nullptr) {
      // Only this view's own entry: another view may stand for the id by now.
      const auto it = factory->mHeros.find(mHeroID);
      if (it != factory->mHeros.end() && it->second.Get() == this) factory->mHeros.erase(it);
    }
    mHeroID = 0;
  }
  mHeroState = HeroState::None;
  mTargetHero.Reset();
  mIsReachedTarget = false;
  mCurSacle = engine::Vector3::One();
  if (engine::GameObject* model = mModel.Get()) model->transform().SetLocalScale(mCurSacle);
  if (engine::SplineFollower* follower = mSplineController.Get()) {
    follower->SetFollowSpeed(0);
    follower->SetSpline(nullptr);
    follower->SetPercent(0);
  }
  // A growth still running would go on scaling the model after the view is back in the pool.
  engine::Engine::Get().routines().Stop(mBornRoutine);
  mBornRoutine = {};
  if (engine::TrailRenderer* trail = mTrail.Get()) {
    trail->SetEmitting(false);
    // Without this the streak from the old place could show up in the view's next use.
    trail->Clear();
  }
  mFactory.Reset();
  mLayout.Reset();
  mFacInfo = nullptr;
  SceneHooks::ReturnToPool(*gameObject());
  // A merge that got to its target left the model hidden and the collider off.
  SetShowAndHide(true);
}

void Hero::SetShowAndHide(bool isOpen) {
  if (engine::GameObject* model = mModel.Get()) model->SetActive(isOpen);
  if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(isOpen);
}

void Hero::PlayTrail(bool play) {
  if (engine::TrailRenderer* trail = mTrail.Get()) trail->SetEmitting(play);
}

// Boost and touch speed-up share one trail, so the end of either puts it out only when the other
// is off too.
void Hero::BoostOpen(bool isOpen) {
  if (!mTrail) return;
  if (isOpen) {
    PlayTrail(true);
  } else if (mFacInfo == nullptr || !mFacInfo->mIsTouchAcc) {
    PlayTrail(false);
  }
}

void Hero::ClickSpeedUp(bool isOpen) {
  if (!mTrail) return;
  if (isOpen) {
    PlayTrail(true);
  } else if (!EconomyHooks::BoostOpen()) {
    PlayTrail(false);
  }
}

void Hero::LogicUpdate() {
  if (mHeroState != HeroState::Merge) return;
  engine::SplineFollower* follower = mSplineController.Get();
  if (follower != nullptr && mFacInfo != nullptr) {
    // The travel speed of a merge does not follow the speed-ups: the track turns faster instead.
    const float speed = 3.0F * static_cast<float>(mFacInfo->mLayoutLevel()) + 2.0F;
    if (follower->followSpeed() != speed) follower->SetFollowSpeed(speed);
  }
  const Hero* target = mTargetHero.Get();
  if (target == nullptr) return;
  if (AngleBetween(target->transform().eulerAngles().y, transform().eulerAngles().y) < kReachAngle) {
    // The flag outlasts the state: MergeRoutine polls it on both travelling views, while None
    // keeps this pass from running again.
    mIsReachedTarget = true;
    SetShowAndHide(false);
    mHeroState = HeroState::None;
  }
}

void Hero::TriggerMerge(Hero* target) {
  mTargetHero = target;
  mIsReachedTarget = false;
  // A travelling view earns nothing more at the pins; the target keeps its collider and goes on
  // earning.
  if (engine::Collider* collider = mCollider.Get()) collider->SetEnabled(false);
  // The place is read before the follower starts moving, while the percent still names the spot
  // the view sat on.
  if (Factory* factory = mFactory.Get()) factory->ReleaseSplinePos(static_cast<float>(mCurSplinePos()));
  PlayTrail(true);
  mHeroState = HeroState::Merge;
  ++sMergesStarted;
}

void Hero::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag(CheckPoint::kTag)) return;
  Factory* factory = mFactory.Get();
  if (factory == nullptr || mFacInfo == nullptr || mHeroID == 0) return;
  float speedMul = 1;
  // On an active side the pin's animation takes this factor on top of the general one: 2 and 1.5
  // play at 3.
  if (factory->IsSideActived(static_cast<float>(mCurSplinePos()))) speedMul = mFacInfo->mAniSpeedMul();
  if (CheckPoint* pin = other.gameObject()->GetComponentInParent<CheckPoint>()) {
    pin->PlayTrigger(speedMul * mFacInfo->mSpeedMul());
  }
  const engine::Vector3 bornPos = other.transform().position();
  if (HeroInfo* info = mHeroInfo()) {
    mLastUnitPrice = info->TriggerAddCoin(bornPos);
    return;
  }
  // Merged away while the sequence plays: the view earns its last price until it goes.
  if (CoinMgr::HasInstance()) CoinMgr::Instance()->AddCoin(mLastUnitPrice);
  // GameViewMgr has the view show the earning if that world is up; mHeroID still holds the deleted
  // runner's id.
  EventManager::Broadcast(LGEventEarnCoin(mFacInfo->RefFactoryID(), mHeroID, mLastUnitPrice, bornPos));
}

void Hero::LateUpdate() {
  // The late pass only forwards a pending jump; SkipNextSweep brings the runner back to it.
  SetWantsLateUpdate(false);
  if (!mSkipSweep) return;
  mSkipSweep = false;
  engine::Physics::SkipSweep(*gameObject());
}

// The handles set in the model must be mapped to the clone's own parts, or it would drive those of
// its source.
void Hero::RemapReferences(const engine::CloneMap& map) {
  mModel = map.Map(mModel);
  mSplineController = map.Map(mSplineController);
  mCollider = map.Map(mCollider);
  mTrail = map.Map(mTrail);
}

}  // namespace pinloop
