/*
 * Runs the whole game without a screen: Start installs a save store, a hand-driven clock,
 * simulated adverts and silent audio, boots the game and ticks until it is ready. After that
 * everything goes through Tick, which moves the engine one fixed step, then the clock, the
 * automatic player and the report. Execute maps a script command to game calls, simulated input or
 * a run of ticks, and StateJson describes the result. Store, clock and engine are process-wide, so
 * Quit has to put them back in order, and the report must be written before it.
 */
#include "SimSession.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "Json.h"
#include "app/Boot.h"
#include "app/GameLaunch.h"
#include "engine/Analytics.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PrefStore.h"
#include "engine/SaveLocation.h"
#include "engine/SqlitePrefStore.h"
#include "engine/ads/AdsPlatform.h"
#include "engine/ads/ConsentInformation.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "debug/DebugMgr.h"
#include "debug/DebugPanel.h"
#include "framework/AutoMgr.h"
#include "game/economy/CoinMgr.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/FactoryDataMgr.h"
#include "persist/DataMgr.h"
#include "engine/ui/Text.h"
#include "services/BufferMgr.h"
#include "services/FlyMgr.h"
#include "services/ReportMgr.h"
#include "ui/BaseWindow.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace pinloop::sim {

namespace fs = std::filesystem;

namespace {
// What a run without state lines collects stays bounded: the oldest half goes.
constexpr std::size_t kMaxKept = 4096;
// Called just before an entry is appended, so a list never grows past 4096: on reaching that size
// it loses its first 2048 entries. Dropping half at once keeps the costly shift of the rest rare.
template <typename T>
void KeepRecent(std::vector<T>& list) {
  if (list.size() >= kMaxKept) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kMaxKept / 2));
}

// Single-precision figures to the millisecond: 13.983 rather than 13.983333587646484.
double Milli(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// Through AddCoin, so the game hears of the change. One difference added to a
// large balance loses the small target (1e30 + (20 - 1e30) is 0), so when it
// misses, the balance goes to zero first: that subtraction is exact.
void SetCoins(CoinMgr& coins, double target) {
  coins.AddCoin(target - coins.mCoin());
  // Moderate balances end here: going from 50 to 80 adds 30 and hits the target. The exact
  // comparison is wanted, as any miss at all calls for the way through zero.
  if (coins.mCoin() == target) return;
  coins.AddCoin(-coins.mCoin());
  coins.AddCoin(target);
}
}  // namespace

// The step is computed from the member because the parameter has been moved from by then. 60 fps
// gives 1/60 s, the same for each frame, so a run does not depend on the speed of the machine.
SimSession::SimSession(SimOptions options) : mOptions(std::move(options)), mDt(1.0 / mOptions.fps) {}

// Covers a session dropped early, including one whose Start failed, so the installed store and
// clock do not outlive it.
SimSession::~SimSession() {
  if (!mQuit) Quit();
}

// What the game can read while booting has to be in place first: store, clock, ads settings, audio
// output and event sink all come before BootGame. On false the session is not usable, but Quit
// still undoes whatever had been installed.
bool SimSession::Start(std::string& error) {
  std::optional<fs::path> saveDir;
  // With no folder given the optional stays empty and SaveFilePath chooses the default one.
  if (!mOptions.saveDir.empty()) saveDir = mOptions.saveDir;
  const fs::path saveFile = engine::SaveFilePath(saveDir);
  if (mOptions.fresh) {
    // A fresh start never deletes a player's file: the old one is moved aside.
    std::error_code ec;
    if (fs::exists(saveFile, ec)) {
      const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
      // A name not taken yet: two fresh starts in one second keep both old saves.
      fs::path aside = saveFile.string() + ".before-fresh-" + std::to_string(stamp);
      // The first free name wins: with the stamp 100, ".before-fresh-100" is tried, then "-100-2",
      // then "-100-3".
      for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = saveFile.string() + ".before-fresh-" + std::to_string(stamp) + "-" + std::to_string(n);
      }
      // SQLite keeps recent writes in the -wal file beside the database, with -shm as its index.
      // They must move along under the new name: the old save could lose data without them, and
      // left behind they would sit beside a new database they do not belong to.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = saveFile.string() + suffix;
        // exists clears ec for a file that is simply not there, so a missing companion is skipped
        // and only a real failure ends the start.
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
  // From here on the game's preferences go to this file; it must happen before the first use of
  // them, which includes the consent reset below.
  engine::Prefs::Install(std::move(store));

  const double start = mOptions.clockStart ? *mOptions.clockStart : engine::SystemClock().NowUnixSeconds();
  const engine::SystemClock system;
  // The time zone offset is asked for the starting moment and not for now, since daylight saving
  // can make the two differ when --clock-start lies in another season.
  mClock = std::make_shared<engine::ManualClock>(start, system.UtcOffsetSeconds(start));
  engine::Clock::Set(mClock);

  // The simulated ads network of this run. Nobody presses an advert's close
  // button here, so a shown advert closes by itself when it has played.
  engine::AdsSettings& ads = engine::AdsPlatform::Settings();
  ads.adSeconds = mOptions.adSeconds;
  ads.autoClose = true;
  // "Required" is the status at launch: an answer kept in the save would make
  // it "obtained" or refused, so it is forgotten and the form shows.
  if (mOptions.consent == engine::ConsentAtLaunch::Required) engine::ConsentInformation::Reset();
  engine::AdsPlatform::SetConsentStatusAtLaunch(mOptions.consent);
  // Nobody listens headless; the recorder would keep every request of a long run.
  engine::Audio::SetOutput(std::make_unique<engine::NullAudioOutput>());
  // The sink captures this session, so its id is kept for Quit to remove it. It is added before
  // the boot in order to catch the events of the start-up too.
  mEventSink = engine::Analytics::AddSink([this](const engine::AnalyticsEvent& e) {
    KeepRecent(mEvents);
    mEvents.emplace_back(e.channel, e.name);
  });

  // Made before the boot, so the start-up frames are observed as well once the managers it reads
  // exist.
  if (!mOptions.report.empty()) {
    mReport = std::make_unique<BalanceReport>();
    // The game's own balancing recorder, which exists only in a debug build.
    if (DebugMgr::IsDebug()) ReportMgr::IsEnabled = true;
  }

  mLaunch = BootGame();
  MsgTipWindow::OnTipShown().Add([this](const std::string& text) {
    KeepRecent(mTips);
    mTips.push_back(text);
  });
  // The start-up is spread over frames, so the game has to be ticked to finish it. The limit turns
  // a start that never completes into an error instead of an endless loop.
  for (int i = 0; i < kMaxStartFrames && !mLaunch->inited; ++i) Tick();
  if (!mLaunch->inited) {
    error = "the game did not finish starting";
    return false;
  }
  // Nobody looks at the debug panel here, and its buttons would take the
  // script's clicks meant for the windows below; `debug` and `key` reach the
  // debug commands without it.
  if (DebugPanel* panel = DebugPanel::Instance()) panel->gameObject()->SetActive(false);
  return true;
}

// The one place where time moves. The order matters: the engine runs the frame first, the clock
// then follows by that frame's length, the player acts on the updated game, and the report sees
// the figures after any purchase.
void SimSession::Tick() {
  engine::Engine::Get().Tick(mDt);
  // Unscaled time, so that the wall clock keeps its pace when the game slows down or pauses its
  // own time.
  mClock->Advance(engine::Engine::Get().unscaledDeltaTime());
  // Done once, on the first frame after the manager exists. The flag keeps later frames from
  // forcing the setting on again if something in the game turns it off.
  if (mOptions.autoplay && !mAutoplayOn && AutoMgr::HasInstance()) {
    AutoMgr::Instance()->mIsRunning = true;
    mAutoplayOn = true;
  }
  // The player starts once the game has started: its world view is there to show what it buys.
  if (mOptions.autoplay && mPlayer == nullptr && mLaunch != nullptr && mLaunch->inited) {
    mPlayer = std::make_unique<AutoPlayer>();
  }
  // The player is given the game's own frame time, unlike the clock above, so its pace follows the
  // time scale.
  if (mPlayer != nullptr) mPlayer->Update(engine::Time::deltaTime());
  // Both figures need their managers, which may not exist in the first frames; such frames are
  // left out of the report rather than recorded as zero.
  if (mReport && CoinMgr::HasInstance() && FactoryDataMgr::HasInstance()) {
    CoinBean& bean = CoinMgr::Instance()->mCoinBean();
    mReport->Observe(GameTime(), bean.mTotalCoin(), bean.mCoin(), FactoryDataMgr::Instance()->IncomePerSec());
  }
}

// Scaled game time, as shown in the report and the state lines. RunSeconds counts unscaled time,
// so after "advance 10" this may have moved by a different amount if the time scale was not 1.
double SimSession::GameTime() const { return engine::Engine::Get().time(); }
long long SimSession::FrameCount() const { return static_cast<long long>(engine::Engine::Get().frameCount()); }

void SimSession::RunFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) Tick();
}

void SimSession::RunSeconds(double seconds) {
  // Measured in unscaled time because a paused game would not advance its scaled time and the loop
  // would not end. At 60 fps, 0.04 s takes three frames: two reach only 0.0333. The small margin
  // in the loop stops rounding from adding a fourth frame to 0.05 s.
  const double end = engine::Engine::Get().unscaledTime() + seconds;
  // Whole frames; the last one may end a little past the mark.
  while (engine::Engine::Get().unscaledTime() + 1e-9 < end) Tick();
}

// True means that the operation was passed on, not that it had an effect: the results of the game
// calls are not looked at, so a purchase the player cannot afford is not an error here. The state
// line shows what changed.
bool SimSession::Operate(const std::string& op, std::string& error) {
  FactoryDataMgr* worlds = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance() : nullptr;
  FactoryInfo* world = worlds ? worlds->CurFactoryInfo() : nullptr;
  if (world == nullptr) {
    error = "there is no current world";
    return false;
  }
  // No final else: a name outside this chain would do nothing and still return true. Check in
  // Script.cpp keeps such names out, so a new operation has to be added in both places.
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

// Finds the button by path, then presses the screen at its centre instead of calling it directly,
// so whatever lies on top takes the tap as it would for a player. The call runs two frames.
bool SimSession::Click(const std::string& path, std::string& error) {
  // The first name is a window; its object is "Win_" + the name.
  const std::size_t slash = path.find('/');
  // "Shop/Panel/Buy" splits into "Shop" and "/Panel/Buy" and is looked up as "Win_Shop/Panel/Buy".
  // If that finds nothing, the path is tried as written, which reaches objects outside the
  // windows.
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash);
  engine::GameObject* object = engine::ui::FindByPath("Win_" + head + rest);
  if (object == nullptr) object = engine::ui::FindByPath(path);
  auto* button = object ? object->GetComponent<engine::ui::Selectable>() : nullptr;
  // A button that was found implies an object, so the second test can use the pointer. Whether the
  // button is interactable is not tested: a disabled one is still tapped.
  if (button == nullptr || !object->activeInHierarchy()) {
    error = "no active button at " + path;
    return false;
  }
  auto* rect = object->GetComponent<engine::ui::RectTransform>();
  // An object without a RectTransform has no screen position here and is tapped at the default
  // vector.
  const engine::Vector2 at = rect ? rect->ScreenCenter() : engine::Vector2{};
  // Tapped all the same, as a finger would; but a script author wants to know.
  using Click = engine::ui::IPointerClickHandler;
  // The click handlers are compared, not the objects hit: a ray often lands on a label inside the
  // button, and both then lead up to the same handler.
  engine::GameObject* wanted = engine::ui::ExecuteEvents::GetEventHandler<Click>(object);
  engine::GameObject* reached =
      engine::ui::ExecuteEvents::GetEventHandler<Click>(engine::ui::EventSystem::Get().Raycast(at));
  if (wanted != reached) {
    engine::Log::Warning("click " + path + ": the button is covered by " +
                         (reached != nullptr ? reached->name() : std::string("an element that takes no clicks")));
  }
  // Press and release each get a frame of their own, so the game sees the pointer down before it
  // sees it go up.
  engine::ui::UIDriver::PointerDownAt(at);
  Tick();
  engine::ui::UIDriver::PointerUpAt(at);
  // A finger leaves the screen; a resting mouse would be raycast every frame.
  engine::Input::PointerLeave(0);
  Tick();
  return true;
}

// Runs one parsed command and reports a failure through error. It indexes the arguments without
// testing their count, so the command must have passed ParseScript.
bool SimSession::Execute(const ScriptCommand& c, std::string& error) {
  // The text was found to be a number when the script was parsed, so the fallback 0 only satisfies
  // the optional.
  const auto number = [&](std::size_t i) { return engine::ParseDouble(c.args.at(i)).value_or(0); };
  if (c.verb == "frames") {
    RunFrames(engine::ParseInt64(c.args[0]).value_or(0));
  } else if (c.verb == "advance") {
    RunSeconds(number(0));
  } else if (c.verb == "debug") {
    // Asked before Instance() is used, so a build without the menu gives its own message and not
    // the one for an unknown label.
    if (!DebugMgr::IsDebug()) {
      error = "this build has no debug menu";
      return false;
    }
    if (!DebugMgr::Instance()->RunDebugMenu(c.rest)) {
      error = "no debug command '" + c.rest + "'";
      return false;
    }
  } else if (c.verb == "key") {
    // The parser checks only that one name is there; whether such a key exists is found out here,
    // when the command runs.
    const std::optional<engine::KeyCode> key = engine::KeyFromName(c.args[0]);
    if (!key) {
      error = "unknown key '" + c.args[0] + "'";
      return false;
    }
    // Through the keyboard, as a player at the desktop would press it.
    engine::Input::KeyDown(*key);
    // One frame with the key held and one after its release, so a key command advances the game by
    // two frames.
    Tick();
    engine::Input::KeyUp(*key);
    Tick();
  } else if (c.verb == "op") {
    return Operate(c.args[0], error);
  } else if (c.verb == "coins") {
    CoinMgr* coins = CoinMgr::Instance();
    if (c.args[0] == "add") coins->AddCoin(number(1));
    else SetCoins(*coins, number(1));
  } else if (c.verb == "diamonds") {
    DataMgr::Instance()->AddDiamond(number(1));
  } else if (c.verb == "clock") {
    // Moves only the wall clock: no frame runs and game time stands still, so the game notices the
    // jump in its next frame. The amount may be negative.
    mClock->Advance(number(1));
  } else if (c.verb == "focus") {
    SetGameFocus(c.args[0] == "gained");
  } else if (c.verb == "tap") {
    // A tap at the middle of the screen with no target looked up, so it lands on whatever is there
    // and cannot fail. Like a click it takes two frames.
    const engine::Vector2 centre{engine::Input::screenWidth() * 0.5F, engine::Input::screenHeight() * 0.5F};
    engine::ui::UIDriver::PointerDownAt(centre);
    Tick();
    engine::ui::UIDriver::PointerUpAt(centre);
    engine::Input::PointerLeave(0);
    Tick();
  } else if (c.verb == "click") {
    return Click(c.rest, error);
  } else if (c.verb == "ads") {
    return Advertise(c, error);
  } else if (c.verb == "consent") {
    // The answer is refused when no form is up, so a script has to run enough frames for the form
    // to appear first.
    if (!engine::AdsPlatform::AnswerConsentForm(c.args[0] == "accept")) {
      error = "no consent form is showing";
      return false;
    }
  } else if (c.verb == "state") {
    std::fputs((StateJson() + "\n").c_str(), stdout);
    // Flushed line by line, so a program reading through a pipe gets the state at once and not
    // when the buffer fills.
    std::fflush(stdout);
  } else {
    // Reached by a verb that Check accepts but that has no branch here; a new command needs both.
    error = "'" + c.verb + "' is not available yet";
    return false;
  }
  return true;
}

bool SimSession::Advertise(const ScriptCommand& c, std::string& error) {
  // The script's names are the settings' own keys and values.
  if (!engine::AdsPlatform::ApplySetting(c.args[0], c.args[1])) {
    error = "the ads network refused " + c.args[0] + " " + c.args[1];
    return false;
  }
  return true;
}

// Writes into the object the caller has opened, one flat field for each visible text below the
// given object, whose own text is not included. A text in Panel of the window Shop comes out as
// "Shop/Panel/Title".
void SimSession::AddTexts(Json& j, engine::GameObject* object, const std::string& path) {
  const engine::Transform* t = &object->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* o = t->GetChild(i)->gameObject();
    // Skipping the whole branch loses nothing, as nothing below an inactive object is active in
    // the hierarchy.
    if (!o->activeInHierarchy()) continue;
    const std::string childPath = path + "/" + o->name();
    // A disabled text is left out, but the walk still goes on into its children.
    if (const auto* text = o->GetComponent<engine::ui::Text>(); text != nullptr && text->enabled()) {
      j.Field(childPath, text->text);
    }
    AddTexts(j, o, childPath);
  }
}

// The same walk and the same flat paths as AddTexts, but without leaving out inactive branches.
// Plain containers get no entry of their own, yet their children are still visited.
void SimSession::AddWidgets(Json& j, engine::GameObject* object, const std::string& path) {
  // Hidden ones too: whether an icon or badge shows is what a reader wants to know.
  const engine::Transform* t = &object->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* o = t->GetChild(i)->gameObject();
    const std::string childPath = path + "/" + o->name();
    const auto* button = o->GetComponent<engine::ui::Selectable>();
    const auto* image = o->GetComponent<engine::ui::Image>();
    if (button != nullptr || image != nullptr) {
      j.Key(childPath).BeginObject();
      // A component that is absent counts as enabled, so an object with only an image is judged by
      // that image alone. With both present, either one being disabled makes the widget not shown.
      const bool enabled = (button == nullptr || button->enabled()) && (image == nullptr || image->enabled());
      j.Field("shown", o->activeInHierarchy() && enabled);
      if (button != nullptr) j.Field("interactable", button->IsInteractable());
      // The fill amount is given only for images drawn as filled, such as a progress ring; for
      // other types it would say nothing about what is seen.
      if (image != nullptr && image->type == engine::ui::ImageType::Filled) {
        j.Field("fill", Milli(image->fillAmount()));
      }
      j.EndObject();
    }
    AddWidgets(j, o, childPath);
  }
}

void SimSession::AddAdverts(Json& j) {
  // Without the data manager the fields are still written, as false and 0, so a reader finds the
  // same keys from the first frame on.
  DataMgr* data = DataMgr::HasInstance() ? DataMgr::Instance() : nullptr;
  j.Key("adverts").BeginObject();
  j.Field("rewardReady", data != nullptr && data->IsRewardADReady());
  j.Field("interReady", data != nullptr && data->IsInterstitialADReady());
  j.Field("rewardCount", data != nullptr && data->mKeyAdRewardCount ? data->mKeyAdRewardCount->Val() : 0);
  j.Field("interCount", data != nullptr && data->mKeyAdInterCount ? data->mKeyAdInterCount->Val() : 0);
  // The platform's screens: the advert on screen, if any, and the consent form.
  j.Key("showing");
  // Key and value are written apart because the value may be null, which Field cannot express.
  if (!engine::AdsPlatform::IsShowing()) {
    j.Null();
  } else {
    j.Value(engine::AdsPlatform::ShowingFormat() == engine::AdFormat::Rewarded ? "rewarded" : "interstitial");
  }
  j.Field("consentForm", engine::AdsPlatform::IsConsentFormShowing());
  j.EndObject();
}

void SimSession::AddFly(Json& j) {
  // A flight feature that is switched off counts as absent even if its manager exists: shown is
  // false, type is null and buttons is empty.
  FlyMgr* fly = FlyMgr::IsEnabled && FlyMgr::HasInstance() ? FlyMgr::Instance() : nullptr;
  const bool shown = fly != nullptr && fly->IsShowFly;
  j.Key("fly").BeginObject();
  j.Field("shown", shown);
  // The window is asked for only while a flight shows; it may still be missing then, and type is
  // null in that case.
  FlyWrapperWindow* plane = shown ? FlyWrapperWindow::Instance() : nullptr;
  j.Key("type");
  if (plane != nullptr) {
    j.Value(EnumName(plane->curRewardType));
  } else {
    j.Null();
  }
  j.Key("buttons").BeginObject();
  if (fly != nullptr) {
    for (const FlyBtnLogic& button : fly->mFlyBtnLogics) {
      // Buttons that are not showing are left out, so the presence of a type already says that its
      // button is up.
      if (button.IsShowFlyBtn) j.Field(EnumName(button.mFlyRewardType), Milli(button.mFlyBtnLeftTime()));
    }
  }
  j.EndObject();
  j.EndObject();
}

// Builds the one-line state and also empties the lists of tips and events, so each call reports
// what came since the one before. Calling it for a look in between takes those entries from the
// next state line.
std::string SimSession::StateJson() {
  Json j;
  j.BeginObject();
  j.Field("frame", FrameCount());
  j.Field("time", GameTime());
  CoinMgr* coins = CoinMgr::HasInstance() ? CoinMgr::Instance() : nullptr;
  j.Field("coins", coins ? coins->mCoin() : 0.0);
  j.Field("totalCoins", coins ? coins->mCoinBean().mTotalCoin() : 0.0);
  j.Field("diamonds", DataMgr::HasInstance() ? DataMgr::Instance()->mDiamond() : 0.0);
  // With no world manager yet, curWorld is 0 and the list of worlds is empty.
  FactoryDataMgr* worlds = FactoryDataMgr::HasInstance() ? FactoryDataMgr::Instance() : nullptr;
  j.Field("curWorld", worlds ? worlds->CurFacID() : 0);
  j.Key("worlds").BeginArray();
  if (worlds != nullptr) {
    // All worlds are listed, locked ones too, with the unlocked flag telling them apart; costs are
    // the current prices and not what has been paid.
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
    // Time left is given only while the boost runs, so a leftover value cannot be mistaken for an
    // active boost.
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
  // The name list gives the order and the cache gives the window. A name counts only if its window
  // exists and is really open, as the two containers need not agree at each moment.
  for (const std::string& name : windows.mOpenWinNames) {
    const auto it = windows.mCachedWins.find(name);
    if (it != windows.mCachedWins.end() && it->second != nullptr && it->second->hasOpen) open.emplace_back(name, it->second);
  }
  j.Key("windows").BeginArray();
  // The windows, texts and widgets sections all use this one collected list, so each name in the
  // first has an entry in the other two.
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
  // Cleared only once the tips have been written; the events below are handled the same way.
  mTips.clear();
  j.Key("widgets").BeginObject();
  for (const auto& [name, window] : open) {
    j.Key(name).BeginObject();
    AddWidgets(j, window->gameObject(), name);
    j.EndObject();
  }
  j.EndObject();
  // Both helpers write their own key and object, so they have to be called while the outer object
  // is open.
  AddAdverts(j);
  AddFly(j);
  j.Key("events").BeginArray();
  for (const auto& [channel, name] : mEvents) j.BeginObject().Field("channel", channel).Field("name", name).EndObject();
  j.EndArray();
  mEvents.clear();
  j.EndObject();
  return j.str();
}

// Has to run before Quit, which discards the report; afterwards, or when no report was asked for,
// it returns true without writing anything.
bool SimSession::WriteReport(std::string& error) {
  if (!mReport) return true;
  // The recorder's data is taken at the last moment so that it covers the whole run, and before
  // Write because the page is built there.
  if (ReportMgr::IsEnabled && ReportMgr::HasInstance()) mReport->TakeRecorder(*ReportMgr::Instance());
  return mReport->Write(mOptions.report, error);
}

// Takes down what Start set up, and does so once however often it is called. The game quits first,
// while the store, the clock and the event sink are still there for its closing save.
void SimSession::Quit() {
  if (mQuit) return;
  mQuit = true;
  // No launch means that Start failed before the boot, so there is no game to quit, only services
  // to remove.
  if (mLaunch != nullptr) QuitGame();
  if (mEventSink != 0) engine::Analytics::RemoveSink(mEventSink);
  mEventSink = 0;
  mReport.reset();
  // The engine is reset before the store and the clock go, so code that runs during the reset can
  // still reach them.
  engine::Engine::Get().Reset();
  engine::Prefs::Uninstall();
  engine::Clock::Set(nullptr);
}

}  // namespace pinloop::sim
