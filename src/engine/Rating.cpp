/*
 * Counts review requests in one shared state object and logs each; the count is read back from
 * there.
 */
#include "engine/Rating.h"

#include "engine/Log.h"
#include "engine/StaticReset.h"

namespace engine::Rating {
namespace {
struct State {
  int requests = 0;
};
State& S() { return ResettableStatic<State>(); }
}  // namespace

void RequestReview() {
  ++S().requests;
  Log::Info("Rating: review requested");
}

int RequestCount() { return S().requests; }

}  // namespace engine::Rating
