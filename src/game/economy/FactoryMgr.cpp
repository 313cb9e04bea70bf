/*
 * Forwards static queries to the providers held by the singleton. While a provider is null its
 * queries get neutral answers, so callers need no check of their own.
 */
#include "game/economy/FactoryMgr.h"

namespace pinloop {

double FactoryMgr::IncomeBasePerSec() {
  IModeIncome* p = Instance().mIModeIncome;
  return p ? p->IncomeBasePerSec() : 0;
}

int FactoryMgr::CurFacID() {
  IModeFacory* p = Instance().mIModeFacory;
  // Falls back to 1 rather than 0, so callers still get a valid world number.
  return p ? p->CurFacID() : 1;
}

bool FactoryMgr::mCanUnlock() {
  IModeFacory* p = Instance().mIModeFacory;
  return p && p->mCanUnlock();
}

bool FactoryMgr::UnlockCurWorld() {
  IModeFacory* p = Instance().mIModeFacory;
  return p && p->UnlockCurWorld();
}

int FactoryMgr::CurMaxHeroLevel() {
  IModeHero* p = Instance().mIModeHero;
  return p ? p->CurMaxHeroLevel() : 0;
}

std::string FactoryMgr::CurMaxHeroShowPrefab() {
  IModeHero* p = Instance().mIModeHero;
  return p ? p->CurMaxHeroShowPrefab() : std::string();
}

}  // namespace pinloop
