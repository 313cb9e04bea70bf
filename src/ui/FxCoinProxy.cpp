/*
 * Flies a pooled coin in two tweens. SetData gives it a sprite and shows it, Spawn starts the
 * burst, OnBurstEnd unlocks it and calls Collect, and the homing flight ends in ClearData, which
 * recycles it. canCollect lets the homing start once per flight, and mFlight tells the callbacks
 * of one flight from those of another.
 */
#include "ui/FxCoinProxy.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "refdata/Util.h"
#include "ui/ObjectPool.h"

namespace pinloop {

void FxCoinProxy::SetData(const std::string& sprite) {
  if (imgCoin == nullptr) {
    if (engine::Transform* icon = transform().FindDeep(kIconName)) imgCoin = icon->gameObject()->GetComponent<engine::ui::Image>();
  }
  if (imgCoin != nullptr) imgCoin->sprite = sprite;
  canCollect = false;
  gameObject()->SetActive(true);
}

engine::Tween FxCoinProxy::Move(engine::Vector3 to, double duration, void (FxCoinProxy::*onArrive)()) {
  const engine::Handle<FxCoinProxy> self(this);
  // Spawn and ClearData both raise the number. A move started in flight 3 finds 4 after the coin
  // was cleared, and its late arrival is ignored.
  const std::uint64_t flight = mFlight;
  return engine::TweenMove(transform(), to, duration).OnComplete([self, flight, onArrive] {
    FxCoinProxy* coin = self.Get();
    if (coin == nullptr || coin->mFlight != flight) return;
    (coin->*onArrive)();
  });
}

void FxCoinProxy::Spawn(engine::Vector3 spawn, engine::Vector3 target, float radius, float size) {
  tweener.Kill();
  ++mFlight;
  transform().SetPosition(spawn);
  spawnPos = spawn;
  targetPos = target;
  transform().SetLocalScale({size, size, size});
  const float angle = static_cast<float>(engine::Random::Range(0, 361));
  // The burst point starts straight above the spawn point and is turned around it by the random
  // angle, so it lies radius units away.
  const engine::Vector3 above = spawn + engine::Vector3{0, radius * kUnitLength, 0};
  flyPos = Util::GetRotPos(above, spawn, angle, false);
  // Half a second per unit: a radius of 2 gives a burst of 1 s.
  const double burst = engine::Distance(spawnPos, flyPos) / kUnitLength * 0.5;
  tweener = Move(flyPos, burst, &FxCoinProxy::OnBurstEnd);
}

void FxCoinProxy::OnBurstEnd() {
  canCollect = true;
  Collect();
}

void FxCoinProxy::Collect() {
  if (!canCollect) return;
  // Locked again at once, so a touch during the homing flight can't restart it.
  canCollect = false;
  tweener.Kill();
  const engine::Vector3 from = transform().position();
  // Measured from where the coin is now. At speed 5 a distance of 667 takes 667 / 133.4 / 5 = 1 s.
  const double flight = engine::Distance(from, targetPos) / kUnitLength / speed;
  tweener = Move(targetPos, flight, &FxCoinProxy::ClearData);
}

void FxCoinProxy::ClearData() {
  tweener.Kill();
  tweener = {};
  // Raised before recycling, so no callback of this flight can act on the coin's next use.
  ++mFlight;
  canCollect = false;
  ObjectPool::Instance().Recycle(gameObject(), true);
}

void FxCoinProxy::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) { Collect(); }

}  // namespace pinloop
