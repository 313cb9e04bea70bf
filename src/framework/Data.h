#pragma once
// A typed data asset. Setting a new value (one that differs) calls the
// immediate subscribers at once and the deferred ones at the next
// Simulation::Tick, each with the value it was set to. A silent subscriber
// given with the value is left out of that round.

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/GenericData.h"
#include "framework/Simulation.h"

namespace pinloop {

template <typename T>
class Data : public GenericData {
 public:
  using Action = std::function<void(T)>;

  Data() = default;
  explicit Data(T defaultVal) : defaultValue(defaultVal), _value(std::move(defaultVal)) {}

  const T& Value() const { return _value; }
  void Value(T value) { SetValue(std::move(value), 0); }

  virtual void SetValue(T value, SubscriberId silentSubscriber = 0) {
    const bool changed = !(_value == value);
    _value = std::move(value);
    if (changed) Trigger(_value, silentSubscriber);
  }
  void SetValue(const std::any& value) override {
    if (const T* typed = std::any_cast<T>(&value)) SetValue(*typed, 0);
  }
  void SetValueSilent(const std::any& value, SubscriberId silentSubscriber) override {
    if (const T* typed = std::any_cast<T>(&value)) SetValue(*typed, silentSubscriber);
  }

  SubscriberId SubscribeImmediate(Action action, bool invokeActionOnSubscribe) {
    return Add(subscribersImmediate, std::move(action), invokeActionOnSubscribe);
  }
  SubscriberId Subscribe(Action action, bool invokeActionOnSubscribe) {
    return Add(subscribers, std::move(action), invokeActionOnSubscribe);
  }
  SubscriberId SubscribeImmediate(AnyAction action, bool invokeActionOnSubscribe) override {
    return SubscribeImmediate(Wrap(std::move(action)), invokeActionOnSubscribe);
  }
  SubscriberId Subscribe(AnyAction action, bool invokeActionOnSubscribe) override {
    return Subscribe(Wrap(std::move(action)), invokeActionOnSubscribe);
  }
  void Unsubscribe(SubscriberId subscriber) override {
    const auto same = [subscriber](const Subscriber& s) { return s.id == subscriber; };
    std::erase_if(subscribersImmediate, same);
    std::erase_if(subscribers, same);
  }

  virtual void Trigger(T value, SubscriberId silentSubscriber) {
    // Snapshots: a subscriber may subscribe or unsubscribe while it is called.
    const std::vector<Action> immediate = Except(subscribersImmediate, silentSubscriber);
    for (const Action& action : immediate) action(value);

    std::vector<Action> deferred = Except(subscribers, silentSubscriber);
    std::size_t slot = 0;
    while (slot < actions.size() && actions[slot]) ++slot;
    if (slot == actions.size()) actions.emplace_back();
    actions[slot] = [deferred = std::move(deferred), value] {
      for (const Action& action : deferred) action(value);
    };
    Simulation::Call* call = Simulation::ScheduleCall(0);
    // Dropped with the data if it goes first.
    call->Action = [this, slot, alive = std::weak_ptr<const Data*>(mAlive)] {
      if (alive.expired()) return;
      std::function<void()> pending = std::move(actions[slot]);
      actions[slot] = nullptr;
      if (pending) pending();
    };
  }
  void TriggerUpdate() override { Trigger(_value, 0); }

  std::any GetValue() const override { return _value; }
  std::type_index GetValueType() const override { return typeid(T); }
  void SetCurrentValueAsDefault() override { defaultValue = _value; }
  void SetDefaultValueAsValue() override { _value = defaultValue; }

  // Its host calls these: from the first enabling on, quitting puts the
  // default value back.
  void OnEnable() { initialized = true; }
  void OnApplicationQuit() {
    if (initialized) _value = defaultValue;
  }

  T defaultValue{};

 private:
  struct Subscriber {
    SubscriberId id;
    Action action;
  };

  static Action Wrap(AnyAction action) {
    return [action = std::move(action)](T value) { action(std::any(std::move(value))); };
  }
  SubscriberId Add(std::vector<Subscriber>& list, Action action, bool invokeActionOnSubscribe) {
    if (!action) return 0;
    const SubscriberId id = mNextId++;
    list.push_back({id, action});
    if (invokeActionOnSubscribe) action(_value);
    return id;
  }
  static std::vector<Action> Except(const std::vector<Subscriber>& list, SubscriberId silentSubscriber) {
    std::vector<Action> taken;
    taken.reserve(list.size());
    for (const Subscriber& s : list) {
      if (silentSubscriber == 0 || s.id != silentSubscriber) taken.push_back(s.action);
    }
    return taken;
  }

  T _value{};
  bool initialized = false;
  std::vector<Subscriber> subscribersImmediate;
  std::vector<Subscriber> subscribers;
  // Pending deferred notifications; an empty slot is free.
  std::vector<std::function<void()>> actions = std::vector<std::function<void()>>(10);
  SubscriberId mNextId = 1;
  std::shared_ptr<const Data*> mAlive = std::make_shared<const Data*>(this);
};

using FloatData = Data<float>;
using IntData = Data<int>;

}  // namespace pinloop
