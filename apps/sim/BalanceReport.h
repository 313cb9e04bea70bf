#pragma once
// A designer's view of a run: the lifetime coin total and the income per
// second over play time, and the moments of summons, merges, track
// enlargements and unlocks, written as one self-contained HTML page.

#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Events.h"

namespace pinloop::sim {

class BalanceReport {
 public:
  static constexpr double kSampleEvery = 5.0;  // seconds of play

  BalanceReport();
  ~BalanceReport();
  BalanceReport(const BalanceReport&) = delete;
  BalanceReport& operator=(const BalanceReport&) = delete;

  // Once per frame, with the play time and the economy's figures.
  void Observe(double time, double totalCoins, double coins, double incomePerSec);
  // False with a message when the file cannot be written.
  bool Write(const std::string& path, std::string& error) const;
  std::string Html() const;

  struct Sample {
    double time, totalCoins, coins, incomePerSec;
  };
  struct Moment {
    double time;
    std::string kind;  // "summon", "merge", "track", "unlock", "income"
    int world;
  };
  const std::vector<Sample>& Samples() const { return mSamples; }
  const std::vector<Moment>& Moments() const { return mMoments; }

 private:
  void OnReport(const LGEventReportEvent& e);
  void OnFactoryUnlock(const LGEventFactoryUnlock& e);
  void OnFloorUnlock(const LGEventFloorUnlock& e);

  std::vector<Sample> mSamples;
  std::vector<Moment> mMoments;
  double mNow = 0;
  double mNextSample = 0;
  Sample mLast{0, 0, 0, 0};
};

}  // namespace pinloop::sim
