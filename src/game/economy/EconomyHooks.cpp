#include "game/economy/EconomyHooks.h"

#include "engine/StaticReset.h"

namespace pinloop {

namespace {

// The speed boost is asked at every pin pass and track turn: a plain flag in
// front of the hooks instead of two function-local static guards.
EconomyHooks gHooks;
bool gRegistered = false;

[[gnu::noinline, gnu::cold]] void RegisterOnce() {
  gRegistered = true;
  engine::RegisterReset(engine::ResetPhase::Statics, [] { gHooks = EconomyHooks{}; });
}

inline EconomyHooks& Hooks() {
  if (!gRegistered) [[unlikely]] RegisterOnce();
  return gHooks;
}

}  // namespace

EconomyHooks& EconomyHooks::Current() { return Hooks(); }

void EconomyHooks::ShowTip(std::string_view termKey) {
  if (const auto& f = Hooks().showTip) f(termKey);
}

double EconomyHooks::ProfitMultiplier() {
  const auto& f = Hooks().profitMultiplier;
  return f ? f() : 1.0;
}

Subject* EconomyHooks::ProfitSubject() {
  const auto& f = Hooks().profitSubject;
  return f ? f() : nullptr;
}

bool EconomyHooks::BoostOpen() {
  const auto& f = Hooks().boostOpen;
  return f ? f() : false;
}

void EconomyHooks::OpenNewLevelWindow(int level, const std::string& prefabPath, double unitPrice, bool showAD) {
  if (const auto& f = Hooks().openNewLevelWindow) f(level, prefabPath, unitPrice, showAD);
}

void EconomyHooks::TryShowRateWindow(bool force) {
  if (const auto& f = Hooks().tryShowRateWindow) f(force);
}

}  // namespace pinloop
