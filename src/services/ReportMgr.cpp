/*
 * Records balancing samples in stored lists. Each play-time step appends one coin and one income
 * value, and each report event appends the current play seconds to the list of its type. Both
 * handlers do nothing once play time reaches RecoredSecs. The type names are stored separately,
 * because each list's key is built from its name and LoadReports needs the names to find the lists
 * again.
 */
#include "services/ReportMgr.h"

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "framework/EventManager.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/ListCfgKeys.h"
#include "services/PlayTimeMgr.h"

namespace pinloop {

namespace {
double PlaySecs() { return PlayTimeMgr::HasInstance() ? PlayTimeMgr::Instance()->mPlaySecs() : 0; }

// Halves to even, as the balancing sheets expect of whole-number samples.
double Rounded(double value) { return std::nearbyint(value); }

void Append(DoubleListCfgKey& list, double value) {
  list.MutableVal().push_back(value);
  list.Save();
}

std::string Joined(const std::vector<double>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ",";
    text += engine::FormatGeneral(values[i]);
  }
  return text;
}
}  // namespace

ReportEventItem::ReportEventItem(std::string eventType)
    : mEventType(std::move(eventType)),
      mDatas(std::make_unique<IntListCfgKey>("ReportMgr_Dynamic_" + mEventType, std::vector<std::int32_t>{})) {}

ReportEventItem::~ReportEventItem() = default;

void ReportEventItem::Add(int playSecs) {
  mDatas->MutableVal().push_back(playSecs);
  mDatas->Save();
}

ReportMgr::ReportMgr() = default;

ReportMgr::~ReportMgr() {
  // Init sets this after subscribing, so an instance that was never initialised has no listeners
  // to remove.
  if (!mListening) return;
  EventManager::RemoveListener<&ReportMgr::OnPlayTimeChange>(this);
  EventManager::RemoveListener<&ReportMgr::OnReportEvent>(this);
}

void ReportMgr::Init() {
  mReportEventKeys = std::make_unique<StrListCfgKey>("ReportMgr_ReportKeys", std::vector<std::string>{});
  LoadReports();
  mHistoryCoins = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryCoins", std::vector<double>{});
  mHistoryIncomes = std::make_unique<DoubleListCfgKey>("ReportMgr_HistoryIncomes", std::vector<double>{});
  // Subscribed last, since the handlers write through the keys and lists created above.
  EventManager::AddListener<&ReportMgr::OnPlayTimeChange>(this);
  EventManager::AddListener<&ReportMgr::OnReportEvent>(this);
  mListening = true;
  IsEnabled = true;
}

void ReportMgr::LoadReports() {
  mReportEvents.clear();
  for (const std::string& type : mReportEventKeys->Val()) {
    // A stored empty list reads back as one empty name.
    if (type.empty() || mReportEvents.contains(type)) continue;
    mReportEvents.emplace(type, std::make_unique<ReportEventItem>(type));
  }
}

bool ReportMgr::IsEnableRecord() const { return PlaySecs() < static_cast<double>(RecoredSecs); }

void ReportMgr::OnPlayTimeChange(const LGPlayTimeChange& /*event*/) {
  // PlayTimeMgr stores the new total before it broadcasts, so with a limit of 3600 the step that
  // reaches 3600 is already refused.
  if (!IsEnableRecord()) return;
  // Without a CoinMgr a 0 is recorded instead of skipping the sample, so entry i of both histories
  // belongs to the same step.
  const double totalCoin = CoinMgr::HasInstance() ? CoinMgr::Instance()->mCoinBean().mTotalCoin() : 0;
  Append(*mHistoryCoins, Rounded(totalCoin));
  Append(*mHistoryIncomes, Rounded(FactoryMgr::IncomeBasePerSec()));
}

void ReportMgr::OnReportEvent(const LGEventReportEvent& event) {
  if (!IsEnableRecord() || event.mReportType.empty()) return;
  auto found = mReportEvents.find(event.mReportType);
  if (found == mReportEvents.end()) {
    found = mReportEvents.emplace(event.mReportType, std::make_unique<ReportEventItem>(event.mReportType)).first;
    // The names are copied without empty ones, so the blank that stands for an empty list is not
    // stored as a type.
    std::vector<std::string> keys;
    for (const std::string& key : mReportEventKeys->Val()) {
      if (!key.empty()) keys.push_back(key);
    }
    keys.push_back(event.mReportType);
    mReportEventKeys->Val(std::move(keys));
  }
  // The total moves in steps of ten, so an action 47 seconds into the first run is recorded as 40.
  found->second->Add(static_cast<int>(PlaySecs()));
}

void ReportMgr::DebugHistory() const {
  engine::Log::Info(Joined(mHistoryCoins->Val()));
  engine::Log::Info(Joined(mHistoryIncomes->Val()));
}

}  // namespace pinloop
