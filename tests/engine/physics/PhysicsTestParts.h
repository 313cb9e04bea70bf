#pragma once
// Small scene parts for the trigger tests: a listener that writes what it is
// told into a shared log, and components that turn or slide their object.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

namespace engine::test {

// Writes "<own object> enter <other object>" and "... exit ..." lines.
class ContactLog : public Component, public TriggerListener {
 public:
  explicit ContactLog(std::vector<std::string>* log) : mLog(log) {}

  void OnTriggerEnter(Collider& other) override {
    ++enters;
    mLog->push_back(gameObject()->name() + " enter " + other.gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    mLog->push_back(gameObject()->name() + " exit " + other.gameObject()->name());
  }

  int enters = 0;
  int exits = 0;
  std::function<void(Collider&)> onEnter;

 private:
  std::vector<std::string>* mLog;
};

// Turns its object about its own vertical axis, before the other updates.
class Turner : public Component {
 public:
  explicit Turner(float degreesPerSecond) : mDegreesPerSecond(degreesPerSecond) { SetExecutionOrder(-100); }
  void Update() override { transform().Rotate({0, mDegreesPerSecond * static_cast<float>(Time::deltaTime()), 0}); }

 private:
  float mDegreesPerSecond;
};

// Slides its object at a fixed world velocity.
class Slider : public Component {
 public:
  explicit Slider(Vector3 velocity) : mVelocity(velocity) {}
  void Update() override { transform().Translate(mVelocity * static_cast<float>(Time::deltaTime()), Space::World); }

 private:
  Vector3 mVelocity;
};

}  // namespace engine::test
