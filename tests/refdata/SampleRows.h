/*
 * Supplies two row classes and an enum that the loader tests fill from table text. RefSample is
 * keyed by the number in Index, RefShapeInfo by a Shape member, whose names and values come from
 * EnumName and EnumMembers.
 */
#pragma once
// Small row classes for the loader tests.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "refdata/RefRow.h"

namespace pinloop::sample {

enum class Shape : int { None = 0, Circle = 1, BigSquare = 2 };

inline std::string_view EnumName(Shape value) {
  switch (value) {
    case Shape::None:
      return "None";
    case Shape::Circle:
      return "Circle";
    case Shape::BigSquare:
      return "BigSquare";
  }
  return {};
}

// The unnamed parameter serves only to select the overload by enum type; its value is ignored.
inline std::span<const Shape> EnumMembers(Shape) {
  static constexpr std::array<Shape, 3> kMembers{Shape::None, Shape::Circle, Shape::BigSquare};
  return kMembers;
}

class RefSample : public RefRow<RefSample> {
 public:
  int mId = 0;
  float mSpeed = 0;
  std::string mName;
  Shape mShape = Shape::None;
  int mLine = 0;

  std::string_view GetFirstKeyName() const override { return "Index"; }
  void LoadByLine(const TableRow& _value, int _line) override {
    // Has to run first, since the getters below read from the row it sets.
    RefBase::LoadByLine(_value, _line);
    mId = GetInt("Index");
    mSpeed = GetFloat("Speed");
    mName = GetString("Name");
    mShape = GetEnum<Shape>("Shape");
    mLine = line;
  }
};

// Keyed by an enumeration member.
class RefShapeInfo : public RefRow<RefShapeInfo, Shape> {
 public:
  std::string mLabel;

  std::string_view GetFirstKeyName() const override { return "Shape"; }
  void LoadByLine(const TableRow& _value, int _line) override {
    RefBase::LoadByLine(_value, _line);
    mLabel = GetString("Label");
  }
};

}  // namespace pinloop::sample
