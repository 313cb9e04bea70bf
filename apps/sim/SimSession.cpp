#include "SimSession.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "Json.h"
#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "engine/SaveLocation.h"
#include "engine/SqlitePrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "debug/DebugMgr.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "persist/DataMgr.h"
#include "engine/ui/Text.h"
#include "services/BufferMgr.h"
#include "ui/BaseWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop::sim {

namespace fs = std::filesystem;

SimSession::SimSession(SimOptions options) : mOptions(std::move(options)), mDt(1.0 / mOptions.fps) {}

SimSession::~SimSession() {
  if (!mQuit) Quit();
}

bool SimSession::Start(std::string& error) {
  std::optional<fs::path> saveDir;
  if (!mOptions.saveDir.empty()) saveDir = mOptions.saveDir;
  const fs::path saveFile = engine::SaveFilePath(saveDir);
  if (mOptions.fresh) {
    // A fresh start never deletes a player's file: the old one is moved aside.
    std::error_code ec;
    if (fs::exists(saveFile, ec)) {
      const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
      // A name not taken yet: two fresh starts in one second keep both old saves.
      fs::path aside = saveFile.string() + ".before-fresh-" + std::to_string(stamp);
      for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = saveFile.string() + ".before-fresh-" + std::to_string(stamp) + "-" + std::to_string(n);
      }
      for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = saveFile.string() + suffix;
        if (fs::exists(from, ec)) fs::rename(from, aside.string() + suffix, ec);
        if (ec) {
          error = "cannot move " + from.string() + " aside: " + ec.message();
          return false;
        }
      }
      engine::Log::Info("Fresh start: the previous save was moved to " + aside.string());
    }
  }
  auto store = engine::SqlitePrefStore::Open(saveFile);
  if (!store) {
    error = "cannot open a save file at " + saveFile.string();
    return false;
  }
  engine::Prefs::Install(std::move(store));

  const double start = mOptions.clockStart ? *mOptions.clockStart : engine::SystemClock().NowUnixSeconds();
  const engine::SystemClock system;
  mClock = std::make_shared<engine::ManualClock>(start, system.UtcOffsetSeconds(start));
  engine::Clock::Set(mClock);

  if (!mOptions.report.empty()) mReport = std::make_unique<BalanceReport>();

  mLaunch = BootGame();
  MsgTipWindow::OnTipShown().Add([this](const std::string& text) { mTips.push_back(text); });
  for (int i = 0; i < kMaxStartFrames && !mLaunch->inited; ++i) Tick();
  if (!mLaunch->inited) {
    error = "the game did not finish starting";
    return false;
  }
  return true;
}

void SimSession::Tick() {
  engine::Engine::Get().Tick(mDt);
  mClock->Advance(engine::Engine::Get().unscaledDeltaTime());
  if (mOptions.autoplay && !mAutoplayOn && AutoMgr::HasInstance()) {
    AutoMgr::Instance()->mIsRunning = true;
    mAutoplayOn = true;
  }
  // The player starts once the game has started: its world view is there to show what it buys.
  if (mOptions.autoplay && mPlayer == nullptr && mLaunch != nullptr && mLaunch->inited) {
    mPlayer = std::make_unique<AutoPlayer>();
  }
  if (mPlayer != nullptr) mPlayer->Update(engine::Time::deltaTime());
  if (mReport && CoinMgr::HasInstance() && FactoryDataMgr::HasInstance()) {
    CoinBean& bean = CoinMgr::Instance()->mCoinBean();
    mReport->Observe(GameTime(), bean.mTotalCoin(), bean.mCoin(), FactoryDataMgr::Instance()->IncomePerSec());
  }
}

double SimSession::GameTime() const { return engine::Engine::Get().time(); }
long long SimSession::FrameCount() const { return static_cast<long long>(engine::Engine::Get().frameCount()); }

void SimSession::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) Tick();
}

void SimSession::RunSeconds(double seconds) {
  const double end = engine::Engine::Get().unscaledTime() + seconds;
  // Whole frames; the last one may end a little past the mark.
  while (engine::Engine::Get().unscaledTime() + 1e-9 < end) Tick();
}

bool SimSession::Operate(const std::string& op, std::string& error) {
  FactoryDataMgr* worlds = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance() : nullptr;
  FactoryInfo* world = worlds ? worlds->CurFactoryInfo() : nullptr;
  if (world == nullptr) {
    error = "there is no current world";
    return false;
  }
  if (op == "summon") world->UpSummon();
  else if (op == "merge") world->MergeHero();
  else if (op == "layout") world->UpLayout();
  else if (op == "pin") world->AddPin();
  else if (op == "income") world->UpIncome();
  else if (op == "unlock-next") worlds->TryUnlockByGlobal(worlds->CurFacID() + 1);
  else if (op == "unlock") worlds->UnlockCurWorld();
  else if (op == "next") worlds->NextFactor(true);
  else if (op == "prev") worlds->NextFactor(false);
  return true;
}

bool SimSession::Click(const std::string& path, std::string& error) {
  // The first name is a window; its object is "Win_" + the name.
  const std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash);
  engine::GameObject* object = engine::ui::FindByPath("Win_" + head + rest);
  if (object == nullptr) object = engine::ui::FindByPath(path);
  auto* button = object ? object->GetComponent<engine::ui::Selectable>() : nullptr;
  if (button == nullptr || !object->activeInHierarchy()) {
    error = "no active button at " + path;
    return false;
  }
  auto* rect = object->GetComponent<engine::ui::RectTransform>();
  const engine::Vector2 at = rect ? rect->ScreenCenter() : engine::Vector2{};
  engine::ui::UIDriver::PointerDownAt(at);
  Tick();
  engine::ui::UIDriver::PointerUpAt(at);
  Tick();
  return true;
}

bool SimSession::Execute(const ScriptCommand& c, std::string& error) {
  const auto number = [&](std::size_t i) { return engine::ParseDouble(c.args.at(i)).value_or(0); };
  if (c.verb == "frames") {
    RunFrames(engine::ParseInt64(c.args[0]).value_or(0));
  } else if (c.verb == "advance") {
    RunSeconds(number(0));
  } else if (c.verb == "debug") {
    if (!DebugMgr::IsDebug()) {
      error = "this build has no debug menu";
      return false;
    }
    if (!DebugMgr::Instance()->RunDebugMenu(c.rest)) {
      error = "no debug command '" + c.rest + "'";
      return false;
    }
  } else if (c.verb == "key") {
    const std::optional<engine::KeyCode> key = engine::KeyFromName(c.args[0]);
    if (!key) {
      error = "unknown key '" + c.args[0] + "'";
      return false;
    }
    // Through the keyboard, as a player at the desktop would press it.
    engine::Input::KeyDown(*key);
    Tick();
    engine::Input::KeyUp(*key);
    Tick();
  } else if (c.verb == "op") {
    return Operate(c.args[0], error);
  } else if (c.verb == "coins") {
    CoinMgr* coins = CoinMgr::Instance();
    coins->AddCoin(c.args[0] == "add" ? number(1) : number(1) - coins->mCoin());
  } else if (c.verb == "diamonds") {
    DataMgr::Instance()->AddDiamond(number(1));
  } else if (c.verb == "clock") {
    mClock->Advance(number(1));
  } else if (c.verb == "focus") {
    SetGameFocus(c.args[0] == "gained");
  } else if (c.verb == "tap") {
    const engine::Vector2 centre{engine::Input::screenWidth() * 0.5F, engine::Input::screenHeight() * 0.5F};
    engine::ui::UIDriver::PointerDownAt(centre);
    Tick();
    engine::ui::UIDriver::PointerUpAt(centre);
    Tick();
  } else if (c.verb == "click") {
    return Click(c.rest, error);
  } else if (c.verb == "state") {
    std::fputs((StateJson() + "\n").c_str(), stdout);
    std::fflush(stdout);
  } else {
    error = "'" + c.verb + "' is not available yet";
    return false;
  }
  return true;
}

void SimSession::AddTexts(Json& j, engine::GameObject* object, const std::string& path) {
  const engine::Transform* t = &object->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* o = t->GetChild(i)->gameObject();
    if (!o->activeInHierarchy()) continue;
    const std::string childPath = path + "/" + o->name();
    if (const auto* text = o->GetComponent<engine::ui::Text>(); text != nullptr && text->enabled()) {
      j.Field(childPath, text->text);
    }
    AddTexts(j, o, childPath);
  }
}

std::string SimSession::StateJson() {
  Json j;
  j.BeginObject();
  j.Field("frame", FrameCount());
  j.Field("time", GameTime());
  CoinMgr* coins = CoinMgr::HasInstance() ? CoinMgr::Instance() : nullptr;
  j.Field("coins", coins ? coins->mCoin() : 0.0);
  j.Field("totalCoins", coins ? coins->mCoinBean().mTotalCoin() : 0.0);
  j.Field("diamonds", DataMgr::HasInstance() ? DataMgr::Instance()->mDiamond() : 0.0);
  FactoryDataMgr* worlds = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance() : nullptr;
  j.Field("curWorld", worlds ? worlds->CurFacID() : 0);
  j.Key("worlds").BeginArray();
  if (worlds != nullptr) {
    for (auto& [id, w] : worlds->mFactoryDic) {
      j.BeginObject();
      j.Field("id", id);
      j.Field("unlocked", w->IsUnlock());
      j.Field("layoutLevel", w->mLayoutLevel());
      j.Field("maxLayoutLevel", FactoryInfo::MaxLayoutLevel());
      j.Field("pins", w->mCurPinNum());
      j.Field("maxPins", w->mMaxPinNum());
      j.Field("maxRunners", w->mHeroMaxNum());
      j.Field("incomeLevel", w->mKeyIncomeLV->Val());
      j.Field("summonCount", w->mKeySummonLV->Val());
      j.Field("mergeCount", w->mKeyMergeTimes->Val());
      j.Field("incomePerSec", w->IncomePerSec());
      j.Key("runners").BeginArray();
      for (const auto& hero : w->mHeros) {
        j.BeginObject().Field("id", hero->mHeroID).Field("level", hero->mLevel()).EndObject();
      }
      j.EndArray();
      j.Key("costs").BeginObject();
      j.Field("layout", w->UpLayoutCost());
      j.Field("summon", w->SummonTimesUpCost());
      j.Field("merge", w->MergeHeroCost());
      j.Field("pin", static_cast<double>(w->mAddPinCost()));
      j.Field("income", w->IncomeUpCost());
      j.Field("unlock", worlds->UnlockCost(id));
      j.EndObject();
      j.EndObject();
    }
  }
  j.EndArray();
  j.Key("buffs").BeginObject();
  if (BufferMgr::HasInstance()) {
    BufferMgr* buffs = BufferMgr::Instance();
    j.Field("boost", buffs->BoostOpen());
    j.Field("boostLeft", buffs->BoostOpen() ? static_cast<double>(buffs->GetBoostTime()) : 0.0);
    j.Field("profitMulti", static_cast<double>(buffs->QueryProfitMulti()));
    // Permanent buffs have no end: -1 says so, JSON has no infinity.
    const float left = buffs->QueryProfitMultiTime();
    j.Field("profitLeft", std::isinf(left) ? -1.0 : static_cast<double>(left));
  }
  j.EndObject();
  // Open windows in opening order, and the visible texts of each by object path.
  std::vector<std::pair<std::string, BaseWindow*>> open;
  WindowMgr& windows = WindowMgr::Instance();
  for (const std::string& name : windows.mOpenWinNames) {
    const auto it = windows.mCachedWins.find(name);
    if (it != windows.mCachedWins.end() && it->second != nullptr && it->second->hasOpen) open.emplace_back(name, it->second);
  }
  j.Key("windows").BeginArray();
  for (const auto& [name, window] : open) j.Value(name);
  j.EndArray();
  j.Key("texts").BeginObject();
  for (const auto& [name, window] : open) {
    j.Key(name).BeginObject();
    AddTexts(j, window->gameObject(), name);
    j.EndObject();
  }
  j.EndObject();
  j.Key("tips").BeginArray();
  for (const std::string& tip : mTips) j.Value(tip);
  j.EndArray();
  mTips.clear();
  j.EndObject();
  return j.str();
}

void SimSession::Quit() {
  if (mQuit) return;
  mQuit = true;
  if (mLaunch != nullptr) QuitGame();
  mReport.reset();
  engine::Engine::Get().Reset();
  engine::Prefs::Uninstall();
  engine::Clock::Set(nullptr);
}

}  // namespace pinloop::sim
