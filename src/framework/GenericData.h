#pragma once
// A data asset holding one value, seen without its type. Subscribers are
// named by the id their subscription returned (0 names none); untyped
// subscribers get their value as std::any. Pass an untyped action as an
// explicit AnyAction where the typed form of Data<T> could also take it.

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/DataOperator.h"

namespace pinloop {

class GenericData {
 public:
  using AnyAction = std::function<void(const std::any&)>;
  using SubscriberId = int;

  virtual ~GenericData() = default;
  GenericData(const GenericData&) = delete;
  GenericData& operator=(const GenericData&) = delete;

  virtual SubscriberId SubscribeImmediate(AnyAction action, bool invokeActionOnSubscribe) = 0;
  virtual SubscriberId Subscribe(AnyAction action, bool invokeActionOnSubscribe) = 0;
  virtual void Unsubscribe(SubscriberId subscriber) = 0;
  virtual std::any GetValue() const = 0;
  // A value of another type than the data's is ignored.
  virtual void SetValue(const std::any& value) = 0;
  virtual void SetValueSilent(const std::any& value, SubscriberId silentSubscriber) = 0;
  virtual void SetCurrentValueAsDefault() = 0;
  virtual void SetDefaultValueAsValue() = 0;
  virtual std::type_index GetValueType() const = 0;
  virtual void TriggerUpdate() = 0;

  // The operator hears the current value at once and every later one.
  void AddOperator(std::unique_ptr<DataOperator> dataOperator);

  std::vector<std::unique_ptr<DataOperator>> operators;

 protected:
  GenericData() = default;
};

}  // namespace pinloop
