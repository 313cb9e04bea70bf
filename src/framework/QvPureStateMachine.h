#pragma once
// A state machine over an enumeration E. Each state may have three handlers,
// registered per state: SuperUpdate (run by StateUpdate while in the state),
// EnterState and ExitState. A change of state exits the old one, takes the
// new one's handlers (a missing one does nothing) and enters it. Handlers are
// taken when a state is entered, so register them before that.
//
// Base lets the component form share this logic (QvStateMachine).

#include <functional>
#include <map>

#include "engine/Engine.h"

namespace pinloop {

enum class StateHandlerRoot { SuperUpdate, EnterState, ExitState };

struct NoStateMachineBase {};

template <typename E, typename Base = NoStateMachineBase>
class QvPureStateMachine : public Base {
 public:
  using Handler = std::function<void()>;

  struct State {
    Handler DoSuperUpdate = [] {};
    Handler enterState = [] {};
    Handler exitState = [] {};
    E currentState{};
  };

  virtual ~QvPureStateMachine() = default;

  void RegisterHandler(E state, StateHandlerRoot root, Handler handler) { _cache[state][root] = std::move(handler); }

  E currentState() const { return state.currentState; }
  void SetCurrentState(E next) {
    if (next == state.currentState) return;
    lastState = state.currentState;
    timeEnteredState = static_cast<float>(engine::Time::time());
    state.currentState = next;
    ConfigureCurrentState();
  }

  void StateUpdate() {
    EarlyGlobalSuperUpdate();
    // A copy: the handler may change the state while it runs.
    Handler update = state.DoSuperUpdate;
    update();
    LateGlobalSuperUpdate();
  }

  float timeEnteredState = 0;
  E lastState{};

 protected:
  virtual void EarlyGlobalSuperUpdate() {}
  virtual void LateGlobalSuperUpdate() {}

 private:
  void ConfigureCurrentState() {
    Handler exit = state.exitState;
    exit();
    state.DoSuperUpdate = Find(state.currentState, StateHandlerRoot::SuperUpdate);
    state.enterState = Find(state.currentState, StateHandlerRoot::EnterState);
    state.exitState = Find(state.currentState, StateHandlerRoot::ExitState);
    Handler enter = state.enterState;
    enter();
  }

  Handler Find(E s, StateHandlerRoot root) const {
    const auto byState = _cache.find(s);
    if (byState != _cache.end()) {
      const auto it = byState->second.find(root);
      if (it != byState->second.end() && it->second) return it->second;
    }
    return [] {};
  }

  State state;
  std::map<E, std::map<StateHandlerRoot, Handler>> _cache;
};

}  // namespace pinloop
