#include "game/scene/Layout.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "game/economy/FactoryInfo.h"
#include "game/scene/CheckPoint.h"
#include "game/scene/Factory.h"
#include "game/scene/SceneHooks.h"

namespace pinloop {

void Layout::SetData(Factory* baseFactory, const RefLayout& refLayout) {
  mBaseFactory = baseFactory;
  mRefLayout = refLayout;
  const FactoryInfo* info = baseFactory != nullptr ? baseFactory->FacInfo() : nullptr;
  const int level = info != nullptr ? info->mLayoutLevel() : refLayout.Level;
  mLevel = static_cast<float>(level);
  if (mIsInit || info == nullptr) return;
  engine::Spline* spline = mMoveSpline.Get();
  if (spline == nullptr) return;
  const float scale = info->mLayoutSplineInitScale * std::pow(info->mSizeUpMul, static_cast<float>(level) - 1.0F);
  engine::Transform& t = spline->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    engine::Transform* point = t.GetChild(i);
    point->SetLocalPosition(point->localPosition() * scale);
  }
  mIsInit = true;
}

void Layout::LogicUpdate() {
  const Factory* factory = mBaseFactory.Get();
  const FactoryInfo* info = factory != nullptr ? factory->FacInfo() : nullptr;
  engine::GameObject* model = mModel.Get();
  if (info == nullptr || model == nullptr) return;
  // One turn takes the lap time the income is reckoned with. The layout speed's
  // own figure (105 - 5 x level degrees a second) drifts from that lap above
  // level 3, and the pins would then pay less than the income shown.
  const float lap = info->LapTime();
  if (lap <= 0) return;
  const float degreesPerSecond = -info->mSpeedMul() * 360.0F / lap;
  // Kept as one angle rather than turned step by step, so many laps add no drift.
  mAngle = std::fmod(mAngle + degreesPerSecond * static_cast<float>(engine::Time::deltaTime()), 360.0F);
  if (mAngle < 0) mAngle += 360.0F;
  model->transform().SetLocalEulerAngles({0, mAngle, 0});
}

void Layout::ClearData() {
  mBaseFactory.Reset();
  SceneHooks::ReturnToPool(*gameObject());
}

int Layout::PinCount() const {
  const engine::GameObject* pins = mAllPins.Get();
  return pins != nullptr ? pins->transform().childCount() : 0;
}

CheckPoint* Layout::PinAt(int index) const {
  const engine::GameObject* pins = mAllPins.Get();
  if (pins == nullptr) return nullptr;
  engine::Transform* child = pins->transform().GetChild(index);
  return child != nullptr ? child->gameObject()->GetComponent<CheckPoint>() : nullptr;
}

void Layout::RemapReferences(const engine::CloneMap& map) {
  mModel = map.Map(mModel);
  mMoveSpline = map.Map(mMoveSpline);
  mAllPins = map.Map(mAllPins);
}

}  // namespace pinloop
