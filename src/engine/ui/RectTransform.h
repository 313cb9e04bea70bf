#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle:
// anchors (fractions of the parent rectangle the element's corners follow),
// a pivot (the point of the element that sits at its position, as a fraction
// of its own size), sizeDelta (size beyond what the anchors span) and
// anchoredPosition (offset of the pivot from the anchor point).
//
// The object's Transform carries the rest: its local rotation and scale turn
// and scale the rectangle (window animations scale windows), and its local
// position follows anchoredPosition. Setting the local position directly
// moves the anchored position by the same amount, so code that animates a
// transform works on interface objects too.
//
// Units are those of the canvas (reference pixels); screen rectangles are in
// screen pixels, origin bottom-left. An element outside any canvas is laid
// out as if its topmost ancestor sat at the origin of an empty parent.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  RectTransform() = default;

  Vector2 anchorMin() const { return mAnchorMin; }
  Vector2 anchorMax() const { return mAnchorMax; }
  Vector2 pivot() const { return mPivot; }
  Vector2 sizeDelta() const { return mSizeDelta; }
  Vector2 anchoredPosition() const;

  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetSizeDelta(Vector2 sizeDelta);
  void SetAnchoredPosition(Vector2 position);
  // sizeDelta such that the rectangle gets this size under the current anchors.
  void SetSize(Vector2 size);
  // Anchors over the whole parent, no size delta, no offset.
  void FillParent();

  // The rectangle in the element's own units, relative to its pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }

  // The root canvas the element is drawn on (null outside any canvas).
  Canvas* canvas() const;
  // From the element's own units (as in rect()) to screen pixels, through
  // every ancestor up to its root canvas.
  Affine2 LocalToScreen() const;
  Corners GetScreenCorners() const;
  // The screen-aligned box around the corners.
  Rect GetScreenRect() const;
  // The screen point of the rectangle's centre.
  Vector2 ScreenCenter() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The point in the element's own units under a screen point; false when
  // the element is flattened (a zero scale) and has no such point.
  bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;

 private:
  friend struct RectLayout;
  // Reconciles anchoredPosition with the transform's local position, given
  // the anchor point in the parent; writes the local position.
  Vector2 Sync(Vector2 anchorPoint) const;
  // Lays out the whole chain, so a pending change of the local position is
  // taken in before a setting changes.
  void Refresh() const;

  Vector2 mAnchorMin{0.5F, 0.5F};
  Vector2 mAnchorMax{0.5F, 0.5F};
  Vector2 mPivot{0.5F, 0.5F};
  Vector2 mSizeDelta{100, 100};
  mutable Vector2 mAnchoredPosition;
  // The local position last written from the layout; a different value means
  // someone moved the transform directly. None: the local position is the truth.
  mutable std::optional<Vector3> mWrittenLocal;
};

// The layer interface objects are put on.
inline constexpr int kUILayer = 5;

// A new object with a RectTransform on the interface layer.
GameObject* CreateUIObject(std::string name, GameObject* parent = nullptr);
// The object's RectTransform, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace engine::ui
