#pragma once
// The drawing layer of a window and the kinds of its open / close animation.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class WindowType : std::int32_t {
  Normal = 0,
  Modal = 1,
  Coins = 2,
  ModalUpCoins = 3,
  Tips = 4,
  System = 5,
};
std::string_view EnumName(WindowType type);
std::span<const WindowType> EnumMembers(WindowType);

enum class OpenAnimType : std::int32_t {
  None = 0,
  Position = 1,
  Scale = 2,
  Alpha = 3,
  ScaleAndAlpha = 4,
  Custom = 5,
};
std::string_view EnumName(OpenAnimType type);
std::span<const OpenAnimType> EnumMembers(OpenAnimType);

}  // namespace pinloop
