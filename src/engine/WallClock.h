#pragma once
// The wall clock, injectable: the real system clock by default, a manual
// clock in tests and in the headless host.

#include <memory>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 UTC, with the fraction.
  virtual double NowUnixSeconds() const = 0;
  // Local time minus UTC, in seconds, at the given instant.
  virtual int UtcOffsetSeconds(double unixSeconds) const = 0;
};

class SystemClock final : public WallClock {
 public:
  double NowUnixSeconds() const override;
  int UtcOffsetSeconds(double unixSeconds) const override;
};

class ManualClock final : public WallClock {
 public:
  explicit ManualClock(double unixSeconds = 0, int utcOffsetSeconds = 0)
      : mNow(unixSeconds), mOffset(utcOffsetSeconds) {}
  double NowUnixSeconds() const override { return mNow; }
  int UtcOffsetSeconds(double) const override { return mOffset; }
  void Set(double unixSeconds) { mNow = unixSeconds; }
  void Advance(double seconds) { mNow += seconds; }
  void SetUtcOffset(int seconds) { mOffset = seconds; }

 private:
  double mNow;
  int mOffset;
};

namespace Clock {
const WallClock& Current();
// Null restores the system clock.
void Set(std::shared_ptr<WallClock> clock);
double NowUnixSeconds();
// Local date and time as seconds since 0001-01-01 00:00, with the fraction.
double LocalSecondsSinceYearOne();
}  // namespace Clock

}  // namespace engine
