#pragma once
// What a label was last set to from a number, so a refresh that brings the
// same number to a label still showing that text skips formatting it again.
// The text must be a function of the number and the variant alone; a label
// that something else wrote in between is written again.

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/Text.h"

namespace pinloop {

class LabelMemo {
 public:
  // Sets the label to make() unless it already shows what make() gave for
  // this number and variant.
  template <typename Make>
  void Show(engine::ui::Text* label, double number, std::uint32_t variant, Make&& make) {
    if (label == nullptr) return;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(number);
    if (mValid && bits == mBits && variant == mVariant && label->text == mShown) return;
    mShown = std::forward<Make>(make)();
    label->text = mShown;
    mValid = true;
    mBits = bits;
    mVariant = variant;
  }

 private:
  bool mValid = false;
  std::uint64_t mBits = 0;
  std::uint32_t mVariant = 0;
  std::string mShown;
};

}  // namespace pinloop
