/*
 * Gives CheckStatus its names and its member list, and defines the two shared results and the text
 * form of CheckResult.
 */
#include "game/economy/CheckResult.h"

#include <array>

#include "engine/Format.h"

namespace pinloop {

namespace {
// Runs parallel to kNames: entry i here is named by entry i there. A new status needs a line at
// the same place in both arrays and a larger size in each.
constexpr std::array<CheckStatus, 13> kMembers{
    CheckStatus::Success,          CheckStatus::Fail,           CheckStatus::Fail_CoinNotEnough,
    CheckStatus::Fail_MAX,         CheckStatus::Fail_InvalidCondition, CheckStatus::Fail_NotLocked,
    CheckStatus::Fail_Locked,      CheckStatus::Fail_Unlocked,  CheckStatus::Fail_Wait,
    CheckStatus::Fail_NotExisted,  CheckStatus::Fail_Existed,   CheckStatus::Fail_DoNothing,
    CheckStatus::Fail_DiamondNotEnough,
};
constexpr std::array<std::string_view, 13> kNames{
    "Success",         "Fail",         "Fail_CoinNotEnough", "Fail_MAX",       "Fail_InvalidCondition",
    "Fail_NotLocked",  "Fail_Locked",  "Fail_Unlocked",      "Fail_Wait",      "Fail_NotExisted",
    "Fail_Existed",    "Fail_DoNothing", "Fail_DiamondNotEnough",
};
}  // namespace

std::string_view EnumName(CheckStatus value) {
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (kMembers[i] == value) return kNames[i];
  }
  // A number outside the enum gets an empty name.
  return {};
}

// The parameter's value is ignored; its type alone selects the overload.
std::span<const CheckStatus> EnumMembers(CheckStatus) { return kMembers; }

const CheckResult CheckResult::DefaultSuccess{true, CheckStatus::Success};
const CheckResult CheckResult::DefaultFail{false, CheckStatus::Fail};

// Leaves out mData, since std::any has no general text form.
std::string CheckResult::ToString() const {
  return engine::Format("mSuccess:{0},mCheckStatus:{1}", mSuccess, mCheckStatus);
}

}  // namespace pinloop
