/*
 * Opens the shipped popup templates and works them by simulated touches, checking widget wiring,
 * canvas layers, timing and clean-up after closing. Windows are reached through their singletons,
 * and the log, the stored settings and the window events show what a tap caused. Timings are
 * counted in frames at 60 per second. Several tests rely on the order of effects, such as the
 * language list being closed before the language changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Rating.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "framework/Send.h"
#include "persist/DataMgr.h"
#include "ui/LanguagesArtWin.h"
#include "ui/LanguagesWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/MsgTipArtWin.h"
#include "ui/MsgTipWindow.h"
#include "ui/QvButton.h"
#include "ui/RateWindow.h"
#include "ui/ScriptLocalization.h"
#include "ui/SettingsArtWin.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowTemplates.h"

namespace pinloop::test {
namespace {

using engine::ui::UIDriver;
using ::testing::ElementsAre;

class PopupWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The tests below expect English at the start, so the locales are emptied instead of being
    // taken from the machine.
    engine::Localization::SetSystemLocales({});
    RegisterWindowTemplates();
    DataMgr::Instance()->Init("");
  }
  // Taps through the event system, so the layout must let the touch reach it.
  void Tap(const std::string& path) { EXPECT_TRUE(UIDriver::PressThroughEvents(path)) << path; }
  static bool Shown(const engine::Component* widget) { return widget->gameObject()->activeInHierarchy(); }
};

TEST_F(PopupWindowsTest, TemplatesNameEveryWidgetLikeItsField) {
  SettingsWindow* settings = SettingsWindow::Instance();
  ASSERT_NE(settings, nullptr);
  const auto* art = settings->gameObject()->GetComponent<QvArt::SettingsArtWin>();
  const struct {
    const engine::Component* widget;
    const char* name;
  } fields[] = {
      {art->mBtnClose, "mBtnClose"},         {art->mBtnSound, "mBtnSound"},
      {art->mImgSoundOn, "mImgSoundOn"},     {art->mImgSoundOff, "mImgSoundOff"},
      {art->mBtnMusic, "mBtnMusic"},         {art->mImgMusicOn, "mImgMusicOn"},
      {art->mImgMusicOff, "mImgMusicOff"},   {art->mBtnVibration, "mBtnVibration"},
      {art->mImgVibrationOn, "mImgVibrationOn"}, {art->mImgVibrationOff, "mImgVibrationOff"},
      {art->mBtnLanguage, "mBtnLanguage"},   {art->mTxtLanguage, "mTxtLanguage"},
  };
  for (const auto& f : fields) {
    // Must be an ASSERT, because the next check dereferences the widget.
    ASSERT_NE(f.widget, nullptr) << f.name;
    EXPECT_EQ(f.widget->gameObject()->name(), f.name);
  }
  const auto* tip = MsgTipWindow::Instance()->gameObject()->GetComponent<QvArt::MsgTipArtWin>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->txtTitle->gameObject()->name(), "txtTitle");
  EXPECT_EQ(tip->btnClose->gameObject()->name(), "btnClose");
  // This template carries no animation, so code that uses the field has to accept null.
  EXPECT_EQ(tip->m_anim, nullptr);
  EXPECT_EQ(engine::ui::FindByPath("Win_RateWindow/btnYes"), nullptr) << "created hidden, found through its window";
  RateWindow::OpenWindow();
  EXPECT_NE(engine::ui::FindByPath("Win_RateWindow/btnYes"), nullptr);
  EXPECT_NE(engine::ui::FindByPath("Win_RateWindow/btnNo"), nullptr);
  const auto* langs = LanguagesWindow::Instance()->gameObject()->GetComponent<QvArt::LanguagesArtWin>();
  EXPECT_EQ(langs->mBtnContainer->name(), "mBtnContainer");
  EXPECT_EQ(langs->mBtnClose->gameObject()->name(), "mBtnClose");
}

TEST_F(PopupWindowsTest, WindowsSitOnTheirLayersAndOnlyPopupsBlock) {
  // Asking for each instance creates its window. The tip is the one window here that leaves the
  // controls usable, which suits a message that goes away by itself.
  const struct {
    BaseWindow* window;
    engine::ui::Canvas* canvas;
    bool blocks;
  } cases[] = {
      {LoadingWindow::Instance(), mRoot->systemCanvas, true},
      {MsgTipWindow::Instance(), mRoot->tipCanvas, false},
      {SettingsWindow::Instance(), mRoot->modalCanvas, true},
      {RateWindow::Instance(), mRoot->modalCanvas, true},
      {LanguagesWindow::Instance(), mRoot->modalCanvas, true},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.window, nullptr);
    EXPECT_EQ(c.window->transform().parent(), &c.canvas->transform()) << c.window->windowTypeId().name;
    EXPECT_EQ(c.window->windowInfo()->mBlockCtrl, c.blocks) << c.window->windowTypeId().name;
  }
}

TEST_F(PopupWindowsTest, SecondTipReplacesTheTextWithoutRestartingTheTimer) {
  WindowEvents events;
  MsgTipWindow::Instance()->ShowTip("first");
  Frames(60);  // 1 s
  MsgTipWindow* tip = MsgTipWindow::Instance();
  tip->ShowTip("second");
  EXPECT_EQ(tip->mMsgTipArtWin->txtTitle->text, "second");
  EXPECT_EQ(Logs().Count("open window is open MsgTipWindow"), 1);
  // 60 + 50 frames is 1.83 s, past the 1.5 s counted from the first tip. Had the second tip
  // restarted the time, closing would not begin before 2.5 s. The window still counts as open
  // while it is closing.
  Frames(50);  // 1.83 s: closing
  EXPECT_TRUE(tip->IsClosing());
  EXPECT_TRUE(tip->hasOpen);
  Frames(12);  // 2.03 s: 1.5 s shown + 0.5 s closing
  EXPECT_FALSE(tip->hasOpen);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
  // The second ShowTip raised no second open event; it only changed the text.
  EXPECT_THAT(events.seen, ElementsAre("open:MsgTipWindow", "close:MsgTipWindow"));
}

TEST_F(PopupWindowsTest, TipClickShortensOnlyTheFirstPart) {
  MsgTipWindow* tip = MsgTipWindow::Instance();
  tip->ShowTip("tap me");
  Frames(30);
  Tap("Win_MsgTipWindow/btnClose");  // 2 frames
  EXPECT_TRUE(tip->IsClosing());
  Frames(10);
  Tap("Win_MsgTipWindow/btnClose");  // during the closing part: nothing changes
  // 10 + 2 + 18 frames make the 0.5 s of closing. If the second tap restarted that part, the tip
  // would still be open here.
  Frames(18);  // 0.5 s after the first tap
  EXPECT_FALSE(tip->hasOpen);

  // Shown again after it closed: a fresh display time.
  tip->ShowTip("again");
  // 80 frames is 1.33 s, within the display time; 45 more make 2.08 s, past the full 2 s. Time
  // left over from the earlier showing would spoil one of the two checks.
  Frames(80);
  EXPECT_TRUE(tip->hasOpen);
  Frames(45);
  EXPECT_FALSE(tip->hasOpen);
}

TEST_F(PopupWindowsTest, SettingsHideSoundAndMusicAndRedrawOnChanges) {
  DataMgr& data = *DataMgr::Instance();
  data.ToggleSound();  // whatever the stored settings
  SettingsWindow::OpenWindow();
  Frames(30);
  const auto& art = *SettingsWindow::Instance()->mSettingsArtWin;
  EXPECT_FALSE(Shown(art.mBtnSound));
  EXPECT_FALSE(Shown(art.mBtnMusic));
  EXPECT_TRUE(Shown(art.mImgVibrationOn));
  EXPECT_FALSE(Shown(art.mImgVibrationOff));
  EXPECT_EQ(art.mTxtLanguage->text, "English");
  EXPECT_TRUE(Logs().Contains("Refresh Lang Show English"));

  // The tap flips the stored value, the change is announced, and the open window redraws its icons
  // from that announcement.
  Tap("Win_SettingsWindow/mBtnVibration");
  EXPECT_FALSE(data.mVibration());
  EXPECT_TRUE(Logs().Contains("settingChange:Global_Vibration"));
  EXPECT_FALSE(Shown(art.mImgVibrationOn));
  EXPECT_TRUE(Shown(art.mImgVibrationOff));

  // Changes made while the window is open cause a redraw, which must not bring the hidden sound
  // and music buttons back.
  data.ToggleMusic();
  data.ToggleSound();
  EXPECT_FALSE(Shown(art.mBtnSound));
  EXPECT_FALSE(Shown(art.mBtnMusic));

  Tap("Win_SettingsWindow/mBtnClose");
  Frames(30);
  EXPECT_FALSE(SettingsWindow::Instance()->gameObject()->activeSelf());
  // Drops the messages from the changes above, so that only one caused after closing can fail the
  // check.
  Logs().Clear();
  data.ToggleVibration();  // closed: no longer listening
  EXPECT_FALSE(Logs().Contains("settingChange:"));
}

TEST_F(PopupWindowsTest, ChoosingALanguageClosesTheListFirstThenSwitches) {
  SettingsWindow::OpenWindow();
  Frames(30);
  Tap("Win_SettingsWindow/mBtnLanguage");
  EXPECT_TRUE(Logs().Contains("OnLang"));
  LanguagesWindow* list = LanguagesWindow::Instance();
  ASSERT_TRUE(list->hasOpen);
  Frames(30);

  const std::vector<std::string> langs = engine::Localization::Languages();
  ASSERT_EQ(langs.size(), 6U);
  EXPECT_TRUE(Logs().Contains("LanguagesWindow PreOpen"));
  EXPECT_TRUE(Logs().Contains("Refresh langs 6"));
  // The template has eight buttons for six languages; the last two are switched off, not removed.
  ASSERT_EQ(list->mBtns.size(), 8U);
  for (std::size_t i = 0; i < list->mBtns.size(); ++i) {
    const engine::GameObject* button = list->mBtns[i]->gameObject();
    EXPECT_EQ(button->activeSelf(), i < langs.size()) << i;
    if (i < langs.size()) {
      EXPECT_EQ(button->GetComponentInChildren<engine::ui::Text>(true)->text, langs[i]);
    }
  }

  const std::string before = ScriptLocalization::Yes();
  // Starts as true so that the test also fails if the change is never announced. The listener
  // records whether the list is open at the very moment of the switch.
  bool listOpenAtSwitch = true;
  const ListenerHandle watch = EventManager::AddListener<LGEventSettingChange>(
      [&](const LGEventSettingChange&) { listOpenAtSwitch = list->hasOpen; });
  Tap("Win_LanguagesWindow/btnLang2");
  // The listener holds references to local variables, so it has to be removed before they go out
  // of scope.
  EventManager::RemoveListener(watch);
  EXPECT_FALSE(listOpenAtSwitch);
  // The braces are literal text in the logged message, not placeholders filled in with values.
  EXPECT_TRUE(Logs().Contains("OnSelectLang {index}=>{langs[index]}"));
  EXPECT_EQ(DataMgr::Instance()->mLaungue(), langs[2]);
  EXPECT_EQ(engine::Localization::CurrentLanguage(), "Deutsch");
  EXPECT_EQ(before, "Yes");
  EXPECT_EQ(ScriptLocalization::Yes(), "Ja");
  EXPECT_EQ(SettingsWindow::Instance()->mSettingsArtWin->mTxtLanguage->text, "Deutsch");

  // A button beyond the list does nothing more than close.
  LanguagesWindow::OpenWindow();
  // Index 7 is the last button, but the languages end at 5. The call must not read past the list,
  // and the language stays as it was.
  list->OnClickLang(7);
  EXPECT_FALSE(list->hasOpen);
  EXPECT_EQ(DataMgr::Instance()->mLaungue(), "Deutsch");
}

TEST_F(PopupWindowsTest, RateYesAsksForTheReviewNoJustCloses) {
  const struct {
    const char* button;
    int requests;
  } cases[] = {{"btnNo", 0}, {"btnYes", 1}};
  // "No" comes first because the request count is compared as a running total: 0 after it, then 1
  // after "Yes".
  for (const auto& c : cases) {
    RateWindow::OpenWindow();
    Frames(30);
    Tap(std::string("Win_RateWindow/") + c.button);
    EXPECT_FALSE(RateWindow::Instance()->hasOpen) << c.button;
    EXPECT_EQ(engine::Rating::RequestCount(), c.requests) << c.button;
    Frames(30);
  }
  EXPECT_TRUE(Logs().Contains("Rating: review requested"));
}

TEST_F(PopupWindowsTest, LoadingFollowsProgressOnlyWhileOpen) {
  LoadingWindow::OpenWindow();
  EXPECT_TRUE(WindowMgr::Instance().IsBlockCtrl());
  Send::SendMsg(SendType::LoadingProgress, 0.5F);
  LoadingWindow* loading = LoadingWindow::Instance();
  EXPECT_FLOAT_EQ(loading->progress(), 0.5F);
  // A payload of the wrong type is ignored, and the last good progress of 0.5 stays.
  Send::SendMsg(SendType::LoadingProgress, std::string("not a number"));
  EXPECT_FLOAT_EQ(loading->progress(), 0.5F);
  WindowMgr::Instance().CloseWindow<LoadingWindow>();
  EXPECT_FALSE(WindowMgr::Instance().IsBlockCtrl());
  // Closing takes the window off the receiver list, so later progress messages no longer reach it.
  EXPECT_EQ(Send::Instance().ReceiverCount(SendType::LoadingProgress), 0U);
}

}  // namespace
}  // namespace pinloop::test
