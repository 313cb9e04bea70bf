#pragma once
// The state machine of QvPureStateMachine as a component, for scene objects
// with states; the owner calls StateUpdate from its Update.

#include "engine/Component.h"
#include "framework/QvPureStateMachine.h"

namespace pinloop {

template <typename E>
class QvStateMachine : public QvPureStateMachine<E, engine::Component> {};

}  // namespace pinloop
