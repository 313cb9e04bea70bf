/*
 * Wraps each of the four event calls in an AnalyticsEvent with its channel name and passes it to
 * Send, which logs channel and name, then calls the sinks in the order they were added. Sinks and
 * the id counter share one resettable state.
 */
#include "engine/Analytics.h"

#include "engine/Log.h"
#include "engine/StaticReset.h"

namespace engine::Analytics {
namespace {
struct State {
  std::vector<std::pair<int, std::function<void(const AnalyticsEvent&)>>> sinks;
  // Ids start at 1, which leaves 0 free for AnalyticsFile to mean not installed.
  int next = 1;
};
State& S() { return ResettableStatic<State>(); }
void Send(const AnalyticsEvent& event) {
  Log::Info("[analytics] " + event.channel + " " + event.name);
  // Loops over a copy, so a sink may add or remove sinks while it runs; one removed during the
  // send still gets this event.
  const auto sinks = S().sinks;
  for (const auto& [id, sink] : sinks) sink(event);
}
}  // namespace

void DesignEvent(const std::string& name) { Send({"design", name, {}}); }

void CustomEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields) {
  Send({"custom", name, std::move(fields)});
}

void AdEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields) {
  Send({"ad", name, std::move(fields)});
}

void RevenueEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields) {
  Send({"revenue", name, std::move(fields)});
}

int AddSink(std::function<void(const AnalyticsEvent&)> sink) {
  const int id = S().next++;
  S().sinks.emplace_back(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::erase_if(S().sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine::Analytics
