#include "framework/GenericData.h"

#include <utility>

namespace pinloop {

void GenericData::AddOperator(std::unique_ptr<DataOperator> dataOperator) {
  if (!dataOperator) return;
  DataOperator* op = dataOperator.get();
  // Set before the first value reaches it, so it can write back from there.
  op->valueOperation = [this](const std::any& value) { SetValue(value); };
  const std::type_index type = GetValueType();
  SubscribeImmediate([op, type](const std::any& value) { op->OnValueUpdate(value, type); }, true);
  op->Init(type);
  operators.push_back(std::move(dataOperator));
}

}  // namespace pinloop
