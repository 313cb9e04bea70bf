#include "engine/StaticReset.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
  ResetPhase phase;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool RegisterReset(ResetPhase phase, std::function<void()> reset) {
  Entries().push_back({phase, std::move(reset)});
  return true;
}

void ResetAll() {
  for (ResetPhase phase : {ResetPhase::Scene, ResetPhase::Statics}) {
    // A reset may register another (a slot touched for the first time); index the live list.
    for (std::size_t i = 0; i < Entries().size(); ++i) {
      if (Entries()[i].phase == phase) {
        auto reset = Entries()[i].reset;
        reset();
      }
    }
  }
}

}  // namespace engine
