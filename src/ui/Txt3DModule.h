#pragma once
// The floating text of an earning built from 3D glyph models ("Num/<c>",
// "Num/dot" for the point), laid out from left to right by the width of
// each character class and centred on the text's object.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/FlyTxtChild.h"

namespace engine {
class GameObject;
}

namespace pinloop {

class Txt3DModule : public FlyTxtChild {
 public:
  static constexpr const char* kGlyphPath = "Num";

  std::string mPreStr = "+";
  // The glyphs placed under the text.
  std::vector<engine::Handle<engine::GameObject>> mDynamicTxtGOs;
  std::string mText;

  void SetData(double gain, IFlyTxtParent* clearAction);
  void ClearData() override;

  // The model name of a character's glyph.
  static std::string GlyphName(char c);

 private:
  void ReleaseGlyphs();
};

}  // namespace pinloop
