#include "ui/FlyTxtBridge.h"

#include <utility>

#include "engine/GameObject.h"
#include "ui/FlyTxtChild.h"
#include "ui/FxEarnProxy.h"
#include "ui/IFlyTxtChild.h"
#include "ui/Txt3DModule.h"

namespace pinloop {

namespace {

class FlyTxtEnd : public engine::Component, public IFlyTxtParent {
 public:
  std::function<void(engine::GameObject*)> onEnd;
  void HideEarn(IFlyTxtChild* /*child*/) override {
    std::function<void(engine::GameObject*)> call = std::move(onEnd);
    onEnd = nullptr;
    engine::GameObject* text = gameObject();
    if (call) call(text->IsAlive() ? text : nullptr);
  }
  engine::Object* OwnerObject() override { return this; }
};

IFlyTxtChild* ChildOf(engine::GameObject& text) {
  if (auto* flat = text.GetComponent<FxEarnProxy>()) return flat;
  return text.GetComponent<Txt3DModule>();
}

// A pooled text is given out again and again: the lookup by type is done
// once per state of its component list. A kept one still alive is still the
// first live one, as nothing comes back to life.
FlyTxtEnd* EndOf(engine::GameObject& text, FlyTxtChild& child) {
  FlyTxtChild::KeptEnd& kept = child.mKeptEnd;
  if (kept.component != nullptr && kept.version == text.componentsVersion() && kept.component->IsAlive()) {
    return static_cast<FlyTxtEnd*>(kept.component);
  }
  auto* end = text.GetComponent<FlyTxtEnd>();
  if (end == nullptr) end = text.AddComponent<FlyTxtEnd>();
  kept.component = end;
  kept.version = text.componentsVersion();
  return end;
}

}  // namespace

bool SetEarnText(engine::GameObject& text, double gain, std::function<void(engine::GameObject*)>&& onEnd) {
  auto* flat = text.GetComponent<FxEarnProxy>();
  auto* deep = flat == nullptr ? text.GetComponent<Txt3DModule>() : nullptr;
  if (flat == nullptr && deep == nullptr) return false;
  FlyTxtChild& child = flat != nullptr ? static_cast<FlyTxtChild&>(*flat) : static_cast<FlyTxtChild&>(*deep);
  FlyTxtEnd* end = EndOf(text, child);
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
