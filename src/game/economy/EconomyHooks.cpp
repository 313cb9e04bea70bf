#include "game/economy/EconomyHooks.h"

#include "engine/StaticReset.h"

namespace pinloop {

EconomyHooks& EconomyHooks::Current() {
  static EconomyHooks hooks;
  static const bool registered = engine::RegisterReset(engine::ResetPhase::Statics, [] { hooks = EconomyHooks{}; });
  (void)registered;
  return hooks;
}

void EconomyHooks::ShowTip(std::string_view termKey) {
  if (const auto& f = Current().showTip) f(termKey);
}

double EconomyHooks::ProfitMultiplier() {
  const auto& f = Current().profitMultiplier;
  return f ? f() : 1.0;
}

Subject* EconomyHooks::ProfitSubject() {
  const auto& f = Current().profitSubject;
  return f ? f() : nullptr;
}

bool EconomyHooks::BoostOpen() {
  const auto& f = Current().boostOpen;
  return f ? f() : false;
}

void EconomyHooks::OpenNewLevelWindow(int level, const std::string& prefabPath, double unitPrice, bool showAD) {
  if (const auto& f = Current().openNewLevelWindow) f(level, prefabPath, unitPrice, showAD);
}

void EconomyHooks::TryShowRateWindow(bool force) {
  if (const auto& f = Current().tryShowRateWindow) f(force);
}

}  // namespace pinloop
