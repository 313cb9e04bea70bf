#pragma once
// The game's data manager: the framework half plus tuning values, id
// generators, the periodic store flush, the touch speed-up and the analytics
// milestones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/Events.h"
#include "persist/BaseDataMgr.h"
#include "persist/DataMgrTuning.h"

namespace pinloop {

class CountDown;

class DataMgr : public BaseDataMgr<DataMgr>, public DataMgrTuning {
 public:
  static constexpr int kMaxDynamicID = 2147483646;
  static constexpr float kSaveIntervalSecs = 60;

  DataMgr();
  ~DataMgr() override;

  std::unique_ptr<IntCfgKey> mMaxItemID;
  std::unique_ptr<IntCfgKey> mKeyAdRewardCount;
  std::unique_ptr<IntCfgKey> mKeyAdInterCount;
  std::unique_ptr<CountDown> mSaveDataCountDown;
  float mTouchSpeed = 1.0F;
  float mTouchAcc = -5.0F;
  CommonAdType mLastRewardADType = CommonAdType::None;

  // The camera manager installs the scene scaling of the touch speed-up here.
  std::function<void(float)> mScaleSceneOutput;

  void Init(const std::string& resDir) override;
  void LogicUpdate() override;

  static int NewDynamicID();
  int NewItemID();
  float GetSpace(char str) const;

  void SaveData();
  void AddTouchAcc();

  // Advert entry points: the rest of the game shows adverts only through these.
  // The action of a rewarded advert runs only when the player earned it, at
  // most once, 0.1 s after the reward (LGRVRewardUser is broadcast first).
  bool IsRewardADReady() const;
  bool IsInterstitialADReady() const;
  void ShowRewardAD(CommonAdType commonAdType, std::function<void()> doneCallBack);
  void ShowIntertitialAd();
  void ShowRewardMsg();
  void ShowIntertitialMsg();

  // The action for ShowRewardAD of a window or other scene object: it runs
  // only while `owner` is alive, so a window closed before the reward is
  // never touched. `action` gets the owner.
  template <typename Owner, typename Action>
  static std::function<void()> WhileAlive(Owner* owner, Action action) {
    return [handle = engine::Handle<Owner>(owner), action = std::move(action)]() mutable {
      if (Owner* alive = handle.Get()) action(*alive);
    };
  }

  // The advert handler's notices (the composition root subscribes these).
  void OnRVLoadSucceedEvent();
  void OnRVRewardUserEvent();
  void OnInterShownEvent();

  void ReportFactoryUnlock(int facID);
  void ReportFloorUnlock(int facID, int floorNum);
  void ReportFloorPrestigeUp(int facID, int floorNum, int level);
  void ReportFactoryUpLevel(int facID, int level);
  void ReportAdRewardCount(int count);
  void ReportAdInterCount(int count);
  void ReportAdTotalCount(int count);

 protected:
  void OnDestroy() override;

 private:
  void OnFactoryUnlock(const LGEventFactoryUnlock&) { SaveData(); }
  void OnFactoryUpLevel(const LGEventFactoryUpLevel&) { SaveData(); }
  void OnFloorUnlock(const LGEventFloorUnlock&) { SaveData(); }
  void OnGameSave(const LGEventGameSave&) { SaveData(); }
  void UpdateTouchSpeed(float dt);
};

}  // namespace pinloop
