/*
 * Forwards events to the engine's analytics. Design, advert and revenue events pass straight
 * through, while custom events wait in a queue until StartCustomChannel sends them in the order
 * they came.
 */
#include "services/ads/PelAnalytics.h"

#include "engine/Analytics.h"
#include "engine/NumberText.h"
#include "engine/StaticReset.h"
#include "services/ads/PelLog.h"

namespace pinloop::PelAnalytics {

namespace {
struct Queued {
  std::string name;
  Fields fields;
};
struct State {
  bool started = false;
  std::vector<Queued> queue;
};
State& S() {
  struct Tag {};
  return engine::ResettableStatic<State, Tag>();
}
}  // namespace

void DesignEvent(const std::string& name) { engine::Analytics::DesignEvent(name); }

void CustomEvent(const std::string& name, Fields fields) {
  State& state = S();
  // Before the start nothing is sent or dropped; the queue has no size limit.
  if (!state.started) {
    state.queue.push_back({name, std::move(fields)});
    return;
  }
  engine::Analytics::CustomEvent(name, std::move(fields));
}

void AdEvent(const std::string& action, const std::string& adType, const std::string& network,
             const std::string& placement) {
  PelLog::Info("[ad event] " + action + " " + adType + " " + network + " " + placement);
  engine::Analytics::AdEvent(action, {{"adType", adType}, {"network", network}, {"placement", placement}});
}

// The amount stays in whole micros, millionths of the currency unit, and is sent as text: 12500
// means 0.0125.
void AdRevenue(const std::string& adType, long long valueMicros, const std::string& currency,
               const std::string& precision) {
  PelLog::Info("[ad revenue] " + adType + " " + engine::FormatInt(valueMicros) + " micros " + currency + " " +
               precision);
  engine::Analytics::RevenueEvent(
      adType, {{"valueMicros", engine::FormatInt(valueMicros)}, {"currency", currency}, {"precision", precision}});
}

void StartCustomChannel() {
  State& state = S();
  if (state.started) return;
  state.started = true;
  // The queue is taken out and the channel marked as started before sending, so a custom event
  // raised during the loop goes out directly and cannot change the list being walked.
  std::vector<Queued> queue = std::move(state.queue);
  state.queue.clear();
  for (Queued& event : queue) engine::Analytics::CustomEvent(event.name, std::move(event.fields));
}

bool IsCustomChannelStarted() { return S().started; }
std::size_t QueuedCustomEvents() { return S().queue.size(); }

}  // namespace pinloop::PelAnalytics
