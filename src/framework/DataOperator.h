#pragma once
// Works on the values of a data asset it was added to (GenericData::AddOperator):
// it hears every new value and can write one back through valueOperation.

#include <any>
#include <functional>
#include <typeindex>

namespace pinloop {

class DataOperator {
 public:
  virtual ~DataOperator() = default;

  virtual void Init(std::type_index type) = 0;
  virtual void OnValueUpdate(const std::any& value, std::type_index type) = 0;

  // Sets the data's value; given by the data before the first OnValueUpdate.
  std::function<void(const std::any&)> valueOperation;
};

}  // namespace pinloop
