/*
 * Counts played minutes across launches and reports each one to analytics. Awake claims the shared
 * slot, Start restores the stored counters or begins a first launch, and Update adds frame time
 * until a minute is full. Every counter change goes through a setter that also writes it to the
 * preferences, so memory and store stay in step. The date helpers turn the stored first date into
 * a number of days, which decides whether the first-day event is still sent.
 */
#include "services/ads/PelSDKTime.h"

#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "engine/StaticReset.h"
#include "engine/WallClock.h"
#include "services/ads/PelAnalytics.h"

namespace pinloop {

namespace {

engine::Handle<PelSDKTime>& Slot() {
  struct Tag {};
  return engine::ResettableStatic<engine::Handle<PelSDKTime>, Tag>();
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years run from March here, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2 ? 1 : 0;
  // Subtracting 399 first makes the division round down for negative years, which keeps yoe within
  // 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

std::string CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
  return engine::FormatInt(y, 4) + "-" + engine::FormatInt(m, 2) + "-" + engine::FormatInt(d, 2);
}

std::optional<long long> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = engine::ParseInt32(std::string_view(text).substr(0, 4));
  const auto m = engine::ParseInt32(std::string_view(text).substr(5, 2));
  const auto d = engine::ParseInt32(std::string_view(text).substr(8, 2));
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  return DaysFromCivil(*y, static_cast<unsigned>(*m), static_cast<unsigned>(*d));
}

}  // namespace

PelSDKTime* PelSDKTime::Instance() { return Slot().Get(); }

int PelSDKTime::CurrentCountMinutes() {
  const PelSDKTime* timer = Instance();
  return timer ? timer->CountMinutes() : 0;
}

void PelSDKTime::CountMinutes(int value) {
  m_countMinutes = value;
  engine::Prefs::Current().SetInt(COUNT_MINUTE_KEY, value);
}

void PelSDKTime::CountDayKey(int value) {
  m_countDayKey = value;
  engine::Prefs::Current().SetInt(COUNT_DAY_KEY, value);
}

void PelSDKTime::FirstTime(const std::string& date) {
  m_firstTime = date;
  engine::Prefs::Current().SetString(FIRST_TIME_KEY, date);
}

std::string PelSDKTime::TodayUtc() {
  const double now = engine::Clock::NowUnixSeconds();
  // Rounds down to whole days: 86399 seconds is still day 0, 86400 is day 1, or 1970-01-02.
  return CivilFromDays(static_cast<long long>(std::floor(now / 86400.0)));
}

// Negative when the second date is the earlier one; from 2024-02-28 to 2024-03-01 is 2, as the
// leap day counts.
int PelSDKTime::DaysBetween(const std::string& from, const std::string& to) {
  const auto a = ParseDate(from);
  const auto b = ParseDate(to);
  if (!a || !b) return 0;
  return static_cast<int>(*b - *a);
}

void PelSDKTime::Awake() {
  if (!Slot()) Slot() = this;
}

void PelSDKTime::OnDestroy() {
  // A timer that never got the slot must not clear the one that holds it.
  if (Slot().Id() == GetInstanceId()) Slot().Reset();
}

void PelSDKTime::Start() {
  engine::Application::SetCulture("en-US");
  const engine::PrefStore& store = engine::Prefs::Current();
  m_countDayKey = store.GetInt(COUNT_DAY_KEY, 0);
  // The default of -1 tells a first launch from a stored count of 0.
  m_countMinutes = store.GetInt(COUNT_MINUTE_KEY, -1);
  if (m_countMinutes < 0) {
    FirstTime(TodayUtc());
    CountMinutes(0);
    ReportMinutes();
  } else {
    m_firstTime = store.GetString(FIRST_TIME_KEY, TodayUtc());
    // A stored date that cannot be read counts as today.
    if (!ParseDate(m_firstTime)) m_firstTime = TodayUtc();
  }
  if (m_countDayKey <= 0) RecountDays();
}

void PelSDKTime::RecountDays() { CountDayKey(DaysBetween(m_firstTime, TodayUtc())); }

void PelSDKTime::Update() {
  if (m_countMinutes >= TIME_LIMIT) return;
  countTime += static_cast<float>(engine::Time::deltaTime());
  if (countTime < static_cast<float>(MINUTES)) return;
  countTime = 0;
  CountMinutes(m_countMinutes + 1);
  // Reported before the days are recounted, so the minute that crosses midnight still goes out as
  // a first-day one.
  ReportMinutes();
  if (m_countDayKey <= 0) RecountDays();
}

void PelSDKTime::ReportMinutes() {
  const std::string minutes = engine::FormatInt(m_countMinutes);
  PelAnalytics::CustomEvent(THOUSAND_MINUTES_EVENT, {{"minutes", minutes}});
  // Minute 50 sends both events, minute 51 only the first.
  if (m_countDayKey <= 0 && m_countMinutes <= 50) PelAnalytics::CustomEvent(MINUTES_EVENT, {{"minutes", minutes}});
}

}  // namespace pinloop
