#include "AutoPlayer.h"

#include <limits>

#include "game/economy/FactoryDataMgr.h"
#include "game/economy/FactoryInfo.h"

namespace pinloop::sim {

void AutoPlayer::Update(double deltaTime) {
  mUntilLook -= deltaTime;
  if (mUntilLook > 0) return;
  // Counted from the moment it was due, so the looks keep their pace at any frame rate.
  mUntilLook += kLookInterval;
  if (mUntilLook <= 0) mUntilLook = kLookInterval;
  Look();
}

void AutoPlayer::Look() {
  if (!FactoryDataMgr::HasInstance()) return;
  FactoryDataMgr& worlds = *FactoryDataMgr::Instance();
  for (int i = 0; i < kMaxBuysPerLook; ++i) {
    // Again each time: a purchase may move the player to another world.
    FactoryInfo* world = worlds.CurFactoryInfo();
    if (world == nullptr) return;
    if (!world->IsUnlock()) {
      // A world entered before it was bought (a save left so): buy it when it can be.
      if (worlds.mCanUnlock() && worlds.UnlockCurWorld()) {
        ++mBought.unlocks;
        continue;
      }
      return;
    }
    if (!BuyOne(worlds, *world)) return;
  }
}

double AutoPlayer::Income(FactoryDataMgr& worlds) {
  // What the player sees coming in: the shown world at its pins and every
  // other unlocked world in the background.
  double sum = 0;
  for (auto& [id, world] : worlds.mFactoryDic) {
    if (world->IsUnlock()) sum += world->IncomePerSec();
  }
  return sum;
}

bool AutoPlayer::BuyOne(FactoryDataMgr& worlds, FactoryInfo& world) {
  const double income = Income(worlds);

  // The next track within a few minutes of income: saved for, nothing else
  // bought meanwhile, or the smaller buys would eat the savings as they come.
  if (world.CanADUpLayout().mSuccess && world.UpLayoutCost() <= income * kSavingSeconds) {
    return world.CanUpLayout().mSuccess && Buy(Purchase::Layout, world);
  }

  // A pin adds a share of the world's income; saved for while it pays itself back soon.
  if (world.CanADAddPin().mSuccess) {
    const double gain = world.IncomePerSec() / (world.mCurPinNum() + 1);
    if (static_cast<double>(world.mAddPinCost()) <= gain * kPinPaybackSeconds) {
      return world.CanAddPin().mSuccess && Buy(Purchase::Pin, world);
    }
  }

  // The track fully grown and every pin bought: the growth goes on in the next
  // world, while this one keeps earning in the background.
  if (world.IsCompleted() && world.mIsMaxPin() && worlds.IsShowNext()) {
    const int next = worlds.CurFacID() + 1;
    FactoryInfo* nextWorld = worlds.FactoryOfID(next);
    if (nextWorld != nullptr && nextWorld->IsUnlock()) {
      worlds.NextFactor(true);
      return true;
    }
    if (worlds.UnlockCost(next) <= income * kSavingSeconds) {
      if (!worlds.CanUnlockByGlobal(next).mSuccess || !worlds.TryUnlockByGlobal(next)) return false;
      worlds.NextFactor(true);
      ++mBought.unlocks;
      return true;
    }
  }

  // Merging is always worth it: three runners' places for one that earns more.
  if (world.CanMergeHero().mSuccess) {
    world.MergeHero();
    ++mBought.merges;
    return true;
  }

  // The cheapest thing that can be paid now.
  Purchase best = Purchase::None;
  double bestCost = std::numeric_limits<double>::infinity();
  const auto consider = [&](Purchase kind, bool can, double cost) {
    if (can && cost < bestCost) {
      best = kind;
      bestCost = cost;
    }
  };
  consider(Purchase::Layout, world.CanUpLayout().mSuccess, world.UpLayoutCost());
  consider(Purchase::Pin, world.CanAddPin().mSuccess, static_cast<double>(world.mAddPinCost()));
  consider(Purchase::Summon, world.CanSummonUp().mSuccess, world.SummonTimesUpCost());
  return Buy(best, world);
}

bool AutoPlayer::Buy(Purchase what, FactoryInfo& world) {
  switch (what) {
    case Purchase::Layout:
      world.UpLayout();
      ++mBought.layouts;
      return true;
    case Purchase::Pin:
      world.AddPin();
      ++mBought.pins;
      return true;
    case Purchase::Summon:
      world.UpSummon();
      ++mBought.summons;
      return true;
    case Purchase::None:
      break;
  }
  return false;
}

}  // namespace pinloop::sim
