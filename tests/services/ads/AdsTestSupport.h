#pragma once
// A quick simulated network for the advert tests, and a recorder of the
// analytics events with the unscaled time they were sent at.

#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/ads/AdsPlatform.h"
#include "support/PinloopTest.h"

namespace pinloop::test {

class AdsTest : public PinloopTest {
 protected:
  struct Sent {
    std::string channel;
    std::string name;
    double time;
  };

  void SetUp() override {
    PinloopTest::SetUp();
    FastNetwork();
  }
  // Also after each Relaunch: the network and the sink go with the statics.
  void FastNetwork() {
    engine::AdsSettings& s = engine::AdsPlatform::Settings();
    s.initLatency = 0;
    s.consentLatency = 0;
    s.loadLatency = 0.5;
    s.adSeconds = 5;
    mSent.clear();
    engine::Analytics::AddSink([this](const engine::AnalyticsEvent& e) {
      mSent.push_back({e.channel, e.name, engine::Time::unscaledTime()});
    });
  }
  int CountSent(const std::string& name) const {
    int n = 0;
    for (const Sent& s : mSent) n += s.name == name ? 1 : 0;
    return n;
  }
  std::vector<double> TimesOf(const std::string& name) const {
    std::vector<double> times;
    for (const Sent& s : mSent) {
      if (s.name == name) times.push_back(s.time);
    }
    return times;
  }
  std::vector<std::string> Custom() const {
    std::vector<std::string> names;
    for (const Sent& s : mSent) {
      if (s.channel == "custom") names.push_back(s.name);
    }
    return names;
  }
  void Seconds(double seconds, double dt = 1.0 / 60.0) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }

  std::vector<Sent> mSent;
};

}  // namespace pinloop::test
