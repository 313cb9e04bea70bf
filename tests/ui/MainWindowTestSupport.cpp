/*
 * Sets up the game around the main window and offers shortcuts to it. SetUp creates the managers
 * and fills the reference tables, and Open then creates the worlds and shows the window, so the
 * other helpers that touch the window or a world need Open first. While frames run, a component
 * updates the managers and then the windows.
 */
#include "MainWindowTestSupport.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "game/EconomyFixture.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/FactoryMgr.h"
#include "persist/DataMgr.h"
#include "refdata/D2TableMgr.h"
#include "services/AdTriggerMgr.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "ui/FreeBtnArtView.h"
#include "ui/MergeMainArtWin.h"
#include "ui/ObjectPool.h"
#include "ui/QvButton.h"
#include "ui/WindowTemplates.h"

namespace pinloop::test {

namespace {

// The launcher's share of a frame: the logic managers, then the open windows.
class LogicDriver : public engine::Component {
 protected:
  // Managers go first, so the windows draw the timers of this same frame. The checks let frames
  // run while a manager does not exist.
  void Update() override {
    if (BufferMgr::HasInstance()) BufferMgr::Instance()->LogicUpdate();
    if (FlyMgr::HasInstance()) FlyMgr::Instance()->LogicUpdate();
    WindowMgr::Instance().LogicUpdate();
  }
};

}  // namespace

void MainWindowTest::SetUp() {
  WindowTest::SetUp();
  // An empty list keeps the machine's own language out of the expected texts.
  engine::Localization::SetSystemLocales({});
  RegisterWindowTemplates();
  DataMgr::Instance()->Init("");
  CoinMgr::Create();
  BufferMgr::Create();
  // Each switch is set before its manager is created.
  FlyMgr::IsEnabled = true;
  FlyMgr::Create();
  AdTriggerMgr::IsEnabled = true;
  AdTriggerMgr::Create();
  ObjectPool::Instance().Init();
  engine::CreateGameObject("LogicDriver")->AddComponent<LogicDriver>();
  D2TableMgr::LoadByTable(RefFactory::cacheMap(), D2TableMgr::LoadTableByText("Factory", kFactoryTable, 2, 3));
  D2TableMgr::LoadByTable(RefHero::cacheMap(), D2TableMgr::LoadTableByText("Hero", kHeroTable, 2, 3));
  D2TableMgr::LoadByTable(RefLayout::cacheMap(), D2TableMgr::LoadTableByText("Layout", kLayoutTable, 2, 3));
  // Engine time past the pause between two layout upgrades.
  Frames(10);
}

// The tuning must be in place before Create. One object then serves as income, factory and hero
// source, registered before the window first draws.
MainWindow* MainWindowTest::Open(GameTuning tuning) {
  FactoryDataMgr::PendingTuning() = std::move(tuning);
  FactoryDataMgr* worlds = FactoryDataMgr::Create();
  FactoryMgr& facade = FactoryMgr::Instance();
  facade.RegIncome(worlds);
  facade.RegFactory(worlds);
  facade.RegHero(worlds);
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Frames(1);
  return MainWindow::Instance();
}

QvArt::MergeMainArtWin& MainWindowTest::Art() { return *MainWindow::Instance()->mMergeMainArtWin; }

void MainWindowTest::SetCoins(double coins) {
  CoinMgr* mgr = CoinMgr::Instance();
  // Adds the difference: going from 1e7 to 0 adds -1e7.
  mgr->AddCoin(coins - mgr->mCoin());
}

void MainWindowTest::AddRunners(const std::vector<int>& levels) {
  for (const int level : levels) World().SummonHero(level)->mIsCanMerge = true;
}

// Counts hidden parents too, so a widget inside a hidden group is not shown.
bool MainWindowTest::Shown(const engine::Component* widget) { return widget->gameObject()->activeInHierarchy(); }
bool MainWindowTest::Shown(const engine::GameObject* widget) { return widget->activeInHierarchy(); }
bool MainWindowTest::Interactable(const QvArt::FreeBtnArtView* view) { return view->btnMain->interactable(); }

}  // namespace pinloop::test
