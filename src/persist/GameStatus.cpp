/*
 * Maps sub-statuses to main statuses by shared bits, and supplies the names and member lists of
 * both enumerations.
 */
#include "persist/GameStatus.h"

#include <array>

#include "engine/EnumNames.h"

namespace pinloop {
namespace {

// ToGameStatus returns the first match in this order, and kMainNames must list the names in the
// same order.
constexpr std::array<GameMainStatus, 5> kMainMembers{GameMainStatus::Idle, GameMainStatus::Ready, GameMainStatus::Running,
                                                     GameMainStatus::Pause, GameMainStatus::End};
constexpr std::array<std::string_view, 5> kMainNames{"Idle", "Ready", "Running", "Pause", "End"};

constexpr std::array<GameSubStatus, 7> kSubMembers{GameSubStatus::Idle,     GameSubStatus::Ready,      GameSubStatus::Running,
                                                   GameSubStatus::Continue, GameSubStatus::Pause,      GameSubStatus::EndSuccess,
                                                   GameSubStatus::EndFail};
constexpr std::array<std::string_view, 7> kSubNames{"Idle", "Ready", "Running", "Continue", "Pause", "EndSuccess", "EndFail"};

}  // namespace

GameMainStatus ToGameStatus(GameSubStatus subStatus) {
  // kMainMembers is in ascending order of value.
  for (GameMainStatus main : kMainMembers) {
    // Running is 20 = 16 + 4, so the sub-statuses Running (4) and Continue (16) both match it;
    // EndFail (128) matches End, which is 128 + 64.
    if ((static_cast<std::int32_t>(main) & static_cast<std::int32_t>(subStatus)) != 0) return main;
  }
  // Reached when no bit is shared, as for the value 0.
  return GameMainStatus::Idle;
}

std::string_view EnumName(GameMainStatus value) { return engine::NameOf(kMainMembers, kMainNames, value); }
std::string_view EnumName(GameSubStatus value) { return engine::NameOf(kSubMembers, kSubNames, value); }
// The span views a constant array of static lifetime, so callers may keep it.
std::span<const GameMainStatus> EnumMembers(GameMainStatus) { return kMainMembers; }
std::span<const GameSubStatus> EnumMembers(GameSubStatus) { return kSubMembers; }

}  // namespace pinloop
