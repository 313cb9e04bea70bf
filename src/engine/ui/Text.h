#pragma once
// A text label laid out in its rectangle.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { color = Color::Bytes(50, 50, 50); }

  std::string text;
  // Font by name; empty: the default font.
  std::string font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  // Wrap at the rectangle's width (else lines run past it).
  bool wrap = true;
  bool richText = true;
};

}  // namespace engine::ui
