#include "app/Boot.h"

#include "app/GameLaunch.h"
#include "debug/DebugPanel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "framework/Init.h"
#include "game/scene/SceneModels.h"
#include "services/ads/PelSDKBundle.h"
#include "ui/CameraRig.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowTemplates.h"

namespace pinloop {

GameLaunch* BootGame() {
  Init::OnBeforeSceneLoadRuntimeMethod();
  // The scene the launcher starts in: the window templates, the interface
  // root and the world camera.
  RegisterWindowTemplates();
  RegisterSceneModels();
  CreateUIRoot();
  CreateCameraRig();
  CreateDebugPanel();  // debug builds only
  // The publisher bundle starts the adverts through the consent flow, beside the launcher.
  engine::CreateGameObject("PelSDKBundle")->AddComponent<PelSDKBundle>();
  engine::GameObject* object = engine::CreateGameObject("GameLaunch");
  return object->AddComponent<GameLaunch>();
}

GameLaunch* BootGameUntilReady(int maxFrames, double dt) {
  GameLaunch* launch = BootGame();
  for (int i = 0; i < maxFrames && !launch->inited; ++i) engine::Engine::Get().Tick(dt);
  return launch->inited ? launch : nullptr;
}

void QuitGame() {
  engine::Engine::Get().SendApplicationQuit();
  engine::Prefs::Current().Flush();
}

void SetGameFocus(bool focus) { engine::Engine::Get().SendApplicationFocus(focus); }

}  // namespace pinloop
