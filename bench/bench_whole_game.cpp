// One frame of the whole booted game without rendering: the main screen and
// the coin bar open, the flying bonus running (a plane on screen and declined
// offers parked on the main screen, counting down), the adverts started on
// the simulated network, and the current world at its largest track (the top
// layout level, 18 pins, as many runners as the track holds), in the steady
// state where floating texts and flying coins are always in the air.
//
// The debug menu sets the track up; its on-screen panel is put away for the
// main figure, as a release package has none, and kept in a second one.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBoot.h"
#include "app/GameLaunch.h"
#include "debug/DebugMgr.h"
#include "debug/DebugPanel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/StaticReset.h"
#include "engine/Transform.h"
#include "framework/AutoMgr.h"
#include "framework/EventManager.h"
#include "framework/Events.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/scene/Factory.h"
#include "game/scene/GameViewMgr.h"
#include "services/FlyMgr.h"
#include "services/ads/AdManager.h"
#include "ui/CoinWindow.h"
#include "ui/FlyTxtChild.h"
#include "ui/FlyWrapperArtWin.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/FxCoinProxy.h"
#include "ui/MainWindow.h"

namespace {

constexpr double kDt = bench::kFrameSeconds;
constexpr double kTargetMicros = 15.0;
// A reward's burst of coins every second of game time keeps some in flight at
// all times (a burst lives a little over a second).
constexpr int kCoinBurstFrames = 60;
constexpr int kCoinsPerBurst = 20;
// The plane leaves after 30 s and a parked offer after 15 s; both are held on
// screen by renewing their start every 10 s of game time.
constexpr int kHoldFrames = 600;
constexpr int kWarmUpFrames = 600;

constexpr pinloop::FlyRewardType kParked[] = {pinloop::FlyRewardType::Coin, pinloop::FlyRewardType::Boost,
                                              pinloop::FlyRewardType::Profit};

bool IsOpen(const pinloop::BaseWindow* window) { return window != nullptr && window->hasOpen; }

pinloop::FlyWrapperWindow* Overlay() { return pinloop::FlyWrapperWindow::Instance(); }

bool PlaneOnScreen() {
  const pinloop::FlyWrapperWindow* overlay = Overlay();
  return overlay != nullptr && overlay->gameObject()->activeSelf() && pinloop::FlyMgr::Instance()->IsShowFly;
}

int ParkedOffers() {
  int shown = 0;
  for (pinloop::FlyRewardType type : kParked) shown += pinloop::FlyMgr::Instance()->GetFlyBtnLogic(type)->IsShowFlyBtn;
  return shown;
}

// A paid reward's coins, from where the plane is.
void CoinBurst() {
  const pinloop::FlyWrapperWindow* overlay = Overlay();
  engine::Vector3 from;
  if (overlay != nullptr && overlay->mFlyWrapperArtWin != nullptr && overlay->mFlyWrapperArtWin->mFlyRewardTrans != nullptr) {
    from = overlay->mFlyWrapperArtWin->mFlyRewardTrans->position();
  }
  pinloop::EventManager::Broadcast(pinloop::LGCoinFly(pinloop::CurrencyType::Cash, from, kCoinsPerBurst));
}

void HoldFlyingBonus() {
  if (pinloop::FlyWrapperWindow* overlay = Overlay()) overlay->startTime = engine::Time::time();
  for (pinloop::FlyRewardType type : kParked) pinloop::FlyMgr::Instance()->GetFlyBtnLogic(type)->mFlyBtnPassTime = 0;
}

template <typename T>
int ActiveCount() {
  return static_cast<int>(engine::CurrentScene().FindObjectsOfType<T>().size());
}

bool BootWholeGame(bool debugPanel) {
  if (bench::BootForBench() == nullptr) return false;
  pinloop::DebugMgr* debug = pinloop::DebugMgr::Instance();
  if (!debug->RunDebugMenu("满级全部-V")) return false;
  pinloop::AutoMgr::Instance()->mIsRunning = false;
  if (!debug->RunDebugMenu("飞行-T")) return false;
  for (pinloop::FlyRewardType type : kParked) pinloop::FlyMgr::Instance()->OpenFlyBtn(type);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    engine::Engine::Get().Tick(kDt);
    if ((i + 1) % kCoinBurstFrames == 0) CoinBurst();
    if ((i + 1) % kHoldFrames == 0) HoldFlyingBonus();
  }
  HoldFlyingBonus();
  CoinBurst();
  if (pinloop::DebugPanel* panel = pinloop::DebugPanel::Instance(); panel != nullptr && !debugPanel) {
    panel->gameObject()->SetActive(false);
  }

  const pinloop::FactoryInfo* world = pinloop::FactoryDataMgr::Instance()->CurFactoryInfo();
  const pinloop::Factory* view = pinloop::GameViewMgr::HasInstance() ? pinloop::GameViewMgr::Instance()->CurFacView() : nullptr;
  const pinloop::Pellora::AdManager* ads = pinloop::Pellora::AdManager::Instance();
  return world->IsMaxLayoutLevel() && world->mIsMaxPin() && world->mMaxPinNum() == 18 && world->mIsMaxHeroNum() &&
         view != nullptr && view->CurLayout() != nullptr &&
         static_cast<int>(view->mHeros.size()) == world->mHeroMaxNum() && IsOpen(pinloop::MainWindow::Instance()) &&
         IsOpen(pinloop::CoinWindow::Instance()) && PlaneOnScreen() && ParkedOffers() == static_cast<int>(std::size(kParked)) &&
         ads != nullptr && ads->IsInited();
}

// The timed frames on their own, so a profiler can be told to count only them
// (valgrind --tool=callgrind --toggle-collect='*TimedFrames*').
[[gnu::noinline]] void TimedFrames(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) {
    engine::Engine::Get().Tick(kDt);
    ++frame;
    if (frame % kCoinBurstFrames == 0) CoinBurst();
    if (frame % kHoldFrames == 0) HoldFlyingBonus();
  }
}

void Frame(benchmark::State& state, bool debugPanel) {
  if (!BootWholeGame(debugPanel)) {
    state.SkipWithError("the game did not start with its main screen, a flying bonus and a full largest track");
    engine::ResetAll();
    return;
  }
  TimedFrames(state);
  // What the last frame had on screen, so a run that lost its scene shows it.
  state.counters["target_us"] = kTargetMicros;
  state.counters["runners"] = static_cast<double>(pinloop::GameViewMgr::Instance()->CurFacView()->mHeros.size());
  state.counters["pins"] = pinloop::FactoryDataMgr::Instance()->CurFactoryInfo()->mMaxPinNum();
  state.counters["plane"] = PlaneOnScreen() ? 1 : 0;
  state.counters["parked"] = ParkedOffers();
  state.counters["texts"] = ActiveCount<pinloop::FlyTxtChild>();
  state.counters["coins"] = ActiveCount<pinloop::FxCoinProxy>();
  state.counters["rewardReady"] = pinloop::Pellora::AdManager::Instance()->IsRewardADReady() ? 1 : 0;
  state.SetLabel("target: median <= 15 us per frame");
  engine::ResetAll();
}

void BM_WholeGameFrame(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_WholeGameFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A build with the debug menu, its panel laid out after every frame.
void BM_WholeGameFrameDebugPanel(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_WholeGameFrameDebugPanel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
