/*
 * Listens to the data manager's status signal, the shared button-click signal and a set of game
 * events, and answers each with a clip. Init makes the subscriptions and OnDestroy undoes them one
 * for one, so a new handler needs an entry in both. Handlers pass their clip to Cue, which drops
 * it until BecomeReady has set mReady and hands it to DataMgr::PlaySound from then on. Music goes
 * through SoundMgr::CueMusic instead, once per object.
 */
#include "ui/SoundCues.h"

#include "engine/Engine.h"
#include "framework/EventManager.h"
#include "persist/DataMgr.h"
#include "ui/QvButton.h"
#include "ui/SoundMgr.h"

namespace pinloop {

void SoundCues::Init() {
  // A second Init would otherwise register the handlers twice and overwrite the connections that
  // OnDestroy needs.
  if (mSubscribed) return;
  mSubscribed = true;
  DataMgr* data = DataMgr::Instance();
  mStatusSource = data;
  mStatusConnection = data->ActGameStatusChange.Add([this](const GameStatusData& d) { OnGameStatusChange(d); });
  mClickConnection = QvButton::OnAnyClick().Add([this](QvButton& button) { OnClick(button); });
  EventManager::AddListener<&SoundCues::OnEarnCoin>(this);
  EventManager::AddListener<&SoundCues::OnAddHero>(this);
  EventManager::AddListener<&SoundCues::OnMergeHero>(this);
  EventManager::AddListener<&SoundCues::OnUpgradeAttr>(this);
  EventManager::AddListener<&SoundCues::OnFloorUnlock>(this);
  EventManager::AddListener<&SoundCues::OnAddPin>(this);
  EventManager::AddListener<&SoundCues::OnFactoryUnlock>(this);
  EventManager::AddListener<&SoundCues::OnRewardUser>(this);
  // Created after start-up (a host that adds sound late): the game is already running.
  if (data->mStatus() == GameMainStatus::Ready) BecomeReady();
}

void SoundCues::OnDestroy() {
  if (!mSubscribed) return;
  mSubscribed = false;
  // The data manager may be destroyed first; its signal is touched only if the handle still yields
  // it.
  if (auto* data = dynamic_cast<DataMgr*>(mStatusSource.Get())) data->ActGameStatusChange.Remove(mStatusConnection);
  QvButton::OnAnyClick().Remove(mClickConnection);
  EventManager::RemoveListener<&SoundCues::OnEarnCoin>(this);
  EventManager::RemoveListener<&SoundCues::OnAddHero>(this);
  EventManager::RemoveListener<&SoundCues::OnMergeHero>(this);
  EventManager::RemoveListener<&SoundCues::OnUpgradeAttr>(this);
  EventManager::RemoveListener<&SoundCues::OnFloorUnlock>(this);
  EventManager::RemoveListener<&SoundCues::OnAddPin>(this);
  EventManager::RemoveListener<&SoundCues::OnFactoryUnlock>(this);
  EventManager::RemoveListener<&SoundCues::OnRewardUser>(this);
}

void SoundCues::OnGameStatusChange(const GameStatusData& data) {
  if (data.NewStatus == GameMainStatus::Ready) BecomeReady();
}

void SoundCues::BecomeReady() {
  // Ready again later (the status stack popping back) leaves the music alone.
  if (mReady) return;
  mReady = true;
  SoundMgr::Instance()->CueMusic(kMusic);
}

void SoundCues::Cue(const char* clip) {
  if (mReady) DataMgr::Instance()->PlaySound(clip);
}

void SoundCues::OnClick(QvButton& /*button*/) { Cue(kClick); }

void SoundCues::OnEarnCoin(const LGEventEarnCoin& /*e*/) {
  // Checked here as well as in Cue: a coin earned before Ready would otherwise stamp mLastCoin and
  // could mute the first audible one.
  if (!mReady) return;
  const double now = engine::Time::unscaledTime();
  // With the interval at 0.25, a coin at 10.0 s plays, one at 10.2 s is skipped without moving the
  // stamp, and one at 10.25 s plays. mCoinPlayed lets the first coin through even while the clock
  // is still below the interval.
  if (mCoinPlayed && now - mLastCoin < mCoinInterval) return;
  mCoinPlayed = true;
  mLastCoin = now;
  Cue(kCoin);
}

void SoundCues::OnAddHero(const LGEventAddHero& /*e*/) { Cue(kSummon); }
void SoundCues::OnMergeHero(const LGEventMergeHero& /*e*/) { Cue(kMerge); }
void SoundCues::OnUpgradeAttr(const LGEventUpgradeAttr& /*e*/) { Cue(kUpgrade); }
void SoundCues::OnFloorUnlock(const LGEventFloorUnlock& /*e*/) { Cue(kUpgrade); }
void SoundCues::OnAddPin(const LGEventAddPin& /*e*/) { Cue(kUpgrade); }
void SoundCues::OnFactoryUnlock(const LGEventFactoryUnlock& /*e*/) { Cue(kUnlock); }
void SoundCues::OnRewardUser(const LGRVRewardUser& /*e*/) { Cue(kReward); }

}  // namespace pinloop
