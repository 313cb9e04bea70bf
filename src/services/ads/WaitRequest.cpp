#include "services/ads/WaitRequest.h"

#include <algorithm>
#include <cmath>

namespace pinloop {

namespace {
// Beyond this the wait no longer grows: 2^20 s is already twelve days.
constexpr int kMaxDoublings = 20;
}  // namespace

void WaitRequest::Update(float deltaTime) {
  if (waitTime > 0) waitTime -= deltaTime;
}

void WaitRequest::AddFailTime() {
  if (RequestCount > 0) waitTime += std::ldexp(1.0F, std::min(RequestCount - 1, kMaxDoublings));
  RequestCount += 1;
}

void WaitRequest::RemoveFailTime() {
  waitTime = 0;
  RequestCount = 0;
}

}  // namespace pinloop
