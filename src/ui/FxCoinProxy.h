#pragma once
// One flying coin: it bursts from where it appears to a random point of a
// circle around it, then homes in on its counter and goes back to the pool.
// A touch collects it only while it may be collected: the burst's end
// already starts the homing flight, so a touch during the burst is ignored.
//
// Distances are in interface world units: kUnitLength canvas units each, as
// the interface camera frames ten of them over the reference height.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Image;
}

namespace pinloop {

class FxCoinProxy : public engine::Component, public engine::ui::IPointerEnterHandler {
 public:
  static constexpr float kUnitLength = 1334.0F / 10.0F;
  static constexpr const char* kIconName = "imgIcon";

  engine::ui::Image* imgCoin = nullptr;
  engine::Vector3 spawnPos;
  engine::Vector3 flyPos;
  engine::Vector3 targetPos;
  engine::Tween tweener;
  bool canCollect = false;
  // Interface world units per second of the homing flight.
  float speed = 5;

  void SetData(const std::string& sprite);
  // radius in interface world units; size is the uniform scale.
  void Spawn(engine::Vector3 spawnPos, engine::Vector3 targetPos, float radius, float size);
  void Collect();
  void ClearData();
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;

 private:
  // Moves finishing after the coin was cleared (and maybe given out again) do nothing.
  engine::Tween Move(engine::Vector3 to, double duration, void (FxCoinProxy::*onArrive)());
  void OnBurstEnd();
  std::uint64_t mFlight = 0;
};

}  // namespace pinloop
