#pragma once
// A screen twice the reference size with one scaled root canvas, and
// helpers to put rectangles on it.

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/PinloopTest.h"

namespace engine::ui::test {

class UiTest : public pinloop::test::PinloopTest {
 protected:
  void SetUp() override {
    PinloopTest::SetUp();
    Input::SetScreenSize(1500, 2668);
    canvasObject = MakeCanvas("Canvas", 0);
  }

  static GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* object = CreateUIObject(name);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    object->AddComponent<CanvasScaler>();
    return object;
  }

  // A centred element of the given size at an offset from the parent's centre (reference units).
  static GameObject* MakeRect(const char* name, GameObject* parent, Vector2 offset, Vector2 size) {
    GameObject* object = CreateUIObject(name, parent);
    RectTransform& rt = RectOf(*object);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return object;
  }

  static Image* MakeImage(const char* name, GameObject* parent, Vector2 offset, Vector2 size) {
    return MakeRect(name, parent, offset, size)->AddComponent<Image>();
  }

  // The screen point of a point given in reference units from the screen centre.
  static Vector2 Screen(Vector2 reference) { return {750 + reference.x * 2, 1334 + reference.y * 2}; }

  GameObject* canvasObject = nullptr;
};

}  // namespace engine::ui::test
