#include "ui/FlyTxtBridge.h"

#include <utility>

#include "engine/GameObject.h"
#include "ui/FxEarnProxy.h"
#include "ui/IFlyTxtChild.h"
#include "ui/Txt3DModule.h"

namespace pinloop {

namespace {

class FlyTxtEnd : public engine::Component, public IFlyTxtParent {
 public:
  std::function<void()> onEnd;
  void HideEarn(IFlyTxtChild* /*child*/) override {
    std::function<void()> call = std::move(onEnd);
    onEnd = nullptr;
    if (call) call();
  }
  engine::Object* OwnerObject() override { return this; }
};

IFlyTxtChild* ChildOf(engine::GameObject& text) {
  if (auto* flat = text.GetComponent<FxEarnProxy>()) return flat;
  return text.GetComponent<Txt3DModule>();
}

}  // namespace

bool SetEarnText(engine::GameObject& text, double gain, std::function<void()> onEnd) {
  auto* flat = text.GetComponent<FxEarnProxy>();
  auto* deep = flat == nullptr ? text.GetComponent<Txt3DModule>() : nullptr;
  if (flat == nullptr && deep == nullptr) return false;
  auto* end = text.GetComponent<FlyTxtEnd>();
  if (end == nullptr) end = text.AddComponent<FlyTxtEnd>();
  end->onEnd = std::move(onEnd);
  if (flat != nullptr) {
    flat->SetData(gain, end);
  } else {
    deep->SetData(gain, end);
  }
  return true;
}

void ClearEarnText(engine::GameObject& text) {
  if (auto* end = text.GetComponent<FlyTxtEnd>()) end->onEnd = nullptr;
  if (IFlyTxtChild* child = ChildOf(text)) child->ClearData();
}

}  // namespace pinloop
