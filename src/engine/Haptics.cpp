/*
 * Keeps each haptic request in one resettable list, then hands it to the output if one is set;
 * Play does not check the initialized flag, so requests made before Init are recorded too.
 */
#include "engine/Haptics.h"

#include "engine/StaticReset.h"

namespace engine::Haptics {
namespace {
struct State {
  bool initialized = false;
  std::vector<HapticType> played;
  std::function<void(HapticType)> output;
};
State& S() { return ResettableStatic<State>(); }
}  // namespace

void Init() { S().initialized = true; }
bool IsInitialized() { return S().initialized; }
void Play(HapticType type) {
  S().played.push_back(type);
  if (S().output) S().output(type);
}
const std::vector<HapticType>& Played() { return S().played; }
void SetOutput(std::function<void(HapticType)> output) { S().output = std::move(output); }

}  // namespace engine::Haptics
