#include "game/scene/SceneHooks.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/StaticReset.h"

namespace pinloop {

SceneHooks& SceneHooks::Current() {
  // Made and registered under one guard: the scene asks several times for every floating text.
  static SceneHooks& hooks = []() -> SceneHooks& {
    static SceneHooks made;
    engine::RegisterReset(engine::ResetPhase::Statics, [] { made = SceneHooks{}; });
    return made;
  }();
  return hooks;
}

engine::GameObject* SceneHooks::TakeFromPool(const std::string& path, engine::Transform* parent, bool isResetPos) {
  if (const auto& f = Current().takeFromPool) return f(path, parent, isResetPos);
  const engine::Prefab model = engine::Prefabs::Find(path);
  if (!model) return nullptr;
  engine::GameObject* object = model.Instantiate(parent != nullptr ? parent->gameObject() : nullptr);
  if (object != nullptr && isResetPos) object->transform().SetLocalPosition(engine::Vector3::Zero());
  return object;
}

engine::GameObject* SceneHooks::TakeFromPool(std::uint64_t& token, const std::string& path, engine::Transform* parent,
                                             bool isResetPos) {
  if (const auto& f = Current().takeFromPoolKept) return f(token, path, parent, isResetPos);
  return TakeFromPool(path, parent, isResetPos);
}

engine::GameObject* SceneHooks::TakeFromPoolToPlace(std::uint64_t& token, const std::string& path,
                                                    engine::Transform* parent) {
  if (const auto& f = Current().takeFromPoolToPlace) return f(token, path, parent);
  return TakeFromPool(token, path, parent, false);
}

void SceneHooks::ReturnToPool(engine::GameObject& object) {
  if (const auto& f = Current().returnToPool) {
    f(object);
  } else {
    engine::Destroy(&object);
  }
}

void SceneHooks::SetEarnText(engine::GameObject& text, double gain, bool is3D, EarnTextEnd&& onEnd) {
  if (const auto& f = Current().setEarnText) f(text, gain, is3D, std::move(onEnd));
}

void SceneHooks::ClearEarnText(engine::GameObject& text) {
  if (const auto& f = Current().clearEarnText) {
    f(text);
  } else {
    ReturnToPool(text);
  }
}

void SceneHooks::LookCamera(engine::Transform& text) {
  if (const auto& f = Current().lookCamera) f(text);
}

void SceneHooks::OpenNewWorldWindow(double unlockCost) {
  if (const auto& f = Current().openNewWorldWindow) f(unlockCost);
}

void SceneHooks::CloseNewWorldWindow() {
  if (const auto& f = Current().closeNewWorldWindow) f();
}

void SceneHooks::SetCameraBackground(const std::string& texture) {
  if (const auto& f = Current().setCameraBackground) f(texture);
}

void SceneHooks::ResetCamera() {
  if (const auto& f = Current().resetCamera) f();
}

void SceneHooks::SetCameraDistanceScale(float scale) {
  if (const auto& f = Current().setCameraDistanceScale) f(scale);
}

std::string SceneHooks::RunnerLook(int facID, int level, const std::string& own) {
  if (const auto& f = Current().runnerLook) return f(facID, level, own);
  return own;
}

}  // namespace pinloop
