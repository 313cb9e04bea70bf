/*
 * Declares one pure virtual interface per event through a single macro, so a component takes part
 * in an event by inheriting the class and overriding its one method. ExecuteEvents finds
 * implementers by dynamic_cast from Component and runs the sender's call on each, which passes a
 * mutable reference, so several handlers of one event share the same data.
 */
#pragma once
// Interfaces a component implements to receive interface events. The event
// system calls every active, enabled component of the target object that
// implements the interface.

namespace engine::ui {

class BaseEventData;
class PointerEventData;

// The protected, non-virtual destructor keeps code from deleting a component through a handler
// pointer.
#define PINLOOP_UI_HANDLER(Name, Method, Data) \
  class Name {                                 \
   public:                                     \
    virtual void Method(Data& eventData) = 0;  \
                                               \
   protected:                                  \
    ~Name() = default;                         \
  }

PINLOOP_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData);
PINLOOP_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData);
PINLOOP_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData);
PINLOOP_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData);
PINLOOP_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData);
PINLOOP_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData);
PINLOOP_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData);
PINLOOP_UI_HANDLER(IDragHandler, OnDrag, PointerEventData);
PINLOOP_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData);
PINLOOP_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData);
PINLOOP_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData);
PINLOOP_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData);

#undef PINLOOP_UI_HANDLER

}  // namespace engine::ui
