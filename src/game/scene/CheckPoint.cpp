/*
 * Shows one skin of a pin and plays its pass animation and purchase effect. SetData prepares a pin
 * for use and stores the view through which PlayTrigger later reaches the layout level and speed;
 * on low levels the animation goes through a delayed routine.
 */
#include "game/scene/CheckPoint.h"

#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "game/economy/FactoryInfo.h"
#include "game/scene/Factory.h"

namespace pinloop {

void CheckPoint::SetData(Factory* factory, int skinIndex) {
  mFactory = factory;
  // Pooled pins keep what their last use left.
  if (engine::GameObject* model = mModel.Get()) model->transform().SetLocalEulerAngles({0, 180, 0});
  for (std::size_t i = 0; i < mSkin.size(); ++i) {
    // An index outside the list hides every skin.
    if (engine::GameObject* skin = mSkin[i].Get()) skin->SetActive(static_cast<int>(i) == skinIndex);
  }
  if (engine::Animation* anim = mAnim.Get()) {
    anim->Stop();
    anim->Rewind();
    // Sampling after the rewind applies the starting pose at once; stopping alone would leave the
    // model in mid-swing.
    anim->Sample();
  }
}

void CheckPoint::PlayGenVfx() {
  if (engine::ParticleEffect* vfx = mGenVfx.Get()) vfx->Play();
}

void CheckPoint::PlayTrigger(float speedMul) {
  const Factory* factory = mFactory.Get();
  const FactoryInfo* info = factory != nullptr ? factory->FacInfo() : nullptr;
  // Without world info there is no speed factor to divide by, so the animation starts immediately,
  // as it does from layout level 3 up.
  if (info == nullptr || info->mLayoutLevel() > 2) {
    PlayAnim(speedMul);
    return;
  }
  // A speed factor of 2 shortens the wait to 0.05 seconds.
  const float delay = kLowLevelDelay / info->mSpeedMul();
  engine::Engine::Get().routines().Start(DelayedPlay(delay, speedMul), "CheckPoint.PlayTrigger", this);
}

engine::Routine CheckPoint::DelayedPlay(float delay, float speedMul) {
  co_await engine::WaitForSeconds{delay};
  PlayAnim(speedMul);
}

void CheckPoint::PlayAnim(float speedMul) {
  engine::Animation* anim = mAnim.Get();
  if (anim == nullptr) return;
  // A new pass restarts an animation that is still running.
  anim->Rewind();
  anim->SetSpeed(mAnimSpeed * speedMul);
  anim->Play();
}

int CheckPoint::ShownSkin() const {
  for (std::size_t i = 0; i < mSkin.size(); ++i) {
    if (const engine::GameObject* skin = mSkin[i].Get(); skin != nullptr && skin->activeSelf()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void CheckPoint::RemapReferences(const engine::CloneMap& map) {
  // Points the handles at the clone's own parts; otherwise a cloned pin would animate the pin it
  // was copied from. mFactory is left to SetData.
  mAnim = map.Map(mAnim);
  mGenVfx = map.Map(mGenVfx);
  mModel = map.Map(mModel);
  for (auto& skin : mSkin) skin = map.Map(skin);
}

}  // namespace pinloop
