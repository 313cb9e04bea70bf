#pragma once
// The narrow way services and windows reach the world data without
// depending on the world classes: three provider interfaces and a
// forwarding singleton.

#include <string>

#include "framework/QvSingleton.h"

namespace pinloop {

class IModeIncome {
 public:
  virtual ~IModeIncome() = default;
  virtual double IncomeBasePerSec() = 0;
};

class IModeFacory {
 public:
  virtual ~IModeFacory() = default;
  virtual int CurFacID() const = 0;
  virtual bool mCanUnlock() = 0;
  virtual bool UnlockCurWorld() = 0;
};

class IModeHero {
 public:
  virtual ~IModeHero() = default;
  virtual int CurMaxHeroLevel() = 0;
  virtual std::string CurMaxHeroShowPrefab() = 0;
};

class FactoryMgr : public QvSingleton<FactoryMgr> {
 public:
  IModeIncome* mIModeIncome = nullptr;
  IModeFacory* mIModeFacory = nullptr;
  IModeHero* mIModeHero = nullptr;

  void RegIncome(IModeIncome* provider) { mIModeIncome = provider; }
  void RegFactory(IModeFacory* provider) { mIModeFacory = provider; }
  void RegHero(IModeHero* provider) { mIModeHero = provider; }

  // Neutral answers while no provider is registered.
  static double IncomeBasePerSec();
  static int CurFacID();
  static bool mCanUnlock();
  static bool UnlockCurWorld();
  static int CurMaxHeroLevel();
  static std::string CurMaxHeroShowPrefab();
};

}  // namespace pinloop
