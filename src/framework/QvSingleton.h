#pragma once
// The three singleton bases of the framework.
//
// QvSingleton<T>: a plain object made on first access.
// QvSingletonMonoBehavior<T>: a component found in the scene or created on a
//   new object named after T on first access; a second copy removes itself.
// LogicSingleton<T>: a logic manager that exists only once Create() made it.

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/TypeName.h"

namespace pinloop {

class IQvSingleton {
 public:
  virtual ~IQvSingleton() = default;
};

template <typename T>
class QvSingleton : public IQvSingleton {
 public:
  // The frame asks for managers many times: the found case is inline, the
  // first access is not.
  [[gnu::always_inline]] static T& Instance() {
    auto& slot = Slot();
    if (!slot) [[unlikely]] return Create();
    return *slot;
  }
  static bool HasInstance() { return Slot() != nullptr; }
  static void DestroyInstance() { Slot().reset(); }

 private:
  struct SlotTag {};
  // The slot is reset in place, so the reference found once stays good; the
  // frame asks for managers dozens of times, and this is one guard check
  // instead of a call through two.
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T>& slot = engine::ResettableStatic<std::unique_ptr<T>, SlotTag>();
    return slot;
  }
  [[gnu::noinline]] static T& Create() {
    auto& slot = Slot();
    slot = std::make_unique<T>();
    return *slot;
  }
};

// Base: the component class it extends (a non-template core holding the logic).
template <typename T, typename Base = engine::Component>
class QvSingletonMonoBehavior : public Base {
 public:
  // Found inline; the search or creation of the first access is not.
  [[gnu::always_inline]] static T* Instance() {
    if (T* known = Slot().Get()) return known;
    return FindOrCreate();
  }
  static bool HasInstance() { return static_cast<bool>(Slot()); }

 protected:
  // Runs when the component is created: a copy that is not the instance goes.
  void Awake() override {
    Base::Awake();
    if (Creating()) return;
    T* instance = Instance();
    if (instance == static_cast<T*>(this)) return;
    engine::Log::Error(engine::Format("QvSingletonMonoBehavior this:{0}, Instance:{1}", Describe(this), Describe(instance)));
    engine::Log::Error("QvSingletonMonoBehavior this.name:" + this->name() + ", Instance:" + instance->name());
    const std::string ownName = this->name();
    engine::Destroy(this->gameObject());
    engine::Log::Error("has instance destory typename:" + engine::TypeName<T>() + ", name:" + ownName);
  }
  virtual void InitSingleton() {}

 private:
  [[gnu::noinline]] static T* FindOrCreate() {
    engine::Handle<T>& slot = Slot();
    slot.Reset();
    T* found = engine::FindObjectOfType<T>();
    if (found == nullptr) {
      engine::GameObject* object = engine::CreateGameObject(engine::TypeName<T>());
      Creating() = true;
      found = object->AddComponent<T>();
      Creating() = false;
    }
    slot = found;
    static_cast<QvSingletonMonoBehavior*>(found)->InitSingleton();
    return found;
  }
  static std::string Describe(const engine::Component* c) {
    return c->name() + " (" + engine::TypeName<T>() + ")";
  }
  // By id, not by pointer: a new object at the same address is not the old one.
  static engine::Handle<T>& Slot() {
    static engine::Handle<T>& slot = engine::ResettableStatic<engine::Handle<T>>();
    return slot;
  }
  static bool& Creating() {
    static bool creating = false;
    return creating;
  }
};

class ILogicSingleton {
 public:
  virtual ~ILogicSingleton() = default;
  virtual void Init() {}
};

template <typename T>
class LogicSingleton : public ILogicSingleton {
 public:
  static T* Create() {
    Slot() = std::make_unique<T>();
    T* created = Slot().get();
    static_cast<ILogicSingleton*>(created)->Init();
    return created;
  }
  // Never creates: a manager that was not made logs and gives null.
  [[gnu::always_inline]] static T* Instance() {
    T* instance = Slot().get();
    if (instance == nullptr) [[unlikely]] LogMissing();
    return instance;
  }
  static void SetInstance(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
  static bool HasInstance() { return Slot() != nullptr; }
  static void DestroyInstance() { Slot().reset(); }

 private:
  struct SlotTag {};
  [[gnu::noinline]] static void LogMissing() {
    engine::Log::Error(engine::Format("{0} has not InitInstance!", engine::TypeName<T>()));
  }
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T>& slot = engine::ResettableStatic<std::unique_ptr<T>, SlotTag>();
    return slot;
  }
};

// A static flag that goes back to false with the other statics: the type of
// every manager's `IsEnabled`.
class EnabledFlag {
 public:
  EnabledFlag() {
    engine::RegisterReset(engine::ResetPhase::Statics, [this] { mValue = false; });
  }
  EnabledFlag(const EnabledFlag&) = delete;
  EnabledFlag& operator=(const EnabledFlag&) = delete;
  EnabledFlag& operator=(bool value) {
    mValue = value;
    return *this;
  }
  operator bool() const { return mValue; }  // NOLINT(google-explicit-constructor)

 private:
  bool mValue = false;
};

}  // namespace pinloop
