/*
 * Shows the stored settings as on and off images plus a language name, and passes button clicks to
 * DataMgr. The toggle handlers don't repaint anything themselves: the window redraws from DataMgr
 * when LGEventSettingChange arrives. InitMsg attaches the event and button listeners, and ClearMsg
 * must undo both because they capture this window.
 */
#include "ui/SettingsWindow.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "persist/DataMgr.h"
#include "ui/LanguagesWindow.h"
#include "ui/QvButton.h"
#include "ui/SettingsArtWin.h"

namespace pinloop {

namespace {

void Show(engine::Component* widget, bool show) {
  if (widget != nullptr) widget->gameObject()->SetActive(show);
}

// Exactly one of the two images is active afterwards, if both exist. Without the button, the
// images are left as they are.
void ShowSwitch(const QvButton* button, engine::ui::Image* on, engine::ui::Image* off, bool value) {
  if (button == nullptr) return;
  Show(on, value);
  Show(off, !value);
}

}  // namespace

void SettingsWindow::InitCtrl() {
  mSettingsArtWin = gameObject()->GetComponent<QvArt::SettingsArtWin>();
  if (mSettingsArtWin == nullptr) return;
  // Refresh switches only the images, never these buttons' own objects, so it doesn't bring them
  // back.
  Show(mSettingsArtWin->mBtnSound, false);
  Show(mSettingsArtWin->mBtnMusic, false);
}

// Reads the settings again before opening, so changes made while the window was closed show up.
void SettingsWindow::OnPreOpen() { Refresh(); }

void SettingsWindow::Refresh() {
  if (mSettingsArtWin == nullptr) return;
  const QvArt::SettingsArtWin& art = *mSettingsArtWin;
  DataMgr& data = *DataMgr::Instance();
  ShowSwitch(art.mBtnSound, art.mImgSoundOn, art.mImgSoundOff, data.mSound());
  ShowSwitch(art.mBtnMusic, art.mImgMusicOn, art.mImgMusicOff, data.mMusic());
  ShowSwitch(art.mBtnVibration, art.mImgVibrationOn, art.mImgVibrationOff, data.mVibration());
  if (art.mTxtLanguage != nullptr) {
    engine::Log::Info("Refresh Lang Show " + data.mLaungue());
    art.mTxtLanguage->text = data.mLaungue();
  }
}

// Keeps the button with its listener id, because removal needs both. Absent buttons are skipped
// here, so ClearMsg can use each stored pointer without a null check.
void SettingsWindow::Listen(QvButton* button, void (SettingsWindow::*action)()) {
  if (button == nullptr) return;
  mListeners.emplace_back(button, button->onClick().AddListener([this, action] { (this->*action)(); }));
}

void SettingsWindow::InitMsg() {
  // Registered before the art check, so the removal in ClearMsg has its match even when the art
  // holder is absent.
  EventManager::AddListener<&SettingsWindow::OnSettingChange>(this);
  if (mSettingsArtWin == nullptr) return;
  const QvArt::SettingsArtWin& art = *mSettingsArtWin;
  Listen(art.mBtnClose, &SettingsWindow::OnClickClose);
  Listen(art.mBtnSound, &SettingsWindow::OnSound);
  Listen(art.mBtnMusic, &SettingsWindow::OnMusic);
  Listen(art.mBtnVibration, &SettingsWindow::OnVibration);
  Listen(art.mBtnLanguage, &SettingsWindow::OnLang);
}

void SettingsWindow::ClearMsg() {
  EventManager::RemoveListener<&SettingsWindow::OnSettingChange>(this);
  for (const auto& [button, id] : mListeners) button->onClick().RemoveListener(id);
  // Emptied so that a later InitMsg starts a new list and old ids aren't removed twice.
  mListeners.clear();
}

// Redraws everything whichever setting changed; the type is only logged.
void SettingsWindow::OnSettingChange(const LGEventSettingChange& e) {
  engine::Log::Info("settingChange:" + e.mSettingType);
  Refresh();
}

void SettingsWindow::OnClickClose() { CloseWindow(); }
void SettingsWindow::OnSound() { DataMgr::Instance()->ToggleSound(); }
void SettingsWindow::OnMusic() { DataMgr::Instance()->ToggleMusic(); }
void SettingsWindow::OnVibration() { DataMgr::Instance()->ToggleVibration(); }

// Opens the language list without closing this window.
void SettingsWindow::OnLang() {
  engine::Log::Info("OnLang");
  LanguagesWindow::OpenWindow();
}

}  // namespace pinloop
