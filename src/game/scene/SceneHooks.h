#pragma once
// What the world scene asks of the layers above it: the object pool, the
// floating earn texts, the new-world window and the camera. The composition
// root fills these in; until then each is neutral, so the scene runs on its
// own: models come straight from their templates and are destroyed when
// given back, texts get no amount, no window opens, the camera stays put.
// Reset with the other statics.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pinloop {

struct SceneHooks {
  // A model by its resource path, under `parent` (null: a root object); with
  // isResetPos its local position is zeroed. Null when it cannot be had.
  std::function<engine::GameObject*(const std::string& path, engine::Transform* parent, bool isResetPos)> takeFromPool;
  // The same for a model taken often: `token` starts at 0 and is kept by the
  // caller with that path, so the pool finds the model without building names.
  std::function<engine::GameObject*(std::uint64_t& token, const std::string& path, engine::Transform* parent,
                                    bool isResetPos)>
      takeFromPoolKept;
  // The same for a caller that sets the object's position and local scale at
  // once (a floating text): only its world rotation is kept, as working out
  // the rest of its world placement under `parent` would go for nothing.
  std::function<engine::GameObject*(std::uint64_t& token, const std::string& path, engine::Transform* parent)>
      takeFromPoolToPlace;
  std::function<void(engine::GameObject& object)> returnToPool;
  // Gives a floating text taken from the pool its amount; onEnd is to be
  // called with the text (null once its destruction was asked) when it ends
  // by itself. Taken by reference all the way to its holder, so it is moved
  // once rather than at every hop.
  using EarnTextEnd = std::function<void(engine::GameObject* text)>;
  std::function<void(engine::GameObject& text, double gain, bool is3D, EarnTextEnd&& onEnd)> setEarnText;
  // Ends a floating text at once (it goes back to the pool).
  std::function<void(engine::GameObject& text)> clearEarnText;
  // Turns a floating text to face the camera.
  std::function<void(engine::Transform& text)> lookCamera;
  std::function<void(double unlockCost)> openNewWorldWindow;
  std::function<void()> closeNewWorldWindow;
  std::function<void(const std::string& texture)> setCameraBackground;
  std::function<void()> resetCamera;
  std::function<void(float scale)> setCameraDistanceScale;
  // The runner model (a name under "Hero/") that world facID's runners of
  // `level` wear: a look the player chose, or `own`.
  std::function<std::string(int facID, int level, const std::string& own)> runnerLook;

  static SceneHooks& Current();

  // The calls the scene makes; each falls back to the neutral behaviour.
  static engine::GameObject* TakeFromPool(const std::string& path, engine::Transform* parent, bool isResetPos);
  static engine::GameObject* TakeFromPool(std::uint64_t& token, const std::string& path, engine::Transform* parent,
                                          bool isResetPos);
  // Falls back to the kept-token take that keeps the world placement.
  static engine::GameObject* TakeFromPoolToPlace(std::uint64_t& token, const std::string& path,
                                                 engine::Transform* parent);
  static void ReturnToPool(engine::GameObject& object);
  // Without a layer that runs the texts, none is taken: nothing would end it.
  static bool ShowsEarnTexts() { return static_cast<bool>(Current().setEarnText); }
  static void SetEarnText(engine::GameObject& text, double gain, bool is3D, EarnTextEnd&& onEnd);
  static void ClearEarnText(engine::GameObject& text);
  static void LookCamera(engine::Transform& text);
  static void OpenNewWorldWindow(double unlockCost);
  static void CloseNewWorldWindow();
  static void SetCameraBackground(const std::string& texture);
  static void ResetCamera();
  static void SetCameraDistanceScale(float scale);
  static std::string RunnerLook(int facID, int level, const std::string& own);
};

}  // namespace pinloop
