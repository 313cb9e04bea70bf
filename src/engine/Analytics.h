#pragma once
// Analytics clients: named design events and custom events. Every event goes
// to the log at info level and to the installed sinks.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnalyticsEvent {
  std::string channel;  // "design", "custom", "ad" or "revenue"
  std::string name;
  std::vector<std::pair<std::string, std::string>> fields;
};

namespace Analytics {
void DesignEvent(const std::string& name);
void CustomEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields = {});
// An advert event or an impression's revenue: the platform's own channels.
void AdEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields);
void RevenueEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> fields);
int AddSink(std::function<void(const AnalyticsEvent&)> sink);
void RemoveSink(int id);
}  // namespace Analytics

}  // namespace engine
