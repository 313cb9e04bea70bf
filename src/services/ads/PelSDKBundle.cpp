#include "services/ads/PelSDKBundle.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "services/ads/ConsentMgr.h"
#include "services/ads/PelAnalytics.h"
#include "services/ads/PelLog.h"
#include "services/ads/PelSDKTime.h"
#include "services/ads/SDKBundle.h"

namespace pinloop {

namespace {
engine::Handle<PelSDKBundle>& Slot() {
  struct Tag {};
  return engine::ResettableStatic<engine::Handle<PelSDKBundle>, Tag>();
}
}  // namespace

PelSDKBundle* PelSDKBundle::Instance() { return Slot().Get(); }

void PelSDKBundle::Awake() {
  if (gameObject()->parent() != nullptr) {
    engine::Log::Error("PelSDKBundle prefab HAS to be at the ROOT level!");
    return;
  }
  if (!SDKBundle::Load()) {
    engine::Log::Error("Can't find PelSDKBundle Settings file.");
    return;
  }
  if (PelSDKBundle* first = Slot().Get(); first != nullptr && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  Slot() = this;
  // The load routines run on the engine's routine host, owned by their
  // components, so they end with them; the scene is never swapped, so there
  // is nothing to keep across scene loads.
  gameObject()->AddComponent<PelSDKTime>();
  PelLog::SetLevel(SDKBundle::Settings().LogLevel);

  PelLog::Info("Initializing Analytics");
  PelAnalytics::StartCustomChannel();
  PelLog::Info("Initializing GDPR");
  ConsentMgr::Instance().Init();
  PelLog::Info("Initializing Analytics platform");
  mStarted = true;
}

void PelSDKBundle::OnDestroy() {
  if (Slot().Id() == GetInstanceId()) Slot().Reset();
}

}  // namespace pinloop
