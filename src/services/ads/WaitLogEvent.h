#pragma once
// Throttle for the "not loaded" analytics events of one advert type: at
// most one per five seconds of frame time.

namespace pinloop::Pellora {

class WaitLogEvent {
 public:
  static constexpr float DELAY_TIME = 5.0F;

  // 0 for interstitials, 1 for rewarded adverts.
  explicit WaitLogEvent(int requestType) : m_requestType(requestType) {}

  void Update(float deltaTime) {
    if (waitTime > 0) waitTime -= deltaTime;
  }
  bool IsReadyLogEvent() const { return waitTime <= 0; }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  int RequestType() const { return m_requestType; }

  float waitTime = 0;

 private:
  int m_requestType;
};

}  // namespace pinloop::Pellora
