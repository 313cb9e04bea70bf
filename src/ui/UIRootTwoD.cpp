/*
 * Builds and registers the interface root, and maps window types and world points onto it.
 * CreateUIRoot assembles the canvases and the camera under one object; Awake then stores the
 * component in the shared slot that Instance reads, and OnDestroy empties it. SortWindow finds a
 * window's parent through CanvasOf, while World2UIWorld goes from the main camera's screen point
 * to the plane of normalCanvas.
 */
#include "ui/UIRootTwoD.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace pinloop {

namespace {

// The registered root, held by handle in resettable static storage. The local Tag type keeps this
// entry apart from other statics of the same handle type.
engine::Handle<UIRootTwoD>& Slot() {
  struct Tag {};
  return engine::ResettableStatic<engine::Handle<UIRootTwoD>, Tag>();
}

// canvas is a pointer to member, so the loop in CreateUIRoot can fill the matching field of the
// root from each row.
struct Layer {
  const char* name;
  engine::ui::Canvas* UIRootTwoD::*canvas;
  int sortingOrder;
};

// Each layer has room for its own overriding canvases between it and the next.
constexpr std::array<Layer, 6> kLayers{{
    {"NormalCanvas", &UIRootTwoD::normalCanvas, 0},
    {"ModalCanvas", &UIRootTwoD::modalCanvas, 100},
    {"CoinCanvas", &UIRootTwoD::coinCanvas, 200},
    {"ModalUpCoinCanvas", &UIRootTwoD::modelUpCoinCanvas, 300},
    {"TipCanvas", &UIRootTwoD::tipCanvas, 400},
    {"SystemCanvas", &UIRootTwoD::systemCanvas, 500},
}};

}  // namespace

UIRootTwoD* UIRootTwoD::Instance() { return Slot().Get(); }

void UIRootTwoD::Awake() {
  // The first root to wake keeps the slot; a later one destroys its whole object and never
  // registers.
  if (UIRootTwoD* first = Slot().Get(); first != nullptr && first != this) {
    engine::Destroy(gameObject());
    engine::Log::Info(" UIRoot2D Already Awaked !!! ");
    return;
  }
  Slot() = this;
}

void UIRootTwoD::OnDestroy() {
  // A rejected duplicate also gets here; comparing ids keeps it from clearing the first root's
  // entry.
  if (Slot().Id() == GetInstanceId()) Slot().Reset();
}

engine::ui::Canvas* UIRootTwoD::CanvasOf(WindowType winType) const {
  switch (winType) {
    case WindowType::Normal: return normalCanvas;
    case WindowType::Modal: return modalCanvas;
    case WindowType::Coins: return coinCanvas;
    case WindowType::ModalUpCoins: return modelUpCoinCanvas;
    case WindowType::Tips: return tipCanvas;
    case WindowType::System: return systemCanvas;
  }
  return nullptr;
}

void UIRootTwoD::SortWindow(engine::Transform& winTransform, WindowType winType) {
  engine::ui::Canvas* canvas = CanvasOf(winType);
  // Without a canvas for the type, the window stays under its present parent.
  if (canvas == nullptr) return;
  winTransform.SetParent(&canvas->transform(), false);
}

engine::Vector3 UIRootTwoD::World2UIWorld(engine::Vector3 pos) const {
  const engine::Camera* world = engine::Camera::main();
  const engine::GameObject* uiCamera = UICamera.Get();
  if (world == nullptr || uiCamera == nullptr || uiCamera->GetComponent<engine::Camera>() == nullptr ||
      normalCanvas == nullptr) {
    return engine::Vector3::Zero();
  }
  const engine::Vector3 screen = world->WorldToScreenPoint(pos);
  // Behind a perspective camera the projection mirrors the point: nothing to cover.
  if (!world->orthographic && screen.z <= 0) return engine::Vector3::Zero();
  // The interface camera sees the canvas face-on over the whole screen.
  const engine::Vector2 onCanvas = normalCanvas->ScreenToCanvas({screen.x, screen.y});
  // A local z of 0 keeps the result in the canvas plane, whatever the depth of pos.
  return normalCanvas->transform().TransformPoint({onCanvas.x, onCanvas.y, 0});
}

UIRootTwoD* CreateUIRoot() {
  // Comes before the early return, so the event system is requested even when a root already
  // exists.
  engine::ui::EventSystem::Get();
  if (UIRootTwoD* existing = UIRootTwoD::Instance()) return existing;
  engine::GameObject* object = engine::CreateGameObject("UIRoot");
  // Inactive while being built, so Awake does not run until the canvas fields and UICamera are
  // set. Activating it at the end is what registers the root.
  object->SetActive(false);
  auto* root = object->AddComponent<UIRootTwoD>();
  for (const Layer& layer : kLayers) {
    engine::GameObject* canvasObject = engine::ui::CreateUIObject(layer.name, object);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = layer.sortingOrder;
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    root->*layer.canvas = canvas;
  }
  engine::GameObject* camera = engine::CreateGameObject("UICamera", object);
  camera->SetLayer(engine::ui::kUILayer);
  // Over the world cameras, drawing the interface layer only.
  auto* uiCamera = camera->AddComponent<engine::Camera>();
  uiCamera->orthographic = true;
  uiCamera->clearFlags = engine::CameraClearFlags::Depth;
  uiCamera->cullingMask = 1U << static_cast<unsigned>(engine::ui::kUILayer);
  uiCamera->depth = 10;
  root->UICamera = camera;
  object->SetActive(true);
  return root;
}

}  // namespace pinloop
