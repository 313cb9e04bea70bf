/*
 * Gives four enumerations their names as text and a list of their members. Each enumeration has
 * two constexpr arrays in matching order, one of values and one of names. EnumName hands both to
 * engine::NameOf, and EnumMembers returns a span over the values. A new member therefore needs an
 * entry at the same position in both arrays, and both sizes raised.
 */
#include "framework/GameTypes.h"

#include <array>

#include "engine/EnumNames.h"

namespace pinloop {

namespace {

constexpr std::array<CurrencyType, 2> kCurrencyTypeMembers{
    CurrencyType::Cash,
    CurrencyType::Diamond,
};
constexpr std::array<std::string_view, 2> kCurrencyTypeNames{
    "Cash",
    "Diamond",
};

// The explicit size rejects an extra initializer but not a missing one: a forgotten last entry
// would compile as value 0, a second Coin.
constexpr std::array<RewardType, 4> kRewardTypeMembers{
    RewardType::Coin,
    RewardType::Item,
    RewardType::Diamond,
    RewardType::DynamicCoin,
};
constexpr std::array<std::string_view, 4> kRewardTypeNames{
    "Coin",
    "Item",
    "Diamond",
    "DynamicCoin",
};

// Coin is 3 here but 0 in RewardType, so each enumeration needs its own pair of arrays.
constexpr std::array<FlyRewardType, 5> kFlyRewardTypeMembers{
    FlyRewardType::AddHero,
    FlyRewardType::AutoCollect,
    FlyRewardType::Boost,
    FlyRewardType::Coin,
    FlyRewardType::Profit,
};
constexpr std::array<std::string_view, 5> kFlyRewardTypeNames{
    "AddHero",
    "AutoCollect",
    "Boost",
    "Coin",
    "Profit",
};

// Position and value differ here: CommonAD_Income is at index 1 but has the value 88, so a value
// must not be used as an index. The 26 entries are None plus the 25 values from 88 to 112.
constexpr std::array<CommonAdType, 26> kCommonAdTypeMembers{
    CommonAdType::None,
    CommonAdType::CommonAD_Income,
    CommonAdType::CommonAD_Size,
    CommonAdType::CommonAD_Merge,
    CommonAdType::CommonAD_Runner,
    CommonAdType::CommonAD_Fly_AddHero,
    CommonAdType::CommonAD_Fly_AutoCollect,
    CommonAdType::CommonAD_Fly_Boost,
    CommonAdType::CommonAD_Fly_Coin,
    CommonAdType::CommonAD_Fly_Profit,
    CommonAdType::CommonAD_Offline,
    CommonAdType::CommonAD_HeroSelect,
    CommonAdType::CommonAD_MissionSkip,
    CommonAdType::CommonAD_Multi,
    CommonAdType::CommonAD_UnlockNormal,
    CommonAdType::CommonAD_UnlockBlock,
    CommonAdType::CommonAD_UnlockRow,
    CommonAdType::CommonAD_Gift,
    CommonAdType::CommonAD_FloorReset,
    CommonAdType::CommonAD_UpgradeLabs,
    CommonAdType::CommonAD_UpgradeAttr,
    CommonAdType::CommonAD_Spin,
    CommonAdType::CommonAD_Relive,
    CommonAdType::CommonAD_SkipWait,
    CommonAdType::CommonAD_MoreBall,
    CommonAdType::CommonAD_MyBallReward,
};
// Each string repeats its enumerator's spelling, prefix and underscores included; a typo still
// compiles but changes the placement name.
constexpr std::array<std::string_view, 26> kCommonAdTypeNames{
    "None",
    "CommonAD_Income",
    "CommonAD_Size",
    "CommonAD_Merge",
    "CommonAD_Runner",
    "CommonAD_Fly_AddHero",
    "CommonAD_Fly_AutoCollect",
    "CommonAD_Fly_Boost",
    "CommonAD_Fly_Coin",
    "CommonAD_Fly_Profit",
    "CommonAD_Offline",
    "CommonAD_HeroSelect",
    "CommonAD_MissionSkip",
    "CommonAD_Multi",
    "CommonAD_UnlockNormal",
    "CommonAD_UnlockBlock",
    "CommonAD_UnlockRow",
    "CommonAD_Gift",
    "CommonAD_FloorReset",
    "CommonAD_UpgradeLabs",
    "CommonAD_UpgradeAttr",
    "CommonAD_Spin",
    "CommonAD_Relive",
    "CommonAD_SkipWait",
    "CommonAD_MoreBall",
    "CommonAD_MyBallReward",
};

}  // namespace

std::string_view EnumName(CurrencyType value) { return engine::NameOf(kCurrencyTypeMembers, kCurrencyTypeNames, value); }
// The argument only selects the overload and its value is not read. The span views an array with
// static storage, so callers may keep it.
std::span<const CurrencyType> EnumMembers(CurrencyType) { return kCurrencyTypeMembers; }
std::string_view EnumName(RewardType value) { return engine::NameOf(kRewardTypeMembers, kRewardTypeNames, value); }
std::span<const RewardType> EnumMembers(RewardType) { return kRewardTypeMembers; }
std::string_view EnumName(FlyRewardType value) { return engine::NameOf(kFlyRewardTypeMembers, kFlyRewardTypeNames, value); }
std::span<const FlyRewardType> EnumMembers(FlyRewardType) { return kFlyRewardTypeMembers; }
std::string_view EnumName(CommonAdType value) { return engine::NameOf(kCommonAdTypeMembers, kCommonAdTypeNames, value); }
std::span<const CommonAdType> EnumMembers(CommonAdType) { return kCommonAdTypeMembers; }

}  // namespace pinloop
