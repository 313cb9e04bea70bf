/*
 * Gives each of the two window enums a text name and a list of its members, through overloads
 * chosen by the argument's type. The arrays and switches are written by hand, so a new enumerator
 * has to be added to both.
 */
#include "ui/WindowType.h"

#include <array>

namespace pinloop {

namespace {
constexpr std::array kWindowTypes{WindowType::Normal, WindowType::Modal,  WindowType::Coins,
                                  WindowType::ModalUpCoins, WindowType::Tips, WindowType::System};
constexpr std::array kAnimTypes{OpenAnimType::None,  OpenAnimType::Position,      OpenAnimType::Scale,
                                OpenAnimType::Alpha, OpenAnimType::ScaleAndAlpha, OpenAnimType::Custom};
}  // namespace

std::string_view EnumName(WindowType type) {
  switch (type) {
    case WindowType::Normal: return "Normal";
    case WindowType::Modal: return "Modal";
    case WindowType::Coins: return "Coins";
    case WindowType::ModalUpCoins: return "ModalUpCoins";
    case WindowType::Tips: return "Tips";
    case WindowType::System: return "System";
  }
  // Reached for a number that matches no enumerator, such as one cast from an integer; the caller
  // gets an empty view.
  return {};
}
// The argument's value is ignored. The span stays valid because the array has static storage.
std::span<const WindowType> EnumMembers(WindowType) { return kWindowTypes; }

std::string_view EnumName(OpenAnimType type) {
  switch (type) {
    case OpenAnimType::None: return "None";
    case OpenAnimType::Position: return "Position";
    case OpenAnimType::Scale: return "Scale";
    case OpenAnimType::Alpha: return "Alpha";
    case OpenAnimType::ScaleAndAlpha: return "ScaleAndAlpha";
    case OpenAnimType::Custom: return "Custom";
  }
  return {};
}
std::span<const OpenAnimType> EnumMembers(OpenAnimType) { return kAnimTypes; }

}  // namespace pinloop
