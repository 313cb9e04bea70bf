/*
 * Checks which custom events the play-minute counter sends for a given stored minute and day. Each
 * table row relaunches, seeds the three stored values, starts the timer and lets one more minute
 * pass. The first-run case seeds nothing and looks at what the very first frame sends and stores.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/PelAnalytics.h"
#include "services/ads/PelSDKTime.h"

namespace pinloop {
namespace {

class PelSDKTimeTest : public test::AdsTest {
 protected:
  void Stored(int minutes, int dayKey, const std::string& firstTime) {
    Store().SetInt(PelSDKTime::COUNT_MINUTE_KEY, minutes);
    Store().SetInt(PelSDKTime::COUNT_DAY_KEY, dayKey);
    Store().SetString(PelSDKTime::FIRST_TIME_KEY, firstTime);
  }
  PelSDKTime& Start() {
    // The channel is started before the timer exists, and clearing mSent after the first frame
    // leaves a case only the events of the time that follows.
    PelAnalytics::StartCustomChannel();
    auto* timer = engine::CreateGameObject("Bundle")->AddComponent<PelSDKTime>();
    Frames(1);
    mSent.clear();
    return *timer;
  }
};

TEST_F(PelSDKTimeTest, MinuteEventsByMinuteAndDay) {
  struct Case {
    const char* name;
    int stored;
    int dayKey;
    const char* firstTime;
    std::vector<std::string> sent;  // after one more minute
  };
  const std::string today = PelSDKTime::TodayUtc();
  // Two rows point into today, so the string must outlive the table.
  const Case cases[] = {
      {"minute 50 of the first day", 49, 0, today.c_str(), {"minutes_thousand", "minutes"}},
      {"minute 51 of the first day", 50, 0, today.c_str(), {"minutes_thousand"}},
      {"a later day", 10, 0, "2025-12-30", {"minutes_thousand"}},
      {"minute 300", 299, 3, "2025-12-29", {"minutes_thousand"}},
      {"after minute 300", 300, 3, "2025-12-29", {}},
  };
  for (const Case& c : cases) {
    Relaunch();
    FastNetwork();
    Stored(c.stored, c.dayKey, c.firstTime);
    PelSDKTime& timer = Start();
    // The extra 0.05 s carries the run past the minute mark.
    Seconds(60.05);
    EXPECT_EQ(Custom(), c.sent) << c.name;
    // The count stops at 300: 299 becomes 300 and still reports, 300 stays and sends nothing.
    EXPECT_EQ(timer.CountMinutes(), std::min(c.stored + 1, 300)) << c.name;
  }
}

TEST_F(PelSDKTimeTest, FirstRunStampsTheDayAndReportsMinuteZero) {
  PelAnalytics::StartCustomChannel();
  engine::CreateGameObject("Bundle")->AddComponent<PelSDKTime>();
  Frames(1);
  EXPECT_EQ(Custom(), (std::vector<std::string>{"minutes_thousand", "minutes"}));
  EXPECT_EQ(Store().GetInt(PelSDKTime::COUNT_MINUTE_KEY, -1), 0);
  EXPECT_EQ(Store().GetString(PelSDKTime::FIRST_TIME_KEY), "2026-01-01");
  EXPECT_EQ(PelSDKTime::DaysBetween("2025-12-30", "2026-01-01"), 2);
}

}  // namespace
}  // namespace pinloop
