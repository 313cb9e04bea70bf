/*
 * Gathers the course of a play session and renders it as one HTML page with inline SVG charts.
 * Observe supplies the clock and the money figures, and the event listeners stamp their moments
 * with the time Observe last stored, so it has to be called as play advances or moments pile up at
 * an old time. TakeRecorder optionally adds a copy of the game's own recording, which gets its own
 * section. Html reads the collected state without changing it, and Write puts its result in a
 * file.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/NumberText.h"
#include "persist/ListCfgKeys.h"
#include "refdata/Util.h"
#include "services/ReportMgr.h"

namespace pinloop::sim {

// The listeners are registered with this object's address, so it must stay in place until the
// destructor removes them.
BalanceReport::BalanceReport() {
  EventManager::AddListener<&BalanceReport::OnReport>(this);
  EventManager::AddListener<&BalanceReport::OnFactoryUnlock>(this);
  EventManager::AddListener<&BalanceReport::OnFloorUnlock>(this);
}

// Each listener added in the constructor needs its removal here, or a later event would call into
// a destroyed object.
BalanceReport::~BalanceReport() {
  EventManager::RemoveListener<&BalanceReport::OnReport>(this);
  EventManager::RemoveListener<&BalanceReport::OnFactoryUnlock>(this);
  EventManager::RemoveListener<&BalanceReport::OnFloorUnlock>(this);
}

// The latest figures are stored on every call, but a sample is kept only when one is due. The next
// due time counts from this call, not from the missed mark, so a late call shifts the later
// samples and never causes a burst of catch-up samples.
void BalanceReport::Observe(double time, double totalCoins, double coins, double incomePerSec) {
  mNow = time;
  mLast = {time, totalCoins, coins, incomePerSec};
  // The small tolerance keeps a time that rounding left just under the mark from waiting for the
  // next call.
  if (time + 1e-9 < mNextSample) return;
  mSamples.push_back(mLast);
  mNextSample = time + kSampleEvery;
}

// Report types other than these three are ignored. World 0 means that no world is known, and Html
// leaves that cell blank.
void BalanceReport::OnReport(const LGEventReportEvent& e) {
  if (e.mReportType == "AddHero") mMoments.push_back({mNow, "summon", 0});
  if (e.mReportType == "MergeHero") mMoments.push_back({mNow, "merge", 0});
  if (e.mReportType == "UpgradeIncome") mMoments.push_back({mNow, "income", 0});
}

// Missing series and events without data are skipped, leaving them empty. A second call replaces
// the earlier copy as a whole.
void BalanceReport::TakeRecorder(const ReportMgr& recorder) {
  Recorder data;
  if (recorder.mHistoryCoins) data.coins = recorder.mHistoryCoins->Val();
  if (recorder.mHistoryIncomes) data.incomes = recorder.mHistoryIncomes->Val();
  for (const auto& [type, item] : recorder.mReportEvents) {
    if (item && item->mDatas) data.events[type] = item->mDatas->Val();
  }
  mRecorder = std::move(data);
}

void BalanceReport::OnFactoryUnlock(const LGEventFactoryUnlock& e) { mMoments.push_back({mNow, "unlock", e.mFactoryID}); }

void BalanceReport::OnFloorUnlock(const LGEventFloorUnlock& e) { mMoments.push_back({mNow, "track", e.mFactoryID}); }

namespace {

std::string Num(double v) { return engine::FormatFixed(v, 1); }

// Works character by character, so the ampersands of the entities it inserts are not escaped
// again.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Fractions of a second are cut off, not rounded: 3725.9 becomes 3725, which is 1 hour, 2 minutes
// and 5 seconds.
std::string Clock(double seconds) {
  const long long s = static_cast<long long>(seconds);
  return engine::FormatInt(s / 3600) + ":" + engine::FormatInt((s / 60) % 60, 2) + ":" + engine::FormatInt(s % 60, 2);
}

// The keys must match the kinds given to moments. The map's sorted order (income, merge, summon,
// track, unlock) also sets the tick rows in Chart and the order of the totals and the colour key
// in Html.
const std::map<std::string, std::string>& Colours() {
  static const std::map<std::string, std::string> colours = {
      {"summon", "#2f80ed"}, {"merge", "#9b51e0"}, {"track", "#27ae60"}, {"unlock", "#eb5757"}, {"income", "#f2994a"}};
  return colours;
}

// A line chart of one series on a log scale, with the moments as ticks below.
std::string Chart(const std::string& title, const std::vector<BalanceReport::Sample>& samples,
                  double BalanceReport::Sample::*field, const std::vector<BalanceReport::Moment>& moments, double endTime) {
  constexpr double W = 900, H = 260, left = 70, right = 20, top = 30, bottom = 60;
  const double plotW = W - left - right, plotH = H - top - bottom;
  // At least one second, so x never divides by zero when nothing has been played.
  const double tMax = std::max(endTime, 1.0);
  double vMax = 1;
  for (const auto& s : samples) vMax = std::max(vMax, s.*field);
  // The axis is rounded up to whole powers of ten, with at least one. A maximum of 5000 has a log
  // of about 3.7 and gives 4 decades.
  const double decades = std::max(1.0, std::ceil(std::log10(vMax)));
  const auto x = [&](double t) { return left + plotW * t / tMax; };
  // Values below 1, zero included, are drawn on the bottom line, since their logarithm would be
  // negative or undefined. With 4 decades, 100 lies halfway: 30 + 170 * (1 - 2/4) = 115.
  const auto y = [&](double v) { return top + plotH * (1 - std::log10(std::max(v, 1.0)) / decades); };

  std::ostringstream svg;
  svg << "<svg width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
      << ' ' << H << "\">";
  svg << "<text x=\"" << left << "\" y=\"18\" font-size=\"14\" font-weight=\"bold\">" << Escape(title) << "</text>";
  for (int d = 0; d <= static_cast<int>(decades); ++d) {
    const double yy = y(std::pow(10.0, d));
    svg << "<line x1=\"" << left << "\" x2=\"" << W - right << "\" y1=\"" << Num(yy) << "\" y2=\"" << Num(yy)
        << "\" stroke=\"#e0e0e0\"/>";
    svg << "<text x=\"" << left - 6 << "\" y=\"" << Num(yy + 4) << "\" font-size=\"11\" text-anchor=\"end\">"
        << Escape(Util::ShortStr(std::pow(10.0, d), false, false)) << "</text>";
  }
  for (int i = 0; i <= 6; ++i) {
    const double t = tMax * i / 6;
    svg << "<text x=\"" << Num(x(t)) << "\" y=\"" << Num(top + plotH + 16) << "\" font-size=\"11\" text-anchor=\"middle\">"
        << Clock(t) << "</text>";
  }
  svg << "<polyline fill=\"none\" stroke=\"#333\" stroke-width=\"1.5\" points=\"";
  for (const auto& s : samples) svg << Num(x(s.time)) << ',' << Num(y(s.*field)) << ' ';
  svg << "\"/>";
  for (const auto& m : moments) {
    const auto colour = Colours().find(m.kind);
    // Each kind has its own row, 6 units apart with ticks 5 high: income starts at 224 and unlock
    // at 248. A kind without a colour yields the end iterator, so its distance is 5 and its grey
    // tick runs from 254 to 259, just inside the height of 260. Another colour would push that row
    // out of the picture unless the bottom margin grows.
    const double yy = top + plotH + 24 + 6 * static_cast<double>(std::distance(Colours().begin(), colour));
    svg << "<line x1=\"" << Num(x(m.time)) << "\" x2=\"" << Num(x(m.time)) << "\" y1=\"" << Num(yy) << "\" y2=\""
        << Num(yy + 5) << "\" stroke=\"" << (colour == Colours().end() ? "#999" : colour->second) << "\"/>";
  }
  svg << "</svg>";
  return svg.str();
}

// The recorder's event types as the moments of the charts.
std::string KindOfReportType(const std::string& type) {
  if (type == "AddHero") return "summon";
  if (type == "MergeHero") return "merge";
  if (type == "UpgradeIncome") return "income";
  if (type == "UnlockFloor" || type == "UpgradeFloor") return "track";
  // Other types pass through unchanged and end up in the grey row of the chart.
  return type;
}

// At most this many play times are listed per event type.
constexpr std::size_t kListedTimes = 60;

std::string RecorderHtml(const BalanceReport::Recorder& r) {
  std::ostringstream html;
  html << "<h2>Recorded by the game</h2><p>The game's balancing recorder in this save: a sample every "
       << Num(BalanceReport::kRecorderStep) << " s of play (" << r.coins.size()
       << " samples, counted from when recording started on this save) and the play times of its report events,"
       << " over the first hour of play.</p>";
  std::vector<BalanceReport::Sample> samples;
  const std::size_t n = std::max(r.coins.size(), r.incomes.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The first entry stands for the end of the first step, hence i + 1. If one series is shorter,
    // its missing values count as 0.
    const double t = BalanceReport::kRecorderStep * static_cast<double>(i + 1);
    samples.push_back({t, i < r.coins.size() ? r.coins[i] : 0, 0, i < r.incomes.size() ? r.incomes[i] : 0});
  }
  std::vector<BalanceReport::Moment> moments;
  double end = samples.empty() ? 0 : samples.back().time;
  for (const auto& [type, times] : r.events) {
    for (const int t : times) {
      moments.push_back({static_cast<double>(t), KindOfReportType(type), 0});
      // Events may come after the last sample, so the time axis is stretched to hold both.
      end = std::max(end, static_cast<double>(t));
    }
  }
  if (!samples.empty()) {
    html << Chart("Lifetime coins (recorder)", samples, &BalanceReport::Sample::totalCoins, moments, end);
    html << Chart("Base income per second (recorder)", samples, &BalanceReport::Sample::incomePerSec, moments, end);
  }
  html << "<table><tr><th>report event</th><th>count</th><th>play times</th></tr>";
  for (const auto& [type, times] : r.events) {
    html << "<tr><td>" << Escape(type) << "</td><td>" << times.size() << "</td><td>";
    for (std::size_t i = 0; i < times.size() && i < kListedTimes; ++i) html << (i > 0 ? " " : "") << Clock(times[i]);
    if (times.size() > kListedTimes) html << " …";
    html << "</td></tr>";
  }
  html << "</table>";
  return html.str();
}

}  // namespace

std::string BalanceReport::Html() const {
  std::vector<Sample> samples = mSamples;
  // Adds the latest observation if it came after the last kept sample, so the curves reach the end
  // of play.
  if (samples.empty() || samples.back().time < mLast.time) samples.push_back(mLast);
  std::map<std::string, int> counts;
  for (const auto& m : mMoments) ++counts[m.kind];

  std::ostringstream html;
  html << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>pinloop balance report</title>"
       << "<style>body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse}"
       << "td,th{padding:4px 12px;border-bottom:1px solid #ddd;text-align:left}.key span{display:inline-block;"
       << "width:12px;height:12px;margin:0 4px 0 16px;vertical-align:middle}</style></head><body>";
  html << "<h1>pinloop balance report</h1>";
  html << "<table><tr><th>play time</th><td>" << Clock(mLast.time) << "</td></tr>"
       << "<tr><th>lifetime coins</th><td>" << Escape(Util::ShortStr(mLast.totalCoins, false, false)) << "</td></tr>"
       << "<tr><th>balance</th><td>" << Escape(Util::ShortStr(mLast.coins, false, false)) << "</td></tr>"
       << "<tr><th>income per second</th><td>" << Escape(Util::ShortStr(mLast.incomePerSec, false, false)) << "</td></tr>";
  for (const auto& [kind, colour] : Colours()) {
    // Looking up a kind that never occurred inserts a 0, so its row still appears.
    html << "<tr><th>" << kind << "s</th><td>" << counts[kind] << "</td></tr>";
  }
  html << "</table>";
  html << "<p class=\"key\">";
  for (const auto& [kind, colour] : Colours()) html << "<span style=\"background:" << colour << "\"></span>" << kind;
  html << "</p>";
  html << Chart("Lifetime coins", samples, &Sample::totalCoins, mMoments, mLast.time);
  html << Chart("Income per second (current world)", samples, &Sample::incomePerSec, mMoments, mLast.time);
  html << "<h2>Moments</h2><table><tr><th>play time</th><th>what</th><th>world</th></tr>";
  for (const auto& m : mMoments) {
    if (m.kind == "summon" || m.kind == "merge") continue;  // too many to list; they are on the charts
    html << "<tr><td>" << Clock(m.time) << "</td><td>" << m.kind << "</td><td>" << (m.world > 0 ? engine::FormatInt(m.world) : "")
         << "</td></tr>";
  }
  html << "</table>";
  if (mRecorder) html << RecorderHtml(*mRecorder);
  html << "</body></html>\n";
  return html.str();
}

bool BalanceReport::Write(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write the report to " + path;
    return false;
  }
  out << Html();
  out.close();
  // Checked after closing, because buffered output may fail only when it is flushed, for instance
  // on a full disk.
  if (!out) {
    error = "cannot write the report to " + path;
    return false;
  }
  return true;
}

}  // namespace pinloop::sim
