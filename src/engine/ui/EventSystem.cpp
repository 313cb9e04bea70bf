/*
 * Replays the frame's pointer events against the interface and sends the resulting handler calls.
 * Process runs moves, presses and releases through HandleMove first, which casts the ray and
 * updates hover and drag, so the press or release acts on a fresh hit. RayWalk gathers candidates
 * in draw order and RaycastAll sorts them topmost first. Each pointer keeps its own record in
 * mPointers between frames, while the selection is shared by the pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// canvasIndex and drawIndex settle ties in sortingOrder. Both grow in walk order, so the larger
// one lies on top.
struct Hit {
  RaycastResult result;
  int canvasIndex;
  int drawIndex;
};

// Sorting values handed down a subtree; a nested canvas without overrideSorting keeps those of the
// canvas above it.
struct SortContext {
  int order = 0;
  int canvasIndex = 0;
};

// A depth-first walk over one tree after another. The two counters run on across the whole walk,
// while context, blocks and clipped are passed by value, so one branch cannot affect its siblings.
struct RayWalk {
  Vector2 point;
  std::vector<Hit> hits;
  int canvases = 0;
  int draws = 0;

  // `clipped`: a RectMask above leaves the point outside what shows of this
  // subtree, so nothing in it can be hit there.
  void Visit(GameObject* object, std::optional<SortContext> context, bool blocks, bool clipped) {
    if (!IsAlive(object) || !object->activeSelf()) return;
    if (Canvas* canvas = object->GetComponent<Canvas>()) {
      // A disabled canvas draws nothing, and nothing below it.
      if (!canvas->enabled()) return;
      if (!context || canvas->overrideSorting) context = SortContext{canvas->sortingOrder, ++canvases};
    }
    for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // A group that ignores its parents replaces the inherited value; otherwise one group that
      // blocks no rays switches off the whole subtree. With false inherited and true here, the
      // result is true when ignoring parents and false when not.
      blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    // Without a canvas above there is no context, so such graphics are never hit.
    if (context && blocks && !clipped) {
      for (Graphic* graphic : object->GetComponents<Graphic>()) {
        // A parent is counted before its children, so a child's graphic beats its parent's within
        // one canvas.
        ++draws;
        if (!graphic->enabled() || !graphic->raycastTarget || !graphic->Raycast(point)) continue;
        hits.push_back({{object, graphic, context->order}, context->canvasIndex, draws});
      }
    }
    // A mask clips what is below it, not its own graphic (as it is drawn).
    if (!clipped) {
      for (RectMask* mask : object->GetComponents<RectMask>()) {
        if (mask->enabled() && !mask->ScreenClip().Contains(point)) clipped = true;
      }
    }
    // By index: the list is not changed by a raycast, but stay safe against reentry.
    const std::vector<GameObject*> children = object->children();
    for (GameObject* child : children) Visit(child, context, blocks, clipped);
  }
};

bool OnInterfaceLayer(const GameObject* object) {
  return object != nullptr && (object->layer() == EventSystem::kUILayer || object->layer() == EventSystem::kUILayer2);
}

// Gives the plain distance, not its square, so callers compare it with pixel limits directly.
float Distance2(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Nearest object that is an ancestor of both, where each counts as its own ancestor: if a contains
// b, the result is a. Null when they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  std::set<GameObject*> ancestors;
  for (GameObject* o = a; o != nullptr; o = o->parent()) ancestors.insert(o);
  for (GameObject* o = b; o != nullptr; o = o->parent()) {
    if (ancestors.contains(o)) return o;
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem* system = [] {
    auto* s = new EventSystem();  // lives for the process; reset, never torn down
    RegisterReset(ResetPhase::Statics, [s] { s->Clear(); });
    // After the input snapshot: touching Input registers its pass first.
    Input::screenWidth();
    Engine::Get().AddStage(FrameStage::Input, [s] { s->Process(); });
    return s;
  }();
  return *system;
}

// Drops the pointer records and the selection silently: no exit, up or deselect is sent.
void EventSystem::Clear() {
  mSettings = {};
  mPointers.clear();
  mSelected.Reset();
  mSelecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  RayWalk walk{screenPoint, {}, 0, 0};
  const std::vector<GameObject*> roots = CurrentScene().RootObjects();
  for (GameObject* root : roots) walk.Visit(root, std::nullopt, true, false);
  // Order 5 beats order 0 whatever the walk order; at equal orders canvas 2 beats canvas 1, and
  // within one canvas draw 7 beats draw 3.
  std::ranges::stable_sort(walk.hits, [](const Hit& a, const Hit& b) {
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<RaycastResult> results;
  results.reserve(walk.hits.size());
  for (const Hit& hit : walk.hits) results.push_back(hit.result);
  return results;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
  const std::vector<RaycastResult> results = RaycastAll(screenPoint);
  return results.empty() ? nullptr : results.front().gameObject;
}

bool EventSystem::IsPointerOverUIObject() {
  const std::optional<Vector2> position = Input::PointerPosition(0);
  return position.has_value() && Get().IsPointerOverUIObject(*position);
}

// Looks at every hit, so an interface element lying beneath one on another layer still counts.
bool EventSystem::IsPointerOverUIObject(Vector2 screenPoint) const {
  return std::ranges::any_of(RaycastAll(screenPoint), [](const RaycastResult& r) { return OnInterfaceLayer(r.gameObject); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Handlers run inside this method; one that selects again is refused, which keeps deselect and
  // select calls from nesting.
  if (mSelecting) {
    Log::Warning("Attempting to select an object while already selecting an object.");
    return;
  }
  if (!IsAlive(object)) object = nullptr;
  if (mSelected.Get() == object) return;
  mSelecting = true;
  BaseEventData data;
  ExecuteEvents::Execute<IDeselectHandler>(mSelected.Get(), [&data](IDeselectHandler& h) { h.OnDeselect(data); });
  // Switched between the two calls: OnDeselect still finds the old object as the selected one,
  // OnSelect finds the new one.
  mSelected = object;
  ExecuteEvents::Execute<ISelectHandler>(object, [&data](ISelectHandler& h) { h.OnSelect(data); });
  mSelecting = false;
}

// Map nodes do not move when other pointers are added, so the result stays valid until Clear.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  const auto it = mPointers.find(pointerId);
  return it == mPointers.end() ? nullptr : &it->second;
}

// On a 1500-pixel-wide screen the default drag threshold of 10 becomes 20 pixels.
float EventSystem::ScreenPixels(float referencePixels) const {
  return referencePixels * static_cast<float>(Input::screenWidth()) / 750.0F;
}

void EventSystem::Process() {
  std::set<int> touched;
  for (const PointerEvent& e : Input::FrameEvents()) {
    touched.insert(e.pointerId);
    PointerEventData& data = mPointers[e.pointerId];
    data.pointerId = e.pointerId;
    // Must come before position is overwritten, which still holds the previous event's place.
    data.delta = e.position - data.position;
    data.position = e.position;
    data.Reset();
    switch (e.kind) {
      case PointerEventKind::Move:
        HandleMove(data);
        break;
      case PointerEventKind::Down:
        HandleMove(data);
        // A second Down without an Up between them does not restart the press.
        if (!data.pressed) HandlePress(data);
        break;
      case PointerEventKind::Up:
        HandleMove(data);
        if (data.pressed) HandleRelease(data);
        // Pointer 0 goes on hovering after its release; the others get their exits now.
        if (e.pointerId != 0) HandleLeave(data);
        break;
      case PointerEventKind::Leave:
        // Released off the screen: no element is under it, so no click.
        data.pointerCurrentRaycast.Reset();
        // Released before the exits, so a handler gets OnPointerUp ahead of OnPointerExit.
        if (data.pressed) HandleRelease(data);
        HandleLeave(data);
        break;
    }
  }
  // Elements can move under a pointer that stands still (a window opening under it).
  for (const int id : Input::ActivePointers()) {
    if (touched.contains(id)) continue;
    PointerEventData& data = mPointers[id];
    data.pointerId = id;
    // With no movement HandleMove refreshes the hover, but HandleDrag returns early and sends no
    // drag.
    data.delta = {};
    if (const std::optional<Vector2> position = Input::PointerPosition(id)) data.position = *position;
    HandleMove(data);
  }

  // Checked after the pointer events, so a selection changed by a press this frame is the one
  // submitted.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(mSelected.Get(), [&data](ISubmitHandler& h) { h.OnSubmit(data); });
  }

  Selectable::RefreshAll(mRefreshList);
}

void EventSystem::HandleMove(PointerEventData& data) {
  GameObject* hit = Raycast(data.position);
  data.pointerCurrentRaycast = hit;
  UpdateHover(data, hit);
  if (data.pressed) HandleDrag(data);
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* newEnter) {
  // Either the pointer is over nothing or the entered object is gone, so there is no chain to
  // climb and the exits follow the recorded list. The loop uses a copy because handlers receive
  // the record itself and could change the list.
  if (newEnter == nullptr || !data.pointerEnter) {
    for (const Handle<GameObject>& h : std::vector(data.hovered)) {
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&data](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    data.hovered.clear();
    if (newEnter == nullptr) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnter) return;

  GameObject* old = data.pointerEnter.Get();
  // Only the part of the chain that differs is told. Moving from C to D, both children of B, sends
  // exit to C and enter to D, and nothing to B or above.
  GameObject* common = CommonRoot(old, newEnter);
  for (GameObject* o = old; o != nullptr && o != common; o = o->parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&data](IPointerExitHandler& x) { x.OnPointerExit(data); });
    std::erase(data.hovered, Handle<GameObject>(o));
  }
  // Set before the enter calls, so their handlers already read the new object from the record.
  data.pointerEnter = newEnter;
  for (GameObject* o = newEnter; o != nullptr && o != common; o = o->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(o, [&data](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.hovered.emplace_back(o);
  }
}

void EventSystem::HandlePress(PointerEventData& data) {
  GameObject* hit = data.pointerCurrentRaycast.Get();
  data.pressed = true;
  data.eligibleForClick = true;
  data.dragging = false;
  // Set before any handler runs, so OnPointerDown or OnInitializePotentialDrag can turn the
  // threshold off for this press.
  data.useDragThreshold = true;
  data.pressPosition = data.position;

  // A press elsewhere ends the selection (the pressed widget may select itself).
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != mSelected.Get()) SetSelectedGameObject(nullptr);

  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles only clicks still becomes the pressed one, as HandleRelease needs it to
  // match the click.
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

  const double now = Time::unscaledTime();
  // Time and distance are measured from the previous press, not the first. Presses on one widget
  // at 0, 0.2 and 0.6 seconds count 1, 2 and 1, since the last gap of 0.4 exceeds the default 0.3.
  const bool again = pressed == data.lastPress.Get() && now - data.clickTime < mSettings.doubleClickTime &&
                     Distance2(data.position, data.lastPressPosition) <= ScreenPixels(mSettings.doubleClickDistance);
  data.clickCount = again ? data.clickCount + 1 : 1;
  data.clickTime = now;
  data.lastPressPosition = data.position;

  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // Looked up apart from the press, so a drag may belong to an ancestor of the pressed widget.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.Get(), [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Sends up, then click, then end of drag, and clears the press fields last so the handlers can
// still read them.
void EventSystem::HandleRelease(PointerEventData& data) {
  GameObject* pressed = data.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
  // Pressed is null once a drag has taken over, so neither an up nor a click follows then.
  if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  // After a takeover by a drag this stores null, so the next press on a widget counts from 1.
  data.lastPress = data.pointerPress;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
}

void EventSystem::HandleDrag(PointerEventData& data) {
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging &&
      (!data.useDragThreshold || Distance2(data.pressPosition, data.position) >= ScreenPixels(mSettings.dragThreshold))) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  // A drag takes the pointer over: the pressed widget is released without a click.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  // The move that crosses the threshold sends OnBeginDrag and then OnDrag as well.
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&data](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleLeave(PointerEventData& data) { UpdateHover(data, nullptr); }

}  // namespace engine::ui
