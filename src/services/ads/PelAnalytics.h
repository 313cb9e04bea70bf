#pragma once
// The bundle's two analytics channels: design events go to the analytics
// platform at once; custom events go through the publisher's channel, which
// keeps what is sent before it has started and sends it on start.

#include <string>
#include <utility>
#include <vector>

namespace pinloop::PelAnalytics {

using Fields = std::vector<std::pair<std::string, std::string>>;

void DesignEvent(const std::string& name);
void CustomEvent(const std::string& name, Fields fields = {});
// An advert event of the analytics platform: action, advert type, network, placement.
void AdEvent(const std::string& action, const std::string& adType, const std::string& network,
             const std::string& placement);
// Impression revenue of an advert.
void AdRevenue(const std::string& adType, long long valueMicros, const std::string& currency,
               const std::string& precision);

void StartCustomChannel();
bool IsCustomChannelStarted();
std::size_t QueuedCustomEvents();

}  // namespace pinloop::PelAnalytics
