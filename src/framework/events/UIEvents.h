/*
 * Declares the events by which the interface asks for an action without calling the logic
 * directly; FactoryDataMgr::Init, for one, registers handlers for UIEventSummonHeroByAD and
 * UIEventEnterNextWorld.
 */
#pragma once
// Requests from the interface to the logic.

#include "framework/GameEvent.h"

namespace pinloop {

struct UIEventSummonHeroByAD : GameEvent {};
struct UIEventEnterNextWorld : GameEvent {};

struct UIEventHeroSelected : GameEvent {
  int mLevel = 0;
  int mIndex = 0;
  UIEventHeroSelected() = default;
  UIEventHeroSelected(int level, int index) : mLevel(level), mIndex(index) {}
};

struct UIEventPrestigeUpgrade : GameEvent {
  int mFactoryID = 0;
  int mFloorID = 0;
  UIEventPrestigeUpgrade() = default;
  UIEventPrestigeUpgrade(int factoryID, int floorID) : mFactoryID(factoryID), mFloorID(floorID) {}
};

}  // namespace pinloop
