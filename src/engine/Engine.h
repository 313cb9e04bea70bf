#pragma once
// The frame loop. A host calls Tick(dt) once per frame; one Tick runs, in
// order: input snapshot, trigger physics, component updates, routines,
// tweens, late updates, the host's render hook, end-of-frame calls, and the
// destruction of objects destroyed during the frame.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/RoutineHost.h"
#include "engine/Scene.h"

namespace engine {

// Frame passes that engine systems (input, physics, tweens) hook into.
enum class FrameStage { Input, Physics, Tweens };

class Engine {
 public:
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  // Inline: the frame's code asks for it hundreds of times a frame.
  static Engine& Get() {
    if (sEngine == nullptr) [[unlikely]]
      return Create();
    return *sEngine;
  }

  void Tick(double dt);

  Scene& scene() { return *mScene; }
  RoutineHost& routines() { return *mRoutines; }

  // Time of the current frame.
  double time() const { return mTime; }
  double deltaTime() const { return mDeltaTime; }
  double unscaledTime() const { return mUnscaledTime; }
  double unscaledDeltaTime() const { return mUnscaledDeltaTime; }
  double timeScale() const { return mTimeScale; }
  // Negative or NaN scales are taken as 0.
  void SetTimeScale(double scale);
  std::uint64_t frameCount() const { return mFrameCount; }

  // A system's pass at its stage of every frame, in the order added. Systems
  // are not scene state: their passes stay across Reset (each system resets
  // its own state with the other statics).
  void AddStage(FrameStage stage, std::function<void()> pass);

  // Called once per frame after late updates; the desktop host draws here.
  void SetRenderHook(std::function<void()> hook) { mRenderHook = std::move(hook); }
  // Runs once, at the end of the current frame (or of the next, when called after it ended).
  void CallAtEndOfFrame(std::function<void()> call) { mEndOfFrameCalls.push_back(std::move(call)); }

  // Application events from the host, delivered to every active component.
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool pause);
  void SendApplicationQuit();

  // Back to the state of a new process: no objects, no routines, time zero.
  void Reset();

 private:
  Engine();
  static Engine& Create();
  static inline Engine* sEngine = nullptr;  // lives for the process; reset, never torn down
  void RunStage(FrameStage stage);
  std::unique_ptr<Scene> mScene;
  std::unique_ptr<RoutineHost> mRoutines;
  std::function<void()> mRenderHook;
  // One list per stage, so a stage walks only its own passes.
  std::array<std::vector<std::function<void()>>, static_cast<std::size_t>(FrameStage::Tweens) + 1> mStages;
  std::vector<std::function<void()>> mEndOfFrameCalls;
  double mTime = 0;
  double mDeltaTime = 0;
  double mUnscaledTime = 0;
  double mUnscaledDeltaTime = 0;
  double mTimeScale = 1;
  std::uint64_t mFrameCount = 0;
};

Scene& CurrentScene();

// Shorthands for the current scene.
GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
template <typename T>
T* FindObjectOfType() {
  return CurrentScene().FindObjectOfType<T>();
}

namespace Time {
inline double time() { return Engine::Get().time(); }
inline double deltaTime() { return Engine::Get().deltaTime(); }
inline double unscaledTime() { return Engine::Get().unscaledTime(); }
inline double unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
inline double timeScale() { return Engine::Get().timeScale(); }
inline std::uint64_t frameCount() { return Engine::Get().frameCount(); }
}  // namespace Time

}  // namespace engine
