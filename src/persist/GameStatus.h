#pragma once
// The game status: a main status and a stack of sub-statuses.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class GameMainStatus : std::int32_t { Idle = 1, Ready = 2, Running = 20, Pause = 32, End = 192 };

// Bit flags.
enum class GameSubStatus : std::int32_t {
  Idle = 1,
  Ready = 2,
  Running = 4,
  Continue = 16,
  Pause = 32,
  EndSuccess = 64,
  EndFail = 128,
};

struct GameStatusData {
  GameMainStatus OldStatus;
  GameMainStatus NewStatus;
  GameSubStatus NewSubStatus;
};

// The first main status, in ascending value, that shares a bit with the sub-status.
GameMainStatus ToGameStatus(GameSubStatus subStatus);

std::string_view EnumName(GameMainStatus value);
std::string_view EnumName(GameSubStatus value);
std::span<const GameMainStatus> EnumMembers(GameMainStatus);
std::span<const GameSubStatus> EnumMembers(GameSubStatus);

}  // namespace pinloop
