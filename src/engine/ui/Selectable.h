#pragma once
// Base of the widgets the player works: an interactable flag, a visual state
// (Normal / Highlighted / Pressed / Selected / Disabled) shown as a colour
// tint on a target graphic with a fade, and the pointer handling that moves
// between the states. Subclasses (Button, the game's own buttons) override
// the handlers and call the base handling first.
//
// The state follows the pointer: Pressed while pressed and over the widget,
// Selected once selected (a press selects it; Enter then submits it),
// Highlighted while the pointer is over it, Disabled whenever it is not
// interactable, itself or through a CanvasGroup above.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
std::string_view EnumName(SelectionState state);

enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Bytes(245, 245, 245);
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color selectedColor = Color::Bytes(245, 245, 245);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);
  float colorMultiplier = 1;
  // Seconds of unscaled time.
  float fadeDuration = 0.1F;

  Color For(SelectionState state) const;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Selectable();
  ~Selectable() override;

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic the tint goes on; the object's own graphic when left empty.
  Handle<Graphic> targetGraphic;

  bool interactable() const { return mInteractable; }
  void SetInteractable(bool interactable);
  // The own flag, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  SelectionState currentSelectionState() const;
  // The state the tint last moved to.
  SelectionState shownState() const { return mShownState; }
  bool isPointerInside() const { return mPointerInside; }
  bool isPointerDown() const { return mPointerDown; }
  bool hasSelection() const { return mHasSelection; }

  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // Moves the shown state to the current one when they differ (the event
  // system calls this every frame, so CanvasGroup changes show).
  void RefreshState();

  // Every enabled selectable, in the order they were enabled.
  static std::vector<Selectable*> AllSelectables();
  // The same into a list the caller keeps, so a frame pass allocates nothing.
  static void CopyAllSelectables(std::vector<Selectable*>& into);
  // RefreshState of every enabled selectable, listed first into `scratch`
  // (the caller's, as above): a refresh may enable or disable others.
  static void RefreshAll(std::vector<Selectable*>& scratch);

 protected:
  // A copy takes the settings, not the pointer state.
  Selectable(const Selectable& other);

  void Awake() override;
  void OnEnable() override;
  // Clears the pointer and selection state and shows Normal at once.
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

  // Shows a state: with ColorTint, fades the target graphic's tint.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  // Shows a state that is not the current one (a flash of Pressed on submit)
  // for `seconds` of unscaled time; then the per-frame refresh shows the
  // current state again. A pointer event ends it early.
  void ShowStateFor(SelectionState state, double seconds);

 private:
  Graphic* Target();
  // The work of currentSelectionState and RefreshState, inline in the frame's refresh of all.
  SelectionState StateNow() const;
  void Refresh();

  bool mInteractable = true;
  bool mPointerInside = false;
  bool mPointerDown = false;
  bool mHasSelection = false;
  SelectionState mShownState = SelectionState::Normal;
  double mHoldUntil = 0;
  // Asked every frame by the refresh; a copy starts empty.
  mutable CanvasGroupChain mGroupChain;
};

}  // namespace engine::ui
