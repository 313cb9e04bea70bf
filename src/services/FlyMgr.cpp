/*
 * Decides when a bonus flight starts, what it may carry and which declined offers stay open as
 * buttons. While no flight is shown, LogicUpdate counts frame time up to MaxShowFlyTime; OpenFly
 * then sets IsShowFly and broadcasts, and counting resumes only when that flag is false again. The
 * buttons are updated in the same pass, flight or not. Init builds them, so button requests before
 * it have no effect.
 */
#include "services/FlyMgr.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "persist/DataMgr.h"
#include "services/BufferMgr.h"
#include "services/ServiceHooks.h"

namespace pinloop {

FlyMgr::FlyMgr() = default;
FlyMgr::~FlyMgr() = default;

void FlyMgr::Init() {
  // A repeated Init must not leave two buttons of one type; pointers from GetFlyBtnLogic do not
  // survive it.
  mFlyBtnLogics.clear();
  for (FlyRewardType type : EnumMembers(FlyRewardType{})) mFlyBtnLogics.emplace_back(type);
  IsEnabled = true;
}

void FlyMgr::LogicUpdate() {
  UpdateFlyTime();
  for (FlyBtnLogic& button : mFlyBtnLogics) button.UpdateFlyBtn();
}

void FlyMgr::UpdateFlyTime() {
  // The wait for the next flight starts when the last one has left.
  if (IsShowFly) return;
  curShowFlyTime += static_cast<float>(engine::Time::deltaTime());
  if (curShowFlyTime >= static_cast<float>(DataMgr::Instance()->MaxShowFlyTime)) OpenFly();
}

void FlyMgr::OpenFly() {
  curShowFlyTime = 0;
  IsShowFly = true;
  EventManager::Broadcast(LGEventShowFlyReward{});
}

bool FlyMgr::IsFlyTypeEnable(FlyRewardType type) const {
  if (type != FlyRewardType::AddHero) return true;
  // With no check installed, AddHero counts as enabled.
  return !mFuncCheckAddHero || mFuncCheckAddHero();
}

void FlyMgr::OpenFlyBtn(FlyRewardType type) {
  if (type == FlyRewardType::AddHero && !IsFlyTypeEnable(type)) {
    engine::Log::Info(engine::Format("FlyMgr IsFlyTypeEnable false {0}", type));
    return;
  }
  if (FlyBtnLogic* button = GetFlyBtnLogic(type)) button->OpenFlyBtn();
}

void FlyMgr::CloseFlyBtn(FlyRewardType type) {
  if (FlyBtnLogic* button = GetFlyBtnLogic(type)) button->CloseFlyBtn();
}

FlyBtnLogic* FlyMgr::GetFlyBtnLogic(FlyRewardType type) {
  for (FlyBtnLogic& button : mFlyBtnLogics) {
    if (button.mFlyRewardType == type) return &button;
  }
  return nullptr;
}

std::vector<FlyRewardType> FlyMgr::FlyRewardCandidates() const {
  std::vector<FlyRewardType> candidates;
  for (FlyRewardType type : DataMgr::Instance()->FlyRewardTypes) {
    if (IsFlyTypeEnable(type)) candidates.push_back(type);
  }
  if (BufferMgr::HasInstance()) {
    // A bonus that is already running is not offered again.
    const BufferMgr& buffs = *BufferMgr::Instance();
    // Profit is blocked by the x2 buff alone; a running x5 buff leaves it on offer.
    std::erase_if(candidates, [&buffs](FlyRewardType type) {
      return (type == FlyRewardType::Boost && buffs.BoostOpen()) ||
             (type == FlyRewardType::Profit && buffs.ProfitOpen()) ||
             (type == FlyRewardType::AutoCollect && buffs.AutoCollectOpen());
    });
  }
  return candidates;
}

std::optional<FlyRewardType> FlyMgr::ChooseFlyReward() const {
  const std::vector<FlyRewardType> candidates = FlyRewardCandidates();
  if (candidates.empty()) return std::nullopt;
  // The index must stay below the size, so this relies on Range excluding its upper bound: three
  // candidates need 0, 1 or 2.
  return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Goes straight to the hook, leaving the timer and IsShowFly as they are; without a hook nothing
// happens.
void FlyMgr::DebugFlyAddHero() {
  if (const auto& open = ServiceHooks::Current().openFlyReward) open(FlyRewardType::AddHero);
}

void FlyMgr::DebugFlyCoin() {
  if (const auto& open = ServiceHooks::Current().openFlyReward) open(FlyRewardType::Coin);
}

}  // namespace pinloop
