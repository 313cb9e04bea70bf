#pragma once
// A progress line on standard error for long runs: game time done and the
// speed against real time. Redrawn in place on a terminal, a line every
// tenth of the run otherwise.

#include <chrono>

namespace pinloop::sim {

class Progress {
 public:
  // total: game seconds the run will take; nothing is shown for short runs.
  Progress(double totalSeconds, bool enabled);
  void Update(double doneSeconds);
  void Finish();

 private:
  double mTotal;
  bool mEnabled;
  bool mTerminal;
  int mLastTenth = -1;
  std::chrono::steady_clock::time_point mStart;
  std::chrono::steady_clock::time_point mLastDraw;
};

}  // namespace pinloop::sim
