/*
 * Declares small value types that each describe one thing that happened, all derived from
 * GameEvent. A sender fills a record and broadcasts it by type, as CoinBean does with LGCoinChange
 * through EventManager, so a listener picks its events by the record it accepts. Empty records say
 * everything with their type. Those with fields have a default constructor, so one object can be
 * kept and refilled, and one or more constructors that set the fields in one call.
 */
#pragma once
// Records of coins, diamonds, advert callbacks, worlds, tracks and runners.

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "framework/GameEvent.h"
#include "framework/GameTypes.h"

namespace pinloop {

// CoinBean::AddCoin fills all three amounts before it broadcasts. A payment of 30 from a balance
// of 100 gives mNewVal 70, mOldVal 100 and mChangeVal -30.
struct LGCoinChange : GameEvent {
  double mNewVal = 0;
  double mOldVal = 0;
  // The signed amount that was applied, not mNewVal minus mOldVal: when the balance is clamped at
  // its limit, the two differ.
  double mChangeVal = 0;
  LGCoinChange() = default;
  LGCoinChange(double newVal, double oldVal, double changeVal)
      : mNewVal(newVal), mOldVal(oldVal), mChangeVal(changeVal) {}
};

// Carries no amounts because it stands for any number of changes since the last one:
// CoinBean::LogicUpdate sends it once its interval has passed, and only if a change happened.
struct LGCoinOptChange : GameEvent {};

struct LGCoinFly : GameEvent {
  CurrencyType mCurrencyType = CurrencyType::Cash;
  engine::Vector3 mStart;
  float mRadius = 0.75F;
  int mCount = 0;
  LGCoinFly() = default;
  // Leaves mRadius at 0.75. The third argument here is the count, whereas in the longer
  // constructor it is the radius and the count comes fourth.
  LGCoinFly(CurrencyType currencyType, engine::Vector3 start, int count)
      : mCurrencyType(currencyType), mStart(start), mCount(count) {}
  LGCoinFly(CurrencyType currencyType, engine::Vector3 start, float radius, int count)
      : mCurrencyType(currencyType), mStart(start), mRadius(radius), mCount(count) {}
};

struct LGDiamondChange : GameEvent {};
struct LGRVLoadSucceed : GameEvent {};

struct LGRVRewardUser : GameEvent {
  CommonAdType mRewardType = CommonAdType::None;
  LGRVRewardUser() = default;
  explicit LGRVRewardUser(CommonAdType rewardType) : mRewardType(rewardType) {}
};

struct LGInterShown : GameEvent {};

struct LGEventEarnCoin : GameEvent {
  int mFactoryID = 0;
  int mTargetID = 0;
  double mCoin = 0;
  engine::Vector3 mBornPos;
  LGEventEarnCoin() = default;
  LGEventEarnCoin(int factoryID, int targetID, double coin, engine::Vector3 bornPos)
      : mFactoryID(factoryID), mTargetID(targetID), mCoin(coin), mBornPos(bornPos) {}
};

struct LGEventAddHero : GameEvent {
  int mFactoryID = 0;
  int mHeroID = 0;
  LGEventAddHero() = default;
  LGEventAddHero(int factoryID, int heroID) : mFactoryID(factoryID), mHeroID(heroID) {}
};

struct LGEventMergeHero : GameEvent {
  int mFactoryID = 0;
  int mNewHeroID = 0;
  std::vector<int> mDelHeroIds;
  LGEventMergeHero() = default;
  // Takes the list by value and moves it in, so the record owns its ids and stays valid after the
  // sender's own list is gone.
  LGEventMergeHero(int factoryID, int newHeroID, std::vector<int> delHeroIds)
      : mFactoryID(factoryID), mNewHeroID(newHeroID), mDelHeroIds(std::move(delHeroIds)) {}
};

struct LGEventReloadHero : GameEvent {
  int mFactoryID = 0;
  int mHeroID = 0;
  bool mIsCreate = false;
  LGEventReloadHero() = default;
  LGEventReloadHero(int factoryID, int heroID, bool isCreate)
      : mFactoryID(factoryID), mHeroID(heroID), mIsCreate(isCreate) {}
};

// Records that name a world only.
#define PINLOOP_FACTORY_EVENT(Name)                             \
  struct Name : GameEvent {                                     \
    int mFactoryID = 0;                                         \
    Name() = default;                                           \
    explicit Name(int factoryID) : mFactoryID(factoryID) {}     \
  };
// Each use expands to a complete struct with its closing semicolon, so none follows here. The
// constructor is explicit, so a bare int is not turned into one of these records by accident.
PINLOOP_FACTORY_EVENT(LGEventReloadLayout)
PINLOOP_FACTORY_EVENT(LGEventAddPin)
PINLOOP_FACTORY_EVENT(LGEventFactoryUnlock)
PINLOOP_FACTORY_EVENT(LGEventFactoryUpLevel)
#undef PINLOOP_FACTORY_EVENT

struct LGEventUpgradeAttr : GameEvent {};

struct LGEventFloorUnlock : GameEvent {
  int mFactoryID = 0;
  int mFloorID = 0;
  LGEventFloorUnlock() = default;
  LGEventFloorUnlock(int factoryID, int floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

struct LGEventAddProduct : GameEvent {
  int mFactoryID = 0;
  int mFloorID = 0;
  int mProductID = 0;
  LGEventAddProduct() = default;
  // Three ints in a row: swapped arguments still compile, so keep the order world, floor, product.
  LGEventAddProduct(int factoryID, int floorID, int productID)
      : mFactoryID(factoryID), mFloorID(floorID), mProductID(productID) {}
};

struct LGEventKillEnemy : GameEvent {
  int mNum = 0;
  LGEventKillEnemy() = default;
  explicit LGEventKillEnemy(int num) : mNum(num) {}
};

struct LGEventKillBoss : GameEvent {};

struct LGEventReportEvent : GameEvent {
  std::string mReportType;
  LGEventReportEvent() = default;
  explicit LGEventReportEvent(std::string reportType) : mReportType(std::move(reportType)) {}
};

}  // namespace pinloop
