#pragma once
// A behaviour attached to a scene object, with the usual life cycle:
// Awake when it first becomes active, OnEnable / OnDisable with its active
// state, Start before its first Update, Update and LateUpdate each frame,
// OnDestroy when it is destroyed (at the end of the frame).

#include <string>

#include "engine/Object.h"

namespace engine {

class GameObject;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return mGameObject; }
  const std::string& name() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Update order: lower first; equal orders run in creation order.
  int ExecutionOrder() const { return mExecutionOrder; }

 protected:
  Component() = default;
  void SetExecutionOrder(int order) { mExecutionOrder = order; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*pause*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* mGameObject = nullptr;
  int mExecutionOrder = 0;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mEnableCalled = false;  // OnEnable ran and OnDisable has not
  bool mTornDown = false;      // OnDisable / OnDestroy done; freed at the end of the flush
};

}  // namespace engine
