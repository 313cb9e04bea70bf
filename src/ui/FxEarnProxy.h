#pragma once
// The flat floating text of an earning: the amount with its sign and icon,
// shown for kLifeTime seconds of game time and then given back to the pool.
// Its rise and fade belong to the model's own animation.

#include <string>

#include "ui/FlyTxtChild.h"
#include "ui/FxEarnType.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace pinloop {

class FxEarnProxy : public FlyTxtChild {
 public:
  // The child holding the text.
  static constexpr const char* kTextName = "Text (TMP)";

  std::string mPreStr = "+";
  // Optional icon, set on the model.
  engine::ui::Image* mImg = nullptr;
  engine::ui::Text* txtEarn = nullptr;

  void SetData(double gain, IFlyTxtParent* clearAction);
  void SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal);
  void ClearData() override;

 protected:
  void Awake() override;

 private:
  void FindText();
  // The text last made and what it was made from: a pooled text mostly shows
  // the same amount again, and formatting it costs more than the rest.
  std::string mMadeText;
  std::string mMadePre;
  double mMadeGain = 0;
  FxEarnType mMadeType = FxEarnType::Default;
  bool mMadeDecimal = false;
  bool mMade = false;
};

}  // namespace pinloop
