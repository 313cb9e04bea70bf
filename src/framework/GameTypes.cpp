#include "framework/GameTypes.h"

#include <array>
#include <utility>

namespace pinloop {
namespace {

template <typename E, std::size_t N>
std::string_view Lookup(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
  for (const auto& [member, name] : names) {
    if (member == value) return name;
  }
  return {};
}

}  // namespace

std::string_view EnumName(CurrencyType value) {
  static constexpr std::array<std::pair<CurrencyType, std::string_view>, 2> kNames{{
      {CurrencyType::Cash, "Cash"},
      {CurrencyType::Diamond, "Diamond"},
  }};
  return Lookup(kNames, value);
}

std::string_view EnumName(RewardType value) {
  static constexpr std::array<std::pair<RewardType, std::string_view>, 4> kNames{{
      {RewardType::Coin, "Coin"},
      {RewardType::Item, "Item"},
      {RewardType::Diamond, "Diamond"},
      {RewardType::DynamicCoin, "DynamicCoin"},
  }};
  return Lookup(kNames, value);
}

std::string_view EnumName(FlyRewardType value) {
  static constexpr std::array<std::pair<FlyRewardType, std::string_view>, 5> kNames{{
      {FlyRewardType::AddHero, "AddHero"},
      {FlyRewardType::AutoCollect, "AutoCollect"},
      {FlyRewardType::Boost, "Boost"},
      {FlyRewardType::Coin, "Coin"},
      {FlyRewardType::Profit, "Profit"},
  }};
  return Lookup(kNames, value);
}

std::string_view EnumName(CommonAdType value) {
  static constexpr std::array<std::pair<CommonAdType, std::string_view>, 26> kNames{{
      {CommonAdType::None, "None"},
      {CommonAdType::CommonAD_Income, "CommonAD_Income"},
      {CommonAdType::CommonAD_Size, "CommonAD_Size"},
      {CommonAdType::CommonAD_Merge, "CommonAD_Merge"},
      {CommonAdType::CommonAD_Runner, "CommonAD_Runner"},
      {CommonAdType::CommonAD_Fly_AddHero, "CommonAD_Fly_AddHero"},
      {CommonAdType::CommonAD_Fly_AutoCollect, "CommonAD_Fly_AutoCollect"},
      {CommonAdType::CommonAD_Fly_Boost, "CommonAD_Fly_Boost"},
      {CommonAdType::CommonAD_Fly_Coin, "CommonAD_Fly_Coin"},
      {CommonAdType::CommonAD_Fly_Profit, "CommonAD_Fly_Profit"},
      {CommonAdType::CommonAD_Offline, "CommonAD_Offline"},
      {CommonAdType::CommonAD_HeroSelect, "CommonAD_HeroSelect"},
      {CommonAdType::CommonAD_MissionSkip, "CommonAD_MissionSkip"},
      {CommonAdType::CommonAD_Multi, "CommonAD_Multi"},
      {CommonAdType::CommonAD_UnlockNormal, "CommonAD_UnlockNormal"},
      {CommonAdType::CommonAD_UnlockBlock, "CommonAD_UnlockBlock"},
      {CommonAdType::CommonAD_UnlockRow, "CommonAD_UnlockRow"},
      {CommonAdType::CommonAD_Gift, "CommonAD_Gift"},
      {CommonAdType::CommonAD_FloorReset, "CommonAD_FloorReset"},
      {CommonAdType::CommonAD_UpgradeLabs, "CommonAD_UpgradeLabs"},
      {CommonAdType::CommonAD_UpgradeAttr, "CommonAD_UpgradeAttr"},
      {CommonAdType::CommonAD_Spin, "CommonAD_Spin"},
      {CommonAdType::CommonAD_Relive, "CommonAD_Relive"},
      {CommonAdType::CommonAD_SkipWait, "CommonAD_SkipWait"},
      {CommonAdType::CommonAD_MoreBall, "CommonAD_MoreBall"},
      {CommonAdType::CommonAD_MyBallReward, "CommonAD_MyBallReward"},
  }};
  return Lookup(kNames, value);
}

}  // namespace pinloop
