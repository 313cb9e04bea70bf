#pragma once
// The floating text of an earning built from 3D glyph models ("Num/<c>",
// "Num/dot" for the point), laid out from left to right by the width of
// each character class and centred on the text's object.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RoutineHost.h"
#include "ui/IFlyTxtChild.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class Txt3DModule : public engine::Component, public IFlyTxtChild {
 public:
  static constexpr double kLifeTime = 2;
  static constexpr const char* kGlyphPath = "Num";

  std::string mPreStr = "+";
  IFlyTxtParent* OnClear = nullptr;
  // The glyphs placed under the text.
  std::vector<engine::Handle<engine::GameObject>> mDynamicTxtGOs;
  std::string mText;
  engine::RoutineHandle mClearTimer;

  void SetData(double gain, IFlyTxtParent* clearAction);
  void ClearData() override;

  // The model name of a character's glyph.
  static std::string GlyphName(char c);

 private:
  void ReleaseGlyphs();
  void StopTimer();
  engine::Routine ClearLater();
  engine::Handle<engine::Object> mOwnerObject;
  bool mOwnerIsObject = false;
};

}  // namespace pinloop
