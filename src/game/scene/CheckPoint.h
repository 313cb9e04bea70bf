#pragma once
// A pin beside the track: one of its skins shown, a pass animation played
// when a runner goes by, an effect when it is bought.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/scene3d/Animation.h"
#include "engine/scene3d/ParticleEffect.h"

namespace pinloop {

class Factory;

class CheckPoint : public engine::ComponentOf<CheckPoint> {
 public:
  static constexpr int kSkinCount = 7;
  static constexpr const char* kTag = "CheckPoint";
  // Seconds a pass waits before the animation on the first two layout levels, at speed factor 1.
  static constexpr float kLowLevelDelay = 0.1F;

  // Set in the model; each may be absent.
  engine::Handle<engine::Animation> mAnim;
  float mAnimSpeed = 1;
  engine::Handle<engine::ParticleEffect> mGenVfx;
  std::vector<engine::Handle<engine::GameObject>> mSkin;
  engine::Handle<engine::GameObject> mModel;
  engine::Handle<Factory> mFactory;

  void SetData(Factory* factory, int skinIndex);
  void PlayGenVfx();
  // A runner passed; speedMul scales the animation.
  void PlayTrigger(float speedMul);

  // The skin shown, or -1.
  int ShownSkin() const;

 protected:
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void PlayAnim(float speedMul);
  engine::Routine DelayedPlay(float delay, float speedMul);
};

}  // namespace pinloop
