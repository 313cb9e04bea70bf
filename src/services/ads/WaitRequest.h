#pragma once
// The pacing of one request type: a wait counted down by frame time, grown
// by one second after every request and by a doubling amount after every
// consecutive failed load.

#include "services/ads/RequestType.h"

namespace pinloop {

class WaitRequest {
 public:
  static constexpr float DELAY_TIME = 1.0F;

  explicit WaitRequest(RequestType type) : m_requestType(type) {}

  RequestType CurType() const { return m_requestType; }

  // Counts the wait down by the frame time.
  void Update(float deltaTime);
  bool IsReadyRequest() const { return waitTime <= 0; }
  void AddDelayTime() { waitTime += DELAY_TIME; }
  // 0 after the first failure, then 1, 2, 4, ... seconds.
  void AddFailTime();
  void RemoveFailTime();

  float waitTime = 0;
  int RequestCount = 0;

 private:
  RequestType m_requestType;
};

}  // namespace pinloop
