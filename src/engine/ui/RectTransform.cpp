/*
 * Works out where an interface object lies by laying out its parent chain anew on each request.
 * RectLayout::Place starts at the topmost canvas and applies Child down to the target, combining
 * the parent's rectangle with anchors, pivot and size delta. On the way Sync reconciles the
 * anchored position with the Transform, so even const queries may move a Transform. Setters
 * therefore refresh both before and after a change.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

struct Placement {
  Rect rect;         // in the object's own units
  Affine2 toScreen;  // own units -> screen pixels
};

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The object's rotation and scale as seen on the screen plane, moved to `position`.
Affine2 LocalAffine(const Transform& transform, Vector2 position) {
  // The turned and scaled x and y axes become the columns of the map, with z dropped. A half turn
  // about z at scale 2 gives (-2, 0) and (0, -2), so the point (1, 0) lands at (-2, 0) before the
  // move.
  const Quaternion q = transform.localRotation();
  const Vector3 s = transform.localScale();
  const Vector3 ex = q * Vector3{s.x, 0, 0};
  const Vector3 ey = q * Vector3{0, s.y, 0};
  return {ex.x, ey.x, ex.y, ey.y, position.x, position.y};
}

RectTransform* LiveRect(const GameObject& object) { return object.GetComponent<RectTransform>(); }

Canvas* LiveCanvas(const GameObject& object) { return object.GetComponent<Canvas>(); }

}  // namespace

// Lays out an object's chain from its root canvas (or topmost ancestor) down.
struct RectLayout {
  static Placement Place(const GameObject& target) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &target; o != nullptr; o = o->parent()) chain.push_back(o);
    // Start at the topmost canvas; everything above it does not move the interface.
    auto start = chain.end();
    for (auto it = chain.begin(); it != chain.end(); ++it) {
      // No early exit: later matches are higher up, so the last one kept is the topmost canvas.
      if (LiveCanvas(**it) != nullptr) start = it;
    }
    Placement placement;
    if (start != chain.end()) {
      const Canvas& canvas = *LiveCanvas(**start);
      const Vector2 size = canvas.size();
      const float scale = canvas.scaleFactor();
      // The canvas is centred on its origin. At size 750 by 1334 and scale 2 on a 1500 by 2668
      // screen, its corner (-375, -667) maps to pixel (0, 0).
      placement.rect = {-size.x * 0.5F, -size.y * 0.5F, size.x, size.y};
      placement.toScreen = {scale, 0, 0, scale, static_cast<float>(Input::screenWidth()) * 0.5F,
                            static_cast<float>(Input::screenHeight()) * 0.5F};
    } else {
      // The chain holds at least the target, so this is valid; the topmost ancestor is laid out
      // against an empty parent.
      start = chain.end() - 1;
      placement = Child(Placement{}, **start);
    }
    // The reverse iterator made from start points at the element before it, one level down, so the
    // start object is not applied twice.
    for (auto it = std::make_reverse_iterator(start); it != chain.rend(); ++it) placement = Child(placement, **it);
    return placement;
  }

  static Placement Child(const Placement& parent, const GameObject& object) {
    const Transform& transform = object.transform();
    Placement placement;
    Vector2 position;
    if (const RectTransform* rt = LiveRect(object)) {
      const Vector2 parentSize = parent.rect.size();
      const Vector2 span = rt->mAnchorMax - rt->mAnchorMin;
      // With a parent 100 wide starting at -50, anchors 0 to 1, pivot 0.5 and size delta -20, the
      // width is 80, the anchor point 0 and the rectangle runs from -40 to 40.
      const Vector2 size = Mul(parentSize, span) + rt->mSizeDelta;
      const Vector2 anchorPoint = parent.rect.min() + Mul(parentSize, rt->mAnchorMin + Mul(span, rt->mPivot));
      position = anchorPoint + rt->Sync(anchorPoint);
      placement.rect = {-rt->mPivot.x * size.x, -rt->mPivot.y * size.y, size.x, size.y};
    } else {
      // A plain object passes its parent's rectangle on, seen from its own place.
      const Vector3 local = transform.localPosition();
      position = {local.x, local.y};
      placement.rect = parent.rect;
      placement.rect.x -= position.x;
      placement.rect.y -= position.y;
    }
    // Parent on the left: a point goes through the object's own map first, then the parent's.
    placement.toScreen = parent.toScreen * LocalAffine(transform, position);
    return placement;
  }
};

// Decides which side moved by comparing the Transform with the position last written. If they
// differ, the Transform was moved and the anchored position follows it; otherwise the anchored
// position stands. With anchor 100 and offset 20 it writes 120; if the anchor shifts to 150 it
// writes 170; if the Transform is then set to 200, the offset becomes 50.
Vector2 RectTransform::Sync(Vector2 anchorPoint) const {
  Transform& t = transform();
  const Vector3 current = t.localPosition();
  if (!mWrittenLocal || !(current == *mWrittenLocal)) {
    mAnchoredPosition = {current.x - anchorPoint.x, current.y - anchorPoint.y};
  }
  // The z of the Transform is kept, as layout works in x and y only.
  const Vector3 wanted{anchorPoint.x + mAnchoredPosition.x, anchorPoint.y + mAnchoredPosition.y, current.z};
  if (!(wanted == current)) t.SetLocalPosition(wanted);
  mWrittenLocal = wanted;
  return mAnchoredPosition;
}

void RectTransform::Refresh() const {
  // The placement is dropped; the call is made for what Sync does along the chain.
  if (gameObject() != nullptr) RectLayout::Place(*gameObject());
}

Vector2 RectTransform::anchoredPosition() const {
  Refresh();
  return mAnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, mAnchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(mAnchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Takes in a pending Transform move under the old anchors; the second Refresh then writes the
  // position the new ones give.
  Refresh();
  mAnchorMin = min;
  mAnchorMax = max;
  Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
  Refresh();
  mPivot = pivot;
  Refresh();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  Refresh();
  mSizeDelta = sizeDelta;
  Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Without this, a pending Transform move would be picked up by the later Refresh and replace the
  // new position.
  Refresh();
  mAnchoredPosition = position;
  Refresh();
}

void RectTransform::SetSize(Vector2 size) {
  const Vector2 current = rect().size();
  // Changes the delta by the difference, since anchors may add to the size. At width 80 with delta
  // -20, asking for 60 gives delta -40.
  SetSizeDelta(mSizeDelta + (size - current));
}

void RectTransform::FillParent() {
  Refresh();
  mAnchorMin = {0, 0};
  mAnchorMax = {1, 1};
  mSizeDelta = {0, 0};
  mAnchoredPosition = {0, 0};
  Refresh();
}

Rect RectTransform::rect() const {
  if (gameObject() == nullptr) {
    // Without an object there is no parent size, so the size delta alone is the size.
    return {-mPivot.x * mSizeDelta.x, -mPivot.y * mSizeDelta.y, mSizeDelta.x, mSizeDelta.y};
  }
  return RectLayout::Place(*gameObject()).rect;
}

Canvas* RectTransform::canvas() const { return gameObject() ? Canvas::RootOf(*gameObject()) : nullptr; }

Affine2 RectTransform::LocalToScreen() const {
  return gameObject() ? RectLayout::Place(*gameObject()).toScreen : Affine2{};
}

Corners RectTransform::GetScreenCorners() const {
  if (gameObject() == nullptr) return {};
  const Placement p = RectLayout::Place(*gameObject());
  const Vector2 lo = p.rect.min();
  const Vector2 hi = p.rect.max();
  return {p.toScreen.Apply(lo), p.toScreen.Apply({lo.x, hi.y}), p.toScreen.Apply(hi), p.toScreen.Apply({hi.x, lo.y})};
}

Rect RectTransform::GetScreenRect() const {
  const Corners c = GetScreenCorners();
  float minX = c[0].x;
  float maxX = c[0].x;
  float minY = c[0].y;
  float maxY = c[0].y;
  // Rotation or negative scale can put any corner at an extreme, so the four are compared.
  for (const Vector2 v : c) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenCenter() const {
  if (gameObject() == nullptr) return {};
  const Placement p = RectLayout::Place(*gameObject());
  return p.toScreen.Apply(p.rect.center());
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  if (gameObject() == nullptr) return false;
  const Placement p = RectLayout::Place(*gameObject());
  Vector2 local = screenPoint;
  // Tested in the object's own units, so a turned rectangle is hit by its true shape, not its
  // bounds. A scale of zero cannot be inverted and is never hit.
  return p.toScreen.Invert(local) && p.rect.Contains(local);
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
  if (gameObject() == nullptr) return false;
  // Works on a copy, so the caller's local is left alone on failure.
  Vector2 point = screenPoint;
  if (!RectLayout::Place(*gameObject()).toScreen.Invert(point)) return false;
  local = point;
  return true;
}

GameObject* CreateUIObject(std::string name, GameObject* parent) {
  GameObject* object = CreateGameObject(std::move(name), parent);
  object->SetLayer(kUILayer);
  object->AddComponent<RectTransform>();
  return object;
}

// Asking for the rectangle may add a component to the object.
RectTransform& RectOf(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
