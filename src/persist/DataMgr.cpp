/*
 * Runs the game's periodic work and hands out ids. Init creates the stored counters and the save
 * timer, then subscribes four events whose handlers flush the store; OnDestroy removes the same
 * four. Each LogicUpdate advances the touch speed and ticks the timer, which flushes the store as
 * well. NewItemID needs Init to have run, while NewDynamicID is static and does not.
 */
#include "persist/DataMgr.h"

#include <algorithm>

#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "engine/StaticReset.h"
#include "framework/CountDown.h"
#include "framework/EventManager.h"
#include "persist/CfgKeys.h"

namespace pinloop {

namespace {
struct DynamicIdTag {};
int& DynamicIdCounter() { return engine::ResettableStatic<int, DynamicIdTag>(); }
}  // namespace

DataMgr::DataMgr() = default;
DataMgr::~DataMgr() = default;

void DataMgr::Init(const std::string& resDir) {
  BaseDataMgrCore::Init(resDir);
  mMaxItemID = std::make_unique<IntCfgKey>("Global_MaxItemID", 0);
  mSaveDataCountDown = std::make_unique<CountDown>(kSaveIntervalSecs, [this] { SaveData(); }, "");
  EventManager::AddListener<&DataMgr::OnFactoryUnlock>(this);
  EventManager::AddListener<&DataMgr::OnFactoryUpLevel>(this);
  EventManager::AddListener<&DataMgr::OnFloorUnlock>(this);
  EventManager::AddListener<&DataMgr::OnGameSave>(this);
  mKeyAdRewardCount = std::make_unique<IntCfgKey>("Global_AdRewardCount", 0);
  mKeyAdInterCount = std::make_unique<IntCfgKey>("Global_AdInterCount", 0);
}

void DataMgr::OnDestroy() {
  // The listeners are bound to this object, so one added in Init also needs its removal here.
  EventManager::RemoveListener<&DataMgr::OnFactoryUnlock>(this);
  EventManager::RemoveListener<&DataMgr::OnFactoryUpLevel>(this);
  EventManager::RemoveListener<&DataMgr::OnFloorUnlock>(this);
  EventManager::RemoveListener<&DataMgr::OnGameSave>(this);
}

void DataMgr::LogicUpdate() {
  BaseDataMgrCore::LogicUpdate();
  UpdateTouchSpeed(static_cast<float>(engine::Time::deltaTime()));
  if (mSaveDataCountDown) mSaveDataCountDown->Tick();
}

void DataMgr::UpdateTouchSpeed(float dt) {
  // A tap's boost fades out within a third of a second, then the factor decelerates.
  float acc = mTouchAcc - 3 * Touch_MaxAcc * dt;
  // Below zero the value jumps straight to the minimum. With the defaults, a 0.1 s frame after a
  // tap gives 5 - 1.5 = 3.5; once the boost is used up, the speed falls by 5 per second.
  if (acc < 0) acc = Touch_MinAcc;
  mTouchAcc = std::clamp(acc, Touch_MinAcc, Touch_MaxAcc);
  mTouchSpeed = std::clamp(mTouchSpeed + mTouchAcc * dt, 1.0F, Touch_MaxSpeed);
  // At the default top speed of 2 the scale is 1 + 1 * 0.1 / 2 = 1.05; at speed 1 it is exactly 1.
  if (mEnableScaleScene && mScaleSceneOutput) mScaleSceneOutput(1 + (mTouchSpeed - 1) * 0.1F / Touch_MaxSpeed);
}

void DataMgr::AddTouchAcc() { mTouchAcc = Touch_MaxAcc; }

int DataMgr::NewDynamicID() {
  int& counter = DynamicIdCounter();
  const int id = counter;
  // Wraps before the int can overflow: the id after 2147483646 is 0, so ids repeat after a full
  // round.
  counter = counter >= kMaxDynamicID ? 0 : counter + 1;
  return id;
}

int DataMgr::NewItemID() {
  mMaxItemID->Val(mMaxItemID->Val() + 1);
  return mMaxItemID->Val();
}

float DataMgr::GetSpace(char str) const {
  // The half set is searched first, so a character in both sets gets the half width. With the
  // defaults '.' gives 1, '1' gives 2.75 and '7' falls through to 3.
  const auto has = [str](const std::vector<char>& set) { return std::find(set.begin(), set.end(), str) != set.end(); };
  if (has(mHalfStr)) return mHalfWidth;
  if (has(mFullStr)) return mFullWidth;
  return mDoubleWidth;
}

void DataMgr::SaveData() {
  engine::Log::Info("DataMgr SaveData");
  engine::Prefs::Current().Flush();
}

namespace {
void Design(const std::string& name) { engine::Analytics::DesignEvent(name); }
std::string Pad(int value, int digits) { return engine::FormatInt(value, digits); }
}  // namespace

void DataMgr::ReportFactoryUnlock(int facID) { Design("FactoryUnlock:" + Pad(facID, 4)); }
void DataMgr::ReportFloorUnlock(int facID, int floorNum) {
  Design("FloorUnlock:" + Pad(facID, 4) + "_" + Pad(floorNum, 3));
}
void DataMgr::ReportFloorPrestigeUp(int facID, int floorNum, int level) {
  Design("PrestigeUp:" + Pad(facID, 4) + "_" + Pad(floorNum, 3) + "_" + Pad(level, 3));
}
void DataMgr::ReportFactoryUpLevel(int facID, int level) {
  Design("FactoryUpLevel:" + Pad(facID, 4) + "_" + Pad(level, 3));
}
void DataMgr::ReportAdRewardCount(int count) { Design("AdRewardCount:" + Pad(count, 4)); }
void DataMgr::ReportAdInterCount(int count) { Design("AdInterCount:" + Pad(count, 4)); }
void DataMgr::ReportAdTotalCount(int count) { Design("AdTotalCount:" + Pad(count, 4)); }

}  // namespace pinloop
