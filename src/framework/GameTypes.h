/*
 * Fixes the numeric values of four enumerations and declares an EnumName and an EnumMembers
 * overload for each, so callers can get text or the member list from the enumeration type alone.
 */
#pragma once
// Small enumerations that event records and several layers share.

#include <cstdint>
#include <span>
#include <string_view>

namespace pinloop {

enum class CurrencyType : std::int32_t { Cash = 0, Diamond = 1 };
// Diamond is 2 here but 1 in CurrencyType, so a numeric cast between the two would turn it into
// Item.
enum class RewardType : std::int32_t { Coin = 0, Item = 1, Diamond = 2, DynamicCoin = 3 };
enum class FlyRewardType : std::int32_t { AddHero = 0, AutoCollect = 1, Boost = 2, Coin = 3, Profit = 4 };

// Advert kinds; the member name is the placement name in the ads layer and analytics.
enum class CommonAdType : std::int32_t {
  // A value-initialized CommonAdType is None; the other values start at 88 and run without a gap
  // to 112.
  None = 0,
  CommonAD_Income = 88,
  CommonAD_Size = 89,
  CommonAD_Merge = 90,
  CommonAD_Runner = 91,
  CommonAD_Fly_AddHero = 92,
  CommonAD_Fly_AutoCollect = 93,
  CommonAD_Fly_Boost = 94,
  CommonAD_Fly_Coin = 95,
  CommonAD_Fly_Profit = 96,
  CommonAD_Offline = 97,
  CommonAD_HeroSelect = 98,
  CommonAD_MissionSkip = 99,
  CommonAD_Multi = 100,
  CommonAD_UnlockNormal = 101,
  CommonAD_UnlockBlock = 102,
  CommonAD_UnlockRow = 103,
  CommonAD_Gift = 104,
  CommonAD_FloorReset = 105,
  CommonAD_UpgradeLabs = 106,
  CommonAD_UpgradeAttr = 107,
  CommonAD_Spin = 108,
  CommonAD_Relive = 109,
  CommonAD_SkipWait = 110,
  CommonAD_MoreBall = 111,
  CommonAD_MyBallReward = 112,
};

std::string_view EnumName(CurrencyType value);
std::string_view EnumName(RewardType value);
std::string_view EnumName(FlyRewardType value);
std::string_view EnumName(CommonAdType value);
// The unnamed parameter is a type tag: CurrencyType{} or any other value gives the same list.
std::span<const CurrencyType> EnumMembers(CurrencyType);
std::span<const RewardType> EnumMembers(RewardType);
std::span<const FlyRewardType> EnumMembers(FlyRewardType);
std::span<const CommonAdType> EnumMembers(CommonAdType);

}  // namespace pinloop
