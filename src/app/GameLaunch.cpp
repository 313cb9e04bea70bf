/*
 * Supplies the game's own part of the launch: service switches, table loads, worlds, windows, the
 * world view, the automatic player and the debug commands. The switches set in OnPreInit are read
 * by LaunchSteps::InitManagers, so they have to be set before it runs. OnInitLogic creates
 * FactoryDataMgr, which the per-frame update and the debug commands then reach through its
 * instance. The automatic player and the debug commands fetch the current world anew on each call
 * and do not hold on to it, since the current world can change.
 */
#include "app/GameLaunch.h"

#include "debug/DebugMgr.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "game/economy/RefFactory.h"
#include "game/economy/RefHero.h"
#include "game/economy/RefLayout.h"
#include "game/scene/GameViewMgr.h"
#include "persist/CfgKeys.h"
#include "refdata/BaseRefDataMgr.h"
#include "refdata/Util.h"
#include "services/AdTriggerMgr.h"
#include "services/FlyMgr.h"
#include "services/OfflineMgr.h"
#include "services/PlayTimeMgr.h"
#include "ui/CoinWindow.h"
#include "ui/MainWindow.h"
#include "ui/SoundCues.h"
#include "ui/SoundMgr.h"
#include "ui/WindowMgr.h"

namespace pinloop {

namespace {
// Null before the world manager exists; otherwise whatever it reports as the current world, which
// can be null too.
FactoryInfo* CurrentWorld() {
  return FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance()->CurFactoryInfo() : nullptr;
}
}  // namespace

void GameLaunch::OnVersionInit(const std::string& ver) { engine::Log::Info("OnVersionInit:" + ver); }

void GameLaunch::OnVersionUpgrade(const std::string& oldVer, const std::string& newVer) {
  engine::Log::Info("OnVersionUpgrade:" + oldVer + "=>" + newVer);
}

void GameLaunch::OnPreInit() {
  engine::Application::SetTargetFrameRate(kFrameRate);
  // The optional services this game uses; the launcher creates them.
  OfflineMgr::IsEnabled = true;
  FlyMgr::IsEnabled = true;
  AdTriggerMgr::IsEnabled = true;
}

void GameLaunch::OnProcessRefDatas(std::vector<engine::Routine>& coList) {
  coList.push_back(BaseRefDataMgr::Co_LoadGeneric(RefFactory::cacheMap(), ProjectResPath("Refdata/Factory")));
  coList.push_back(BaseRefDataMgr::Co_LoadGeneric(RefHero::cacheMap(), ProjectResPath("Refdata/Hero")));
  coList.push_back(BaseRefDataMgr::Co_LoadGeneric(RefLayout::cacheMap(), ProjectResPath("Refdata/Layout")));
}

void GameLaunch::OnInitLogic() {
  // Done before the worlds are created, so they start with the replaced coin store, whose default
  // is 0.
  if (mTuning.mUseOldMode) CoinMgr::Instance()->ReplaceGlobalCoin(std::make_unique<DoubleCfgKey>("Coin", 0.0));
  SoundMgr::Instance()->Init(0.5F);
  SoundCues::Instance()->Init();
  // Has to come before Create, because the worlds copy the tuning at that moment and a later
  // assignment would not reach them.
  FactoryDataMgr::PendingTuning() = mTuning;
  FactoryDataMgr* worlds = FactoryDataMgr::Create();
  FactoryMgr& facade = FactoryMgr::Instance();
  // One object serves all three roles of the facade, so income, factory and hero calls work on the
  // same data.
  facade.RegIncome(worlds);
  facade.RegFactory(worlds);
  facade.RegHero(worlds);
  WindowMgr::Instance().OpenWindow<CoinWindow>();
  WindowMgr::Instance().OpenWindow<MainWindow>();
  // The world view is built when the status becomes Ready.
  GameViewMgr* view = gameObject()->GetComponent<GameViewMgr>();
  if (view == nullptr) view = gameObject()->AddComponent<GameViewMgr>();
  view->Init();
  RegisterAutoActions();
  RegisterDebugEntries();
}

void GameLaunch::OnLogicUpdate() {
  // Fetched without a check, so OnInitLogic must have run first; the view below is skipped while
  // it does not exist.
  if (mIsUpdateFactoryDataMgr) FactoryDataMgr::Instance()->LogicUpdate();
  if (mIsUpdateFactoryViewMgr && GameViewMgr::HasInstance()) GameViewMgr::Instance()->LogicUpdate();
}

// True while the upgrade costs no more than the income of mStopAutoHeroCondition seconds. With an
// income of 10 and a condition of 30, a cost of 300 counts as within reach and 301 does not.
bool GameLaunch::SavingForLayout(FactoryInfo& world) {
  return world.UpLayoutCost() <= world.IncomePerSec() * mTuning.mStopAutoHeroCondition;
}

bool GameLaunch::SavingForIncome(FactoryInfo& world) {
  return world.IncomeUpCost() <= world.IncomePerSec() * mTuning.mStopAutoIncomeCondition;
}

// Four pairs of condition and action. Layout and income upgrades go ahead when within reach and
// possible; merging and summoning wait while either upgrade is being saved for, so the saving is
// not undone. The actions use CurrentWorld() without a null check and so rely on their condition
// having just returned true.
void GameLaunch::RegisterAutoActions() {
  AutoMgr* automatic = AutoMgr::Instance();
  automatic->AddAction(
      [this] {
        FactoryInfo* w = CurrentWorld();
        return w && SavingForLayout(*w) && w->CanUpLayout().mSuccess;
      },
      [] { CurrentWorld()->UpLayout(); });
  automatic->AddAction(
      [this] {
        FactoryInfo* w = CurrentWorld();
        return w && SavingForIncome(*w) && w->CanIncomeUp().mSuccess;
      },
      [] { CurrentWorld()->UpIncome(); });
  automatic->AddAction(
      [this] {
        FactoryInfo* w = CurrentWorld();
        return w && !SavingForLayout(*w) && !SavingForIncome(*w) && w->CanMergeHero().mSuccess;
      },
      [] { CurrentWorld()->MergeHero(); });
  automatic->AddAction(
      [this] {
        FactoryInfo* w = CurrentWorld();
        return w && !SavingForLayout(*w) && !SavingForIncome(*w) && w->CanSummonUp().mSuccess;
      },
      [] { CurrentWorld()->UpSummon(); });
}

void GameLaunch::RegisterDebugEntries() {
  DebugMgr* debug = DebugMgr::Instance();
  const auto tip = [](const char* text) { EconomyHooks::ShowTip(text); };
  debug->AddDebugMenu("升级size-Z", engine::KeyCode::Z, [tip] {
    FactoryInfo* w = CurrentWorld();
    if (w && w->CanADUpLayout().mSuccess) {
      w->OnSuccessUpLayout();
    } else {
      tip("升级size失败");
    }
  });
  debug->AddDebugMenu("得分点-P", engine::KeyCode::P, [tip] {
    FactoryInfo* w = CurrentWorld();
    if (w == nullptr || w->mIsMaxPin()) {
      tip("Fail Add Pin");
    } else {
      w->OnSuccessAddPin();
    }
  });
  debug->AddDebugMenu("召唤-X", engine::KeyCode::X, [tip] {
    FactoryInfo* w = CurrentWorld();
    if (w && w->CanADSummonUp().mSuccess) {
      w->OnSuccessUpSummon(0, true);
    } else {
      tip("召唤失败");
    }
  });
  debug->AddDebugMenu("合成-C", engine::KeyCode::C, [tip] {
    FactoryInfo* w = CurrentWorld();
    if (w == nullptr || w->CheckMergeHeroNum() <= 0) {
      tip("合成失败");
    } else {
      w->OnSuccessMergeHero();
    }
  });
  debug->AddDebugMenu("满级全部-V", engine::KeyCode::V, [] {
    FactoryInfo* w = CurrentWorld();
    if (w == nullptr) return;
    while (!w->IsMaxLayoutLevel()) w->OnSuccessUpLayout();
    // A null result ends the loop as well, so a summon that fails before the limit cannot keep it
    // running forever.
    while (!w->mIsMaxHeroNum() && w->OnSuccessUpSummon(8, false) != nullptr) {
    }
    while (!w->mIsMaxPin()) w->OnSuccessAddPin();
  });
  debug->AddDebugMenu("下一世界-F", engine::KeyCode::F, [] {
    FactoryDataMgr* worlds = FactoryDataMgr::Instance();
    if (worlds->CurFacID() >= worlds->MaxFactoryID) return;
    // Starting an owned world again would throw away its runners and track.
    const int next = worlds->CurFacID() + 1;
    if (FactoryInfo* world = worlds->FactoryOfID(next); world != nullptr && !world->IsUnlock()) {
      worlds->DebugTryUnlockByGlobal(next);
    }
    worlds->NextFactor(true);
  });
  debug->AddDebugMenu("金钱归零", [] { CoinMgr::Instance()->AddCoin(-CoinMgr::Instance()->mCoin()); });
  debug->DebugForever([] {
    const double total = CoinMgr::Instance()->mCoinBean().mTotalCoin();
    const double income = FactoryDataMgr::Instance()->IncomePerSec();
    return engine::Format("minute:{0},totalcoins:{1},income:{2},", PlayTimeMgr::Instance()->mPlayMinutes(),
                          Util::ShortStr(total), Util::ShortStr(income));
  });
}

}  // namespace pinloop
