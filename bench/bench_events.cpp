// Event broadcast against the same number of direct std::function calls.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "framework/EventManager.h"
#include "framework/Events.h"

namespace {

// Times the delivery of one coin-change record to 1, 3 and 10 listeners, through the event manager
// and through a plain vector of std::function. Both ways end in the same addition to a listener's
// sum, so the difference in time is the cost of the dispatch.
struct Listener {
  double sum = 0;
  void OnCoin(const pinloop::LGCoinChange& e) { sum += e.mChangeVal; }
};

void BM_Broadcast(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Listener> listeners(n);
  // Registration takes each element's address, so the vector is sized beforehand and must not grow
  // while its listeners are registered.
  for (Listener& l : listeners) pinloop::EventManager::AddListener<&Listener::OnCoin>(&l);
  pinloop::LGCoinChange record(1, 0, 1);
  for (auto _ : state) {
    pinloop::EventManager::Broadcast(record);
    benchmark::ClobberMemory();
  }
  // The listeners are local, so they are removed before the vector goes.
  for (Listener& l : listeners) pinloop::EventManager::RemoveListener<&Listener::OnCoin>(&l);
  benchmark::DoNotOptimize(listeners.front().sum);
}

void BM_DirectCalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Listener> listeners(n);
  std::vector<std::function<void(const pinloop::LGCoinChange&)>> calls;
  for (Listener& l : listeners) calls.emplace_back([&l](const pinloop::LGCoinChange& e) { l.OnCoin(e); });
  pinloop::LGCoinChange record(1, 0, 1);
  for (auto _ : state) {
    for (const auto& call : calls) call(record);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().sum);
}

}  // namespace

BENCHMARK(BM_Broadcast)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(3)->Arg(10);
