/*
 * Keeps one process-wide clock in a shared slot that the Clock functions read and Set replaces. A
 * registered reset puts a fresh system clock back.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/StaticReset.h"

namespace engine {

double SystemClock::NowUnixSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(double unixSeconds) const {
  // Floor rather than truncation keeps instants before 1970 in their own second: -0.5 becomes -1,
  // not 0.
  const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

namespace Clock {
namespace {

std::shared_ptr<WallClock>& Slot() {
  static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
  static const bool registered =
      RegisterReset(ResetPhase::Statics, [] { clock = std::make_shared<SystemClock>(); });
  (void)registered;
  return clock;
}

constexpr double kYearOneToUnixEpoch = 62135596800.0;

}  // namespace

// The reference is valid only while the slot holds that clock, so don't keep it across Set or a
// reset.
const WallClock& Current() { return *Slot(); }

void Set(std::shared_ptr<WallClock> clock) {
  Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

double NowUnixSeconds() { return Current().NowUnixSeconds(); }

double LocalSecondsSinceYearOne() {
  // One reading serves both the time and its offset, so they describe the same instant.
  const double now = Current().NowUnixSeconds();
  return now + Current().UtcOffsetSeconds(now) + kYearOneToUnixEpoch;
}

}  // namespace Clock
}  // namespace engine
