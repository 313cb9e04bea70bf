/*
 * Keeps one FactoryInfo per world and decides which is current, which can be unlocked and what the
 * others earn. Init builds the worlds from the RefFactory rows, restores the stored current id and
 * registers the event handlers; the destructor undoes the registration. Queries about the current
 * world go through CurFactoryInfo and fall back to 0 or false when there is none. Unlocking runs
 * from a check through a payment to CoinMgr to FactoryInfo::Init, so CoinMgr has to be ready
 * before LogicUpdate or an unlock.
 */
#include "game/economy/FactoryDataMgr.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "framework/EventManager.h"
#include "framework/Send.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefHero.h"
#include "persist/DataMgr.h"

namespace pinloop {

GameTuning& FactoryDataMgr::PendingTuning() { return engine::ResettableStatic<GameTuning>(); }

FactoryDataMgr::FactoryDataMgr() : mTuning(PendingTuning()) {}

// Each facade pointer is cleared only if it still points here, so a replacement installed
// meanwhile is kept.
FactoryDataMgr::~FactoryDataMgr() {
  EventManager::RemoveListener<&FactoryDataMgr::OnSummonHeroByAD>(this);
  EventManager::RemoveListener<&FactoryDataMgr::OnEnterNextWorld>(this);
  FactoryMgr& facade = FactoryMgr::Instance();
  if (facade.mIModeIncome == this) facade.mIModeIncome = nullptr;
  if (facade.mIModeFacory == this) facade.mIModeFacory = nullptr;
  if (facade.mIModeHero == this) facade.mIModeHero = nullptr;
}

void FactoryDataMgr::Init() {
  for (const auto& [key, row] : RefFactory::cacheMap()) {
    mFactoryDic[key] = std::make_unique<FactoryInfo>(*row, mTuning);
    engine::Log::Info(engine::Format("InitDic item.Key {0} ", key));
  }
  // Set before the first FactoryOfID call below, which checks ids against these limits.
  MaxFactoryID = kMaxFactoryID;
  MinFactoryID = kMinFactoryID;

  mKeyCurFacID = std::make_unique<IntCfgKey>("FacMgr_CurFacID", 1);
  // Brings a stored id outside the limits back to the nearest end; the key is written only when
  // that changes it.
  const int clamped = std::max(std::min(mKeyCurFacID->Val(), MaxFactoryID), MinFactoryID);
  if (clamped != mKeyCurFacID->Val()) mKeyCurFacID->Val(clamped);

  // The first world is opened without paying, and only while it is still locked, so a later start
  // doesn't initialise it again.
  if (CurFacID() == 1) {
    FactoryInfo* first = FactoryOfID(1);
    if (first != nullptr && !first->IsUnlock()) {
      engine::Log::Info("Init Fac Data");
      first->Init();
    }
  }
  EventManager::AddListener<&FactoryDataMgr::OnSummonHeroByAD>(this);
  EventManager::AddListener<&FactoryDataMgr::OnEnterNextWorld>(this);
  IsEnabled = true;
}

bool FactoryDataMgr::CanOfferFreeHero() {
  FactoryInfo* world = CurFactoryInfo();
  return world != nullptr && world->CanADSummonUp().mSuccess;
}

void FactoryDataMgr::OnSummonHeroByAD(const UIEventSummonHeroByAD&) {
  if (FactoryInfo* world = CurFactoryInfo()) world->OnSuccessUpSummon(CurMaxHeroLevel(), true);
}

// Builds a world missing from the map on first request if its id is in range and has a row;
// otherwise returns null. The map keeps ownership, so callers must not delete the pointer.
FactoryInfo* FactoryDataMgr::FactoryOfID(int facID) {
  if (const auto it = mFactoryDic.find(facID); it != mFactoryDic.end()) return it->second.get();
  if (facID < MinFactoryID || facID > MaxFactoryID) return nullptr;
  const std::optional<RefFactory> row = RefFactory::GetRef(facID);
  if (!row) return nullptr;
  auto& slot = mFactoryDic[facID];
  slot = std::make_unique<FactoryInfo>(*row, mTuning);
  return slot.get();
}

void FactoryDataMgr::LogicUpdate() {
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer < 1.0F) return;
  // Restarts from zero instead of carrying the excess: a frame of 2.5 s still pays one second of
  // income.
  timer = 0;
  const int current = CurFacID();
  for (auto& [id, world] : mFactoryDic) {
    // The current world is skipped here. Each payment is its own AddCoin, so listeners get one
    // LGCoinChange per paying world.
    if (id != current && world->IsUnlock()) CoinMgr::Instance()->AddCoin(world->IncomePerSec());
  }
}

double FactoryDataMgr::IncomeBasePerSec() {
  FactoryInfo* world = CurFactoryInfo();
  return world ? world->IncomeBasePerSec() : 0;
}

double FactoryDataMgr::IncomePerSec() {
  FactoryInfo* world = CurFactoryInfo();
  return world ? world->IncomePerSec() : 0;
}

int FactoryDataMgr::CurMaxHeroLevel() {
  FactoryInfo* world = CurFactoryInfo();
  return world ? world->CurMaxHeroLevel() : 0;
}

std::string FactoryDataMgr::CurMaxHeroShowPrefab() {
  const std::optional<RefHero> hero = RefHero::GetByKeys(CurFacID(), CurMaxHeroLevel());
  // Without a matching hero row the path is just the folder prefix.
  const std::string path = "ShowHero/" + (hero ? hero->ShowPrefab : std::string());
  return DataMgr::HasInstance() ? DataMgr::Instance()->ProjectResPath(path) : path;
}

bool FactoryDataMgr::IsShowPre() const { return CurFacID() - 1 >= MinFactoryID; }

// A locked current world hides the next one, so the player can look at most one locked world
// ahead.
bool FactoryDataMgr::IsShowNext() {
  FactoryInfo* world = CurFactoryInfo();
  return CurFacID() != MaxFactoryID && world != nullptr && world->IsUnlock();
}

bool FactoryDataMgr::IsShowUnlock() {
  if (!IsShowNext()) return false;
  FactoryInfo* next = FactoryOfID(CurFacID() + 1);
  return next != nullptr && !next->IsUnlock();
}

void FactoryDataMgr::NextFactor(bool isNext) {
  // In 64 bits, so the step past either end cannot overflow before it is clamped.
  const long long wanted = static_cast<long long>(CurFacID()) + (isNext ? 1 : -1);
  mKeyCurFacID->Val(static_cast<int>(std::clamp<long long>(wanted, MinFactoryID, MaxFactoryID)));
  // Sent even when the clamp left the id unchanged at either end.
  Send::SendMsg(SendType::FactoryChange);
}

double FactoryDataMgr::UnlockCost(int facID) const {
  const std::vector<double>& costs = mTuning.mFacUnlockCost;
  if (costs.empty()) return 0;
  // World 1 reads entry 0. With three costs, world 5 gives 4, clamped to 2, so worlds past the
  // list pay its last price; id 0 gives -1 and reads entry 0.
  const long long index = std::clamp<long long>(static_cast<long long>(facID) - 1, 0, static_cast<long long>(costs.size()) - 1);
  return costs[static_cast<std::size_t>(index)];
}

CheckResult FactoryDataMgr::CanUnlockByGlobal(int facID) {
  FactoryInfo* world = FactoryOfID(facID);
  if (world == nullptr || world->IsUnlock()) return CheckResult::DefaultFail;
  // A strict comparison: a balance exactly equal to the cost is enough.
  if (UnlockCost(facID) > CoinMgr::Instance()->mCoin()) return CheckResult::BuildFail(CheckStatus::Fail_CoinNotEnough);
  return CheckResult::DefaultSuccess;
}

bool FactoryDataMgr::TryUnlockByGlobal(int facID) {
  if (!CanUnlockByGlobal(facID).mSuccess) {
    EconomyHooks::ShowTip("Msg_CheckFailed");
    return false;
  }
  CoinMgr::Instance()->AddCoin(-UnlockCost(facID));
  // The check above already found this world, so the pointer is used without a null test.
  FactoryOfID(facID)->Init();
  return true;
}

bool FactoryDataMgr::UnlockCurWorld() {
  if (!TryUnlockByGlobal(CurFacID())) return false;
  // Only this path announces the change; TryUnlockByGlobal alone sends no FactoryChange.
  Send::SendMsg(SendType::FactoryChange);
  return true;
}

// Initialises the world with no payment or lock check, and returns true even for an unknown id.
bool FactoryDataMgr::DebugTryUnlockByGlobal(int facID) {
  if (FactoryInfo* world = FactoryOfID(facID)) world->Init();
  return true;
}

}  // namespace pinloop
