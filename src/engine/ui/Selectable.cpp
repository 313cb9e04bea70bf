/*
 * Turns pointer, selection and interactable changes into one visual state and fades a graphic's
 * tint to match. The event handlers set flags, and the state is then worked out afresh from those
 * flags. Changes that come without an event, such as a CanvasGroup above being switched, are
 * caught by RefreshAll, which compares the state shown with the current one. It covers the
 * selectables in a shared registry, which OnEnable joins and OnDisable leaves.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/StaticReset.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {

// Holds raw pointers, so an entry must be gone before its object is freed; OnDisable and the
// destructor both remove it.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> registry;
  static const bool registered = RegisterReset(ResetPhase::Statics, [] { Registry().clear(); });
  (void)registered;
  return registry;
}

}  // namespace

std::string_view EnumName(SelectionState state) {
  switch (state) {
    case SelectionState::Normal: return "Normal";
    case SelectionState::Highlighted: return "Highlighted";
    case SelectionState::Pressed: return "Pressed";
    case SelectionState::Selected: return "Selected";
    case SelectionState::Disabled: return "Disabled";
  }
  return {};
}

Color ColorBlock::For(SelectionState state) const {
  switch (state) {
    case SelectionState::Normal: return normalColor;
    case SelectionState::Highlighted: return highlightedColor;
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Selected: return selectedColor;
    case SelectionState::Disabled: return disabledColor;
  }
  return normalColor;
}

Selectable::Selectable() { EventSystem::Get(); }

// Members not listed here, such as the pointer flags, the shown state and the hold, start at their
// defaults. A new setting must be added to the list or copies lose it.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      mInteractable(other.mInteractable) {
  EventSystem::Get();
}

Selectable::~Selectable() { std::erase(Registry(), this); }

void Selectable::SetInteractable(bool interactable) {
  if (mInteractable == interactable) return;
  mInteractable = interactable;
  // The flag is already false here, so an evaluation set off by the deselection gives Disabled.
  if (!interactable && engine::IsAlive(gameObject()) && EventSystem::Get().currentSelectedGameObject() == gameObject()) {
    EventSystem::Get().SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  return mInteractable && gameObject() != nullptr && mGroupChain.AllowsInteraction(*gameObject());
}

// The order of the tests is the priority. After a press selects the widget and the pointer is
// dragged off, down is true and inside is false, so it shows Selected; dragging back gives Pressed
// again.
[[gnu::always_inline]] inline SelectionState Selectable::StateNow() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (mPointerDown && mPointerInside) return SelectionState::Pressed;
  if (mHasSelection) return SelectionState::Selected;
  if (mPointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

SelectionState Selectable::currentSelectionState() const { return StateNow(); }

void Selectable::Select() {
  if (engine::IsAlive(gameObject())) EventSystem::Get().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when not interactable, so a widget that becomes interactable while held under the
  // pointer shows Pressed.
  mPointerDown = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  mPointerDown = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  mPointerInside = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  mPointerInside = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
  mHasSelection = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
  mHasSelection = false;
  EvaluateAndTransitionToSelectionState();
}

[[gnu::always_inline]] inline void Selectable::Refresh() {
  // No hold is 0, and the clock never runs below it.
  // isActiveAndEnabled read in place: this runs for every selectable every frame.
  if (!enabled() || !gameObject()->activeInHierarchy() || (mHoldUntil > 0 && Time::unscaledTime() < mHoldUntil))
    return;
  // Transitions only on a difference; otherwise the fade would be started again every frame.
  if (StateNow() != mShownState) EvaluateAndTransitionToSelectionState();
}

void Selectable::RefreshState() { Refresh(); }

void Selectable::RefreshAll(std::vector<Selectable*>& scratch) {
  const std::vector<Selectable*>& registry = Registry();
  // Walks a copy because a refresh that changes the registry would invalidate its iterators. One
  // disabled during the pass is turned away by Refresh, and one enabled during it waits for the
  // next call.
  scratch.assign(registry.begin(), registry.end());
  // Listed ones are not freed before the end of the frame, so their own alive flag can be read.
  for (Selectable* selectable : scratch) {
    if (selectable->IsAlive()) selectable->Refresh();
  }
}

std::vector<Selectable*> Selectable::AllSelectables() { return Registry(); }

void Selectable::CopyAllSelectables(std::vector<Selectable*>& into) { into.assign(Registry().begin(), Registry().end()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  auto& registry = Registry();
  if (std::ranges::find(registry, this) == registry.end()) registry.push_back(this);
  // The object may already be the selected one, with no OnSelect still to come.
  if (EventSystem::Get().currentSelectedGameObject() == gameObject()) mHasSelection = true;
  mShownState = currentSelectionState();
  DoStateTransition(mShownState, true);
}

void Selectable::OnDisable() {
  std::erase(Registry(), this);
  mPointerInside = false;
  mPointerDown = false;
  if (mHasSelection && EventSystem::Get().currentSelectedGameObject() == gameObject()) {
    EventSystem::Get().SetSelectedGameObject(nullptr);
  }
  mHasSelection = false;
  // Set directly, since EvaluateAndTransitionToSelectionState returns early on a disabled
  // component.
  mShownState = SelectionState::Normal;
  DoStateTransition(SelectionState::Normal, true);
}

// The copied handle still refers to the original's graphic until it is mapped to the clone's.
void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Map(targetGraphic); }

// Callers set mShownState themselves, so it stays correct even when nothing is tinted here.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* target = Target();
  if (target == nullptr) return;
  target->CrossFadeColor(colors.For(state) * colors.colorMultiplier, instant ? 0.0F : colors.fadeDuration);
}

// With 0.1 seconds at clock 5.0 the hold ends at 5.1; until then Refresh leaves the state alone.
void Selectable::ShowStateFor(SelectionState state, double seconds) {
  if (!isActiveAndEnabled()) return;
  mShownState = state;
  mHoldUntil = Time::unscaledTime() + seconds;
  DoStateTransition(state, false);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  if (!isActiveAndEnabled()) return;
  // Dropping the hold is what lets a pointer event cut a flash short.
  mHoldUntil = 0;
  mShownState = currentSelectionState();
  DoStateTransition(mShownState, false);
}

// Looks again whenever the handle is empty, so a graphic added after Awake is still found.
Graphic* Selectable::Target() {
  if (!targetGraphic && gameObject() != nullptr) targetGraphic = gameObject()->GetComponent<Graphic>();
  return targetGraphic.Get();
}

}  // namespace engine::ui
