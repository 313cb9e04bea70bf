#pragma once
// A designer's view of a run: the lifetime coin total and the income per
// second over play time, and the moments of summons, merges, track
// enlargements and unlocks, written as one self-contained HTML page.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Events.h"

namespace pinloop {
class ReportMgr;
}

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

  // What the game's own recorder kept in the save: a sample of the lifetime
  // coin total and of the base income every 10 s of play, and the play
  // seconds of each kind of report event, over the save's first hour of play.
  struct Recorder {
    std::vector<double> coins;
    std::vector<double> incomes;
    std::map<std::string, std::vector<int>> events;
  };
  static constexpr double kRecorderStep = 10.0;
  void TakeRecorder(const ReportMgr& recorder);
  void TakeRecorder(Recorder recorder) { mRecorder = std::move(recorder); }
  const std::optional<Recorder>& RecorderData() const { return mRecorder; }

 private:
  void OnReport(const LGEventReportEvent& e);
  void OnFactoryUnlock(const LGEventFactoryUnlock& e);
  void OnFloorUnlock(const LGEventFloorUnlock& e);

  std::vector<Sample> mSamples;
  std::vector<Moment> mMoments;
  double mNow = 0;
  double mNextSample = 0;
  Sample mLast{0, 0, 0, 0};
  std::optional<Recorder> mRecorder;
};

}  // namespace pinloop::sim
