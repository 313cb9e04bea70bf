#pragma once
// The bundle's session timer: counts play minutes (frame time) up to five
// hours over all launches, and reports them on the publisher's custom-event
// channel; the first day also gets the "minutes" event up to minute 50.

#include <string>

#include "engine/Component.h"

namespace pinloop {

class PelSDKTime : public engine::Component {
 public:
  static constexpr int MINUTES = 60;
  static constexpr int TIME_LIMIT = 300;
  static constexpr const char* MINUTES_EVENT = "minutes";
  static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";
  static constexpr const char* COUNT_MINUTE_KEY = "PelSDK_COUNT_MINUTE_KEY";
  static constexpr const char* FIRST_TIME_KEY = "PelSDK_FIRST_TIME_KEY";
  static constexpr const char* COUNT_DAY_KEY = "PelSDK_COUNT_DAY_KEY";

  // The live timer, or null.
  static PelSDKTime* Instance();
  // The live timer's minutes; 0 without one.
  static int CurrentCountMinutes();

  int CountMinutes() const { return m_countMinutes; }
  void CountMinutes(int value);
  int CountDayKey() const { return m_countDayKey; }
  void CountDayKey(int value);
  // Universal date as "yyyy-MM-dd".
  const std::string& FirstTime() const { return m_firstTime; }
  void FirstTime(const std::string& date);

  // Today's universal date as "yyyy-MM-dd", from the wall clock.
  static std::string TodayUtc();
  // Whole days from one "yyyy-MM-dd" date to another; 0 when either is unreadable.
  static int DaysBetween(const std::string& from, const std::string& to);

  float countTime = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReportMinutes();
  void RecountDays();

  int m_countMinutes = 0;
  std::string m_firstTime;
  int m_countDayKey = 0;
};

}  // namespace pinloop
