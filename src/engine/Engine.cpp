#include "engine/Engine.h"

#include <algorithm>

#include "engine/StaticReset.h"

namespace engine {

Engine::Engine() : mScene(std::make_unique<Scene>()), mRoutines(std::make_unique<RoutineHost>()) {
  mScene->SetBeforeFree([this] { mRoutines->StopOrphaned(); });
}

void Engine::SetTimeScale(double scale) { mTimeScale = scale > 0 ? scale : 0; }

Engine& Engine::Create() {
  sEngine = new Engine();
  Engine* e = sEngine;
  RegisterReset(ResetPhase::Scene, [e] { e->Reset(); });
  return *e;
}

void Engine::Tick(double dt) {
  // A negative or NaN step (a clock gone backwards, a bad host value) is no time at all.
  dt = dt > 0 ? std::min(dt, kMaxDeltaTime) : 0.0;
  ++mFrameCount;
  mUnscaledDeltaTime = dt;
  mUnscaledTime += dt;
  mDeltaTime = dt * mTimeScale;
  mTime += mDeltaTime;

  RunStage(FrameStage::Input);
  RunStage(FrameStage::Physics);
  mScene->RunUpdate();
  mRoutines->ResumeFrame();
  RunStage(FrameStage::Tweens);
  mScene->RunLateUpdate();
  if (mRenderHook) mRenderHook();
  mRoutines->ResumeEndOfFrame();
  // Calls made by these calls run at the end of the next frame.
  std::vector<std::function<void()>> calls = std::move(mEndOfFrameCalls);
  mEndOfFrameCalls.clear();
  for (auto& call : calls) call();
  mScene->FlushDestroyed();
}

void Engine::AddStage(FrameStage stage, std::function<void()> pass) {
  mStages[static_cast<std::size_t>(stage)].push_back(std::move(pass));
}

void Engine::RunStage(FrameStage stage) {
  // Index loop: a pass may add another system (one at this stage runs in this call).
  std::vector<std::function<void()>>& passes = mStages[static_cast<std::size_t>(stage)];
  for (std::size_t i = 0; i < passes.size(); ++i) passes[i]();
}

void Engine::SendApplicationFocus(bool focus) { mScene->SendFocus(focus); }
void Engine::SendApplicationPause(bool pause) { mScene->SendPause(pause); }
void Engine::SendApplicationQuit() { mScene->SendQuit(); }

void Engine::Reset() {
  mRoutines->StopAll();
  mScene->Clear();
  mRoutines->StopAll();
  mEndOfFrameCalls.clear();
  mRenderHook = nullptr;
  mTime = mDeltaTime = mUnscaledTime = mUnscaledDeltaTime = 0;
  mTimeScale = 1;
  mFrameCount = 0;
}

Scene& CurrentScene() { return Engine::Get().scene(); }

GameObject* CreateGameObject(std::string name, GameObject* parent) {
  return CurrentScene().CreateGameObject(std::move(name), parent);
}
void Destroy(GameObject* object) { CurrentScene().Destroy(object); }
void Destroy(Component* component) { CurrentScene().Destroy(component); }

}  // namespace engine
