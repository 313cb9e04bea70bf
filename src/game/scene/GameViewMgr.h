#pragma once
// Owns the one world view and routes the economy's events to it.

#include "engine/Object.h"
#include "framework/Events.h"
#include "framework/QvSingleton.h"
#include "framework/Send.h"
#include "framework/Signal.h"
#include "persist/GameStatus.h"

namespace pinloop {

class Factory;
class FactoryInfo;

class GameViewMgr : public QvSingletonMonoBehavior<GameViewMgr> {
 public:
  engine::Handle<Factory> mCurFacView;

  Factory* CurFacView() const;

  // Subscribes to the status, the world change and the economy's events.
  void Init();
  void LogicUpdate();
  void InitFactory();
  Factory* CreateView(FactoryInfo* info);
  void OnFactoryChange();

 protected:
  void OnDestroy() override;

 private:
  // The view, when it shows world facID.
  Factory* ViewOf(int facID) const;
  void Unsubscribe();

  void OnGameStatusChange(const GameStatusData& data);
  void OnFactoryChangeMsg(const MsgArgs&) { OnFactoryChange(); }
  void OnEarnCoin(const LGEventEarnCoin& e);
  void OnAddHero(const LGEventAddHero& e);
  void OnMergeHero(const LGEventMergeHero& e);
  void OnReloadHero(const LGEventReloadHero& e);
  void OnReloadLayout(const LGEventReloadLayout& e);
  void OnSpeedBoostOpen(const LGEventSpeedBoostOpen& e);
  void OnAddPin(const LGEventAddPin& e);

  bool mSubscribed = false;
  engine::Handle<engine::Component> mStatusSource;
  int mStatusConnection = 0;
};

}  // namespace pinloop
