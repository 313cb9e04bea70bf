#pragma once
// The flat floating text of an earning: the amount with its sign and icon,
// shown for kLifeTime seconds of game time and then given back to the pool.
// Its rise and fade belong to the model's own animation.

#include <string>

#include "engine/Object.h"
#include "engine/RoutineHost.h"
#include "ui/FxEarnType.h"
#include "ui/IFlyTxtChild.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace pinloop {

class FxEarnProxy : public engine::Component, public IFlyTxtChild {
 public:
  static constexpr double kLifeTime = 2;
  // The child holding the text.
  static constexpr const char* kTextName = "Text (TMP)";

  std::string mPreStr = "+";
  // Optional icon, set on the model.
  engine::ui::Image* mImg = nullptr;
  engine::ui::Text* txtEarn = nullptr;
  IFlyTxtParent* OnClear = nullptr;
  engine::RoutineHandle mClearTimer;

  void SetData(double gain, IFlyTxtParent* clearAction);
  void SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal);
  void ClearData() override;

 protected:
  void Awake() override;

 private:
  void FindText();
  void StopTimer();
  engine::Routine ClearLater();
  // Set when the owner is a scene component, so a text outliving it does not call it.
  engine::Handle<engine::Object> mOwnerObject;
  bool mOwnerIsObject = false;
};

}  // namespace pinloop
