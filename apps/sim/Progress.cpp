/*
 * Draws the bar from the game seconds done so far and holds back draws that come too soon. Update
 * is meant to be called often and returns early in most cases; Finish clears the limits and draws
 * the full bar once. A disabled or short run leaves mEnabled false, and both methods then do
 * nothing.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/NumberText.h"

namespace pinloop::sim {

namespace {
constexpr double kLongRun = 60;  // game seconds; shorter runs need no bar
}

// mLastDraw copies mStart, so mStart has to stay declared before it in the class.
Progress::Progress(double totalSeconds, bool enabled)
    : mTotal(totalSeconds),
      mEnabled(enabled && totalSeconds >= kLongRun),
      mTerminal(isatty(STDERR_FILENO) != 0),
      mStart(std::chrono::steady_clock::now()),
      mLastDraw(mStart) {}

void Progress::Update(double doneSeconds) {
  if (!mEnabled) return;
  const auto now = std::chrono::steady_clock::now();
  const double fraction = std::clamp(doneSeconds / mTotal, 0.0, 1.0);
  const int tenth = static_cast<int>(fraction * 10);
  // A terminal is redrawn at most every 200 ms; a log gets a line only when the tenth changes, so
  // 0.31 and 0.39 of the run share one.
  if (mTerminal ? now - mLastDraw < std::chrono::milliseconds(200) : tenth == mLastTenth) return;
  mLastDraw = now;
  mLastTenth = tenth;
  const double real = std::chrono::duration<double>(now - mStart).count();
  const double speed = real > 0 ? doneSeconds / real : 0;
  constexpr int kWidth = 30;
  const int filled = static_cast<int>(fraction * kWidth);
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  std::fprintf(stderr, "%s[%s] %s / %s s game time, x%s%s", mTerminal ? "\r" : "", bar.c_str(),
               engine::FormatFixed(doneSeconds, 0).c_str(), engine::FormatFixed(mTotal, 0).c_str(),
               engine::FormatFixed(speed, 0).c_str(), mTerminal ? "" : "\n");
  std::fflush(stderr);
}

void Progress::Finish() {
  if (!mEnabled) return;
  // -1 matches no tenth and the empty time lies far back, so the closing draw is not held back.
  mLastTenth = -1;
  mLastDraw = {};
  Update(mTotal);
  if (mTerminal) std::fputc('\n', stderr);
}

}  // namespace pinloop::sim
