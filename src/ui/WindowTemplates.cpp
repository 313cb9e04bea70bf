#include "ui/WindowTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinArtWin.h"
#include "ui/CoinWindow.h"
#include "ui/EffectTemplates.h"
#include "ui/GalleryTemplates.h"
#include "ui/LanguagesArtWin.h"
#include "ui/LanguagesWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowTemplate.h"
#include "ui/MsgTipArtWin.h"
#include "ui/MsgTipWindow.h"
#include "ui/PopupTemplates.h"
#include "ui/QvButton.h"
#include "ui/RateArtWin.h"
#include "ui/RateWindow.h"
#include "ui/SettingsArtWin.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::ui::Color;

// Languages the list has room for; buttons beyond the offered ones hide.
constexpr int kLanguageButtons = 8;

struct Look {
  WindowType layer;
  bool blockCtrl;
  OpenAnimType open;
  OpenAnimType close;
  float animTime;
};

constexpr Look kPopup{WindowType::Modal, true, OpenAnimType::Scale, OpenAnimType::Scale, 0.25F};

template <typename T>
GameObject* NewWindow(GameObject* parent, const Look& look, T*& window) {
  GameObject* root = B::Root(parent, "Win_" + engine::TypeName<T>());
  window = root->AddComponent<T>();
  auto* info = root->AddComponent<WindowInfo>();
  info->windowType = look.layer;
  info->mBlockCtrl = look.blockCtrl;
  info->openAnimType = look.open;
  info->closeAnimType = look.close;
  info->animTime = look.animTime;
  return root;
}

engine::ui::Image* Panel(GameObject* root, engine::Vector2 size) {
  return B::Picture(root, "bg", {0, 0}, size, "ui_panel", Color::Bytes(255, 250, 240));
}

GameObject* BuildLoading(GameObject* parent) {
  LoadingWindow* window = nullptr;
  // Over everything, blocking the world until start-up closes it.
  GameObject* root = NewWindow(parent, {WindowType::System, true, OpenAnimType::None, OpenAnimType::Alpha, 0.3F}, window);
  engine::ui::Image* background = B::Shade(root, 1);
  background->color = Color::Bytes(40, 44, 70);
  background->sprite = "loading_bg";
  B::Picture(root, "imgLogo", {0, 160}, {420, 420}, "logo");
  B::Label(root, "txtLoading", {0, -420}, {600, 80}, "Loading...", 40)->color = Color::White();
  return root;
}

GameObject* BuildMsgTip(GameObject* parent) {
  MsgTipWindow* window = nullptr;
  // A tip never stops the player: no block, no shade.
  GameObject* root = NewWindow(parent, {WindowType::Tips, false, OpenAnimType::Alpha, OpenAnimType::None, 0.2F}, window);
  auto* art = root->AddComponent<QvArt::MsgTipArtWin>();
  art->btnClose = B::Button(root, "btnClose", {0, 180}, {640, 120}, "tip_bg");
  art->btnClose->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Bytes(0, 0, 0, 190);
  art->txtTitle = B::Label(art->btnClose->gameObject(), "txtTitle", {0, 0}, {600, 100}, "", 34);
  art->txtTitle->color = Color::White();
  return root;
}

// A switch row: its name on the left, the button "mBtn<Name>" with its images
// "mImg<Name>On" / "mImg<Name>Off" on the right.
QvButton* SwitchRow(GameObject* panel, const std::string& name, float y, engine::ui::Image*& on,
                    engine::ui::Image*& off) {
  B::Label(panel, "txt" + name, {-130, y}, {280, 80}, name, 36);
  QvButton* button = B::Button(panel, "mBtn" + name, {160, y}, {160, 80}, "switch_bg");
  on = B::Picture(button->gameObject(), "mImg" + name + "On", {0, 0}, {160, 80}, "switch_on");
  off = B::Picture(button->gameObject(), "mImg" + name + "Off", {0, 0}, {160, 80}, "switch_off");
  // The button takes the touch, whichever image shows.
  on->raycastTarget = false;
  off->raycastTarget = false;
  return button;
}

GameObject* BuildSettings(GameObject* parent) {
  SettingsWindow* window = nullptr;
  GameObject* root = NewWindow(parent, kPopup, window);
  B::Shade(root);
  GameObject* panel = Panel(root, {620, 780})->gameObject();
  auto* art = root->AddComponent<QvArt::SettingsArtWin>();
  B::Label(panel, "txtTitle", {0, 320}, {400, 80}, "Settings", 48);
  art->mBtnClose = B::Button(panel, "mBtnClose", {260, 340}, {80, 80}, "btn_close", "X");
  art->mBtnSound = SwitchRow(panel, "Sound", 190, art->mImgSoundOn, art->mImgSoundOff);
  art->mBtnMusic = SwitchRow(panel, "Music", 70, art->mImgMusicOn, art->mImgMusicOff);
  art->mBtnVibration = SwitchRow(panel, "Vibration", -50, art->mImgVibrationOn, art->mImgVibrationOff);
  B::Label(panel, "txtLanguage", {-130, -170}, {280, 80}, "Language", 36);
  art->mBtnLanguage = B::Button(panel, "mBtnLanguage", {120, -170}, {240, 80}, "btn_language");
  art->mTxtLanguage = B::Label(art->mBtnLanguage->gameObject(), "mTxtLanguage", {0, 0}, {230, 80}, "", 32);
  return root;
}

GameObject* BuildRate(GameObject* parent) {
  RateWindow* window = nullptr;
  GameObject* root = NewWindow(parent, {WindowType::Modal, true, OpenAnimType::ScaleAndAlpha,
                                        OpenAnimType::ScaleAndAlpha, 0.25F},
                               window);
  B::Shade(root);
  GameObject* panel = Panel(root, {600, 460})->gameObject();
  auto* art = root->AddComponent<QvArt::RateArtWin>();
  B::Label(panel, "txtTitle", {0, 90}, {540, 160}, "Do you like this game?", 44);
  art->btnYes = B::Button(panel, "btnYes", {-130, -130}, {220, 90}, "btn_green", "Yes");
  art->btnNo = B::Button(panel, "btnNo", {130, -130}, {220, 90}, "btn_grey", "No");
  return root;
}

GameObject* BuildLanguages(GameObject* parent) {
  LanguagesWindow* window = nullptr;
  GameObject* root = NewWindow(parent, kPopup, window);
  B::Shade(root);
  GameObject* panel = Panel(root, {620, 980})->gameObject();
  auto* art = root->AddComponent<QvArt::LanguagesArtWin>();
  B::Label(panel, "txtTitle", {0, 430}, {400, 80}, "Language", 48);
  art->mBtnClose = B::Button(panel, "mBtnClose", {260, 440}, {80, 80}, "btn_close", "X");
  art->mBtnContainer = B::Node(panel, "mBtnContainer", {0, -40}, {520, 800});
  for (int i = 0; i < kLanguageButtons; ++i) {
    B::Button(art->mBtnContainer, "btnLang" + std::to_string(i), {0, 350 - 100.0F * static_cast<float>(i)},
              {460, 84}, "btn_language", "-", 36);
  }
  return root;
}

// The balances along the top edge; the bar never blocks the world.
GameObject* BuildCoin(GameObject* parent) {
  CoinWindow* window = nullptr;
  GameObject* root = NewWindow(parent, {WindowType::Coins, false, OpenAnimType::None, OpenAnimType::None, 0.3F}, window);
  auto* art = root->AddComponent<QvArt::CoinArtWin>();
  GameObject* coin = B::Picture(root, "bgCoin", {-180, 600}, {300, 70}, "coin_bar_bg", Color::Bytes(0, 0, 0, 120))
                         ->gameObject();
  art->mImgCoin = B::Picture(coin, "mImgCoin", {-115, 0}, {64, 64}, "icon_coin");
  art->mTxtCoin = B::Label(coin, "mTxtCoin", {35, 0}, {220, 64}, "0", 36);
  art->mTxtCoin->color = Color::White();
  art->mGoDiamond = B::Picture(root, "mGoDiamond", {180, 600}, {300, 70}, "coin_bar_bg", Color::Bytes(0, 0, 0, 120))
                        ->gameObject();
  art->mImgDiamond = B::Picture(art->mGoDiamond, "mImgDiamond", {-115, 0}, {64, 64}, "icon_diamond");
  art->mTxtDiamond = B::Label(art->mGoDiamond, "mTxtDiamond", {35, 0}, {220, 64}, "0", 36);
  art->mTxtDiamond->color = Color::White();
  // The bar lies over the world: touches pass through it.
  for (engine::ui::Image* image : {art->mImgCoin, art->mImgDiamond}) image->raycastTarget = false;
  coin->GetComponent<engine::ui::Image>()->raycastTarget = false;
  art->mGoDiamond->GetComponent<engine::ui::Image>()->raycastTarget = false;
  return root;
}

template <typename T>
void Register(engine::PrefabFactory factory) {
  engine::Prefabs::Register("ui/Win_" + engine::TypeName<T>(), std::move(factory));
}

}  // namespace

void RegisterWindowTemplates() {
  Register<LoadingWindow>(BuildLoading);
  Register<MsgTipWindow>(BuildMsgTip);
  Register<SettingsWindow>(BuildSettings);
  Register<RateWindow>(BuildRate);
  Register<LanguagesWindow>(BuildLanguages);
  Register<CoinWindow>(BuildCoin);
  Register<MainWindow>(BuildMainWindow);
  RegisterPopupTemplates();
  RegisterGalleryTemplates();
  RegisterEffectTemplates();
}

}  // namespace pinloop
