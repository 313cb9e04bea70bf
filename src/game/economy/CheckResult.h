#pragma once
// The answer of every check query of the economy: did it pass, and if not, why.

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pinloop {

enum class CheckStatus : std::int32_t {
  Success = 0,
  Fail = 1,
  Fail_CoinNotEnough = 2,
  Fail_MAX = 3,
  Fail_InvalidCondition = 4,
  Fail_NotLocked = 5,
  Fail_Locked = 6,
  Fail_Unlocked = 7,
  Fail_Wait = 8,
  Fail_NotExisted = 9,
  Fail_Existed = 10,
  Fail_DoNothing = 11,
  Fail_DiamondNotEnough = 12,
};

std::string_view EnumName(CheckStatus value);
std::span<const CheckStatus> EnumMembers(CheckStatus);

struct CheckResult {
  bool mSuccess = false;
  CheckStatus mCheckStatus = CheckStatus::Fail;
  // Payload of a successful check (a merge check carries the level as int); empty otherwise.
  std::any mData;

  CheckResult() = default;
  CheckResult(bool res, CheckStatus checkStatus) : mSuccess(res), mCheckStatus(checkStatus) {}
  CheckResult(bool res, CheckStatus checkStatus, std::any data)
      : mSuccess(res), mCheckStatus(checkStatus), mData(std::move(data)) {}

  static const CheckResult DefaultSuccess;
  static const CheckResult DefaultFail;

  static CheckResult BuildFail(CheckStatus checkStatus) { return {false, checkStatus}; }
  static CheckResult BuildSuccess(std::any data) { return {true, CheckStatus::Success, std::move(data)}; }

  // "mSuccess:True,mCheckStatus:Success"
  std::string ToString() const;
};

}  // namespace pinloop
