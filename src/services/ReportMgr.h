#pragma once
// A local recorder for balancing: during the first hour of play it keeps the
// coin and income curve and the play times at which key actions happened.
// Exists only in a debug build that enabled it before start-up.

#include <map>
#include <memory>
#include <string>

#include "framework/Events.h"
#include "framework/QvSingleton.h"

namespace pinloop {

class DoubleListCfgKey;
class IntListCfgKey;
class StrListCfgKey;

// The play seconds at which one kind of action happened.
class ReportEventItem {
 public:
  explicit ReportEventItem(std::string eventType);
  ~ReportEventItem();
  ReportEventItem(const ReportEventItem&) = delete;
  ReportEventItem& operator=(const ReportEventItem&) = delete;

  void Add(int playSecs);

  std::string mEventType;
  std::unique_ptr<IntListCfgKey> mDatas;
};

class ReportMgr : public LogicSingleton<ReportMgr> {
 public:
  static inline EnabledFlag IsEnabled;
  // Seconds of play that are recorded.
  static inline float RecoredSecs = 3600;

  static constexpr const char* ReportType_UnlockFloor = "UnlockFloor";
  static constexpr const char* ReportType_UpgradeFloor = "UpgradeFloor";
  static constexpr const char* ReportType_UpgradeIncome = "UpgradeIncome";
  static constexpr const char* ReportType_AddHero = "AddHero";
  static constexpr const char* ReportType_MergeHero = "MergeHero";

  ReportMgr();
  ~ReportMgr() override;

  void Init() override;
  void Clear() {}

  bool IsEnableRecord() const;
  void DebugHistory() const;

  std::unique_ptr<DoubleListCfgKey> mHistoryCoins;
  std::unique_ptr<DoubleListCfgKey> mHistoryIncomes;
  std::unique_ptr<StrListCfgKey> mReportEventKeys;
  std::map<std::string, std::unique_ptr<ReportEventItem>> mReportEvents;

 private:
  void LoadReports();
  void OnPlayTimeChange(const LGPlayTimeChange& event);
  void OnReportEvent(const LGEventReportEvent& event);
  bool mListening = false;
};

}  // namespace pinloop
