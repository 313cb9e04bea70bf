/*
 * Shows the available languages on a ready-made set of buttons and applies the one pressed.
 * Position ties the two together: Refresh labels button i with langs[i], and the listener from
 * InitCtrl passes the same i to OnClickLang, which looks the name up again. Labels are renewed on
 * opening, so a changed list needs no new listeners.
 */
#include "ui/LanguagesWindow.h"

#include <string>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "persist/DataMgr.h"
#include "ui/LanguagesArtWin.h"
#include "ui/QvButton.h"

namespace pinloop {

void LanguagesWindow::InitCtrl() {
  mLanguagesArtWin = gameObject()->GetComponent<QvArt::LanguagesArtWin>();
  if (mLanguagesArtWin == nullptr || mLanguagesArtWin->mBtnContainer == nullptr) return;
  mBtns = mLanguagesArtWin->mBtnContainer->GetComponentsInChildren<QvButton>(true);
  for (std::size_t i = 0; i < mBtns.size(); ++i) {
    // The index is captured by value, since the loop variable is gone by the time of a click.
    mBtns[i]->onClick().AddListener([this, i] { OnClickLang(static_cast<int>(i)); });
  }
}

void LanguagesWindow::OnPreOpen() {
  engine::Log::Info("LanguagesWindow PreOpen");
  Refresh();
}

void LanguagesWindow::Refresh() {
  const std::vector<std::string> langs = engine::Localization::Languages();
  engine::Log::Info(engine::Format("Refresh langs {0}", langs.size()));
  for (std::size_t i = 0; i < mBtns.size(); ++i) {
    const bool shown = i < langs.size();
    mBtns[i]->gameObject()->SetActive(shown);
    // With 5 buttons and 3 languages, buttons 3 and 4 stay hidden; languages beyond the last
    // button are not listed.
    if (!shown) continue;
    if (auto* label = mBtns[i]->gameObject()->GetComponentInChildren<engine::ui::Text>(true)) label->text = langs[i];
  }
}

void LanguagesWindow::InitMsg() {
  if (mLanguagesArtWin != nullptr && mLanguagesArtWin->mBtnClose != nullptr) {
    mCloseListener = mLanguagesArtWin->mBtnClose->onClick().AddListener([this] { CloseWindow(); });
  }
}

void LanguagesWindow::ClearMsg() {
  if (mLanguagesArtWin != nullptr && mLanguagesArtWin->mBtnClose != nullptr) {
    mLanguagesArtWin->mBtnClose->onClick().RemoveListener(mCloseListener);
  }
  mCloseListener = 0;
}

void LanguagesWindow::OnClickLang(int index) {
  CloseWindow();
  const std::vector<std::string> langs = engine::Localization::Languages();
  // The list is fetched anew, so it may be shorter than when the labels were set; an index past
  // its end changes nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= langs.size()) return;
  engine::Log::Info("OnSelectLang {index}=>{langs[index]}");
  DataMgr::Instance()->mLaungue(langs[static_cast<std::size_t>(index)]);
}

}  // namespace pinloop
