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
#include "ui/Palette.h"
#include "ui/PopupTemplates.h"
#include "ui/QvButton.h"
#include "ui/RateArtWin.h"
#include "ui/RateWindow.h"
#include "ui/SettingsArtWin.h"
#include "ui/ScriptTerms.h"
#include "ui/SettingsWindow.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowTemplateRoot.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::ui::Color;

// Languages the list has room for; buttons beyond the offered ones hide.
constexpr int kLanguageButtons = 8;

constexpr B::WindowLook kPopup{WindowType::Modal, true, OpenAnimType::Scale, OpenAnimType::Scale, 0.25F};

// Cards sit a little below the middle: their top rows stay clear of the
// top of the screen (and of the debug panel of development builds), their
// buttons nearer the thumb.
GameObject* Panel(GameObject* root, engine::Vector2 size, float y = -60) { return B::Card(root, "bg", {0, y}, size); }

GameObject* BuildLoading(GameObject* parent) {
  LoadingWindow* window = nullptr;
  // Over everything, blocking the world until start-up closes it.
  GameObject* root = B::NewWindow(parent, {WindowType::System, true, OpenAnimType::None, OpenAnimType::Alpha, 0.3F}, window);
  engine::ui::Image* background = B::Shade(root, 1);
  background->color = Color::Bytes(38, 46, 86);
  B::Icon(root, "imgLogo", {0, 190}, {300, 300}, "icon_coin");
  engine::ui::Text* name = B::WhiteLabel(root, "txtName", {0, -40}, {660, 120}, B::Term(ScriptTerms::App_Name), 72);
  name->color = Palette::kGold;
  // A bar that only says "wait": nothing reports the progress.
  B::Flat(root, "bgBar", {0, -400}, {460, 28}, Palette::kHud);
  B::Flat(root, "imgBar", {-80, -400}, {300, 20}, Palette::kGold);
  B::WhiteLabel(root, "txtLoading", {0, -460}, {600, 70}, "Loading...", 36);
  return root;
}

GameObject* BuildMsgTip(GameObject* parent) {
  MsgTipWindow* window = nullptr;
  // A tip never stops the player: no block, no shade.
  GameObject* root = B::NewWindow(parent, {WindowType::Tips, false, OpenAnimType::Alpha, OpenAnimType::None, 0.2F}, window);
  auto* art = root->AddComponent<QvArt::MsgTipArtWin>();
  art->btnClose = B::Button(root, "btnClose", {0, 180}, {660, 130}, "");
  art->btnClose->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Bytes(20, 24, 44, 215);
  art->txtTitle = B::WhiteLabel(art->btnClose->gameObject(), "txtTitle", {0, 0}, {620, 116}, "", 34);
  return root;
}

// A switch row: the button "mBtn<Name>" with its images "mImg<Name>On" /
// "mImg<Name>Off" on the right and its name on the left. The name belongs to
// the button, so a switch the window hides takes its name along.
QvButton* SwitchRow(GameObject* panel, const std::string& name, float y, engine::ui::Image*& on,
                    engine::ui::Image*& off) {
  constexpr engine::Vector2 kSwitch{180, 88};
  QvButton* button = B::Button(panel, "mBtn" + name, {150, y}, kSwitch, "");
  button->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Clear();
  GameObject* object = button->gameObject();
  B::Label(object, "txt" + name, {-290, 0}, {300, 80}, name, 36);
  // The button takes the touch, whichever image shows.
  on = B::Flat(object, "mImg" + name + "On", {0, 0}, kSwitch, Palette::kGreen);
  B::Flat(on->gameObject(), "imgKnob", {46, 0}, {76, 72}, Palette::kWhite);
  B::WhiteLabel(on->gameObject(), "txtOn", {-44, 0}, {84, 72}, "ON", 28);
  off = B::Flat(object, "mImg" + name + "Off", {0, 0}, kSwitch, Palette::kGrey);
  B::Flat(off->gameObject(), "imgKnob", {-46, 0}, {76, 72}, Palette::kWhite);
  B::WhiteLabel(off->gameObject(), "txtOff", {44, 0}, {84, 72}, "OFF", 28);
  return button;
}

GameObject* BuildSettings(GameObject* parent) {
  SettingsWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, kPopup, window);
  B::Shade(root)->color = Palette::kShade;
  // The window offers vibration and language; the sound and music rows below
  // them are hidden by the window, so the card is sized for the first two.
  constexpr engine::Vector2 kCard{620, 460};
  GameObject* panel = Panel(root, kCard);
  auto* art = root->AddComponent<QvArt::SettingsArtWin>();
  B::Ribbon(panel, kCard, B::Term(ScriptTerms::Settings), Palette::kBlue);
  art->mBtnClose = B::CloseButton(panel, "mBtnClose", kCard);
  art->mBtnVibration = SwitchRow(panel, "Vibration", 50, art->mImgVibrationOn, art->mImgVibrationOff);
  B::Label(panel, "txtLanguage", {-140, -90}, {300, 80}, B::Term(ScriptTerms::Language), 36);
  art->mBtnLanguage = B::Raised(panel, "mBtnLanguage", {150, -90}, {240, 92}, Palette::kBlue);
  art->mTxtLanguage = B::WhiteLabel(art->mBtnLanguage->gameObject(), "mTxtLanguage", {0, B::kLip / 2}, {230, 80}, "", 30);
  art->mBtnSound = SwitchRow(panel, "Sound", -230, art->mImgSoundOn, art->mImgSoundOff);
  art->mBtnMusic = SwitchRow(panel, "Music", -350, art->mImgMusicOn, art->mImgMusicOff);
  return root;
}

GameObject* BuildRate(GameObject* parent) {
  RateWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, {WindowType::Modal, true, OpenAnimType::ScaleAndAlpha,
                                        OpenAnimType::ScaleAndAlpha, 0.25F},
                               window);
  B::Shade(root)->color = Palette::kShade;
  constexpr engine::Vector2 kCard{600, 480};
  GameObject* panel = Panel(root, kCard);
  auto* art = root->AddComponent<QvArt::RateArtWin>();
  B::Label(panel, "txtStars", {0, 150}, {500, 90}, "\u2605\u2605\u2605\u2605\u2605", 64)->color = Palette::kGold;
  B::Label(panel, "txtTitle", {0, 30}, {540, 130}, B::Term(ScriptTerms::Do_you_like_this_game_), 42);
  art->btnYes = B::Raised(panel, "btnYes", {-132, -140}, {236, 104}, Palette::kGreen, B::Term(ScriptTerms::Yes), 40);
  art->btnNo = B::Raised(panel, "btnNo", {132, -140}, {236, 104}, Palette::kGrey, B::Term(ScriptTerms::No), 40);
  return root;
}

GameObject* BuildLanguages(GameObject* parent) {
  LanguagesWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, kPopup, window);
  B::Shade(root)->color = Palette::kShade;
  // Two columns, so the card stays short whatever the number of languages.
  constexpr engine::Vector2 kCard{640, 560};
  GameObject* panel = Panel(root, kCard, -50);
  auto* art = root->AddComponent<QvArt::LanguagesArtWin>();
  B::Ribbon(panel, kCard, B::Term(ScriptTerms::Language), Palette::kBlue);
  art->mBtnClose = B::CloseButton(panel, "mBtnClose", kCard);
  art->mBtnContainer = B::Node(panel, "mBtnContainer", {0, -56}, {600, 420});
  for (int i = 0; i < kLanguageButtons; ++i) {
    const float x = i % 2 == 0 ? -147 : 147;
    const float y = 150 - 100.0F * static_cast<float>(i / 2);
    B::Raised(art->mBtnContainer, "btnLang" + std::to_string(i), {x, y}, {280, 88}, Palette::kTeal, "-", 34);
  }
  return root;
}

// The balances along the top edge, pinned to it; the bar never blocks the world.
GameObject* BuildCoin(GameObject* parent) {
  CoinWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, {WindowType::Coins, false, OpenAnimType::None, OpenAnimType::None, 0.3F}, window);
  auto* art = root->AddComponent<QvArt::CoinArtWin>();
  GameObject* top = B::Pinned(root, "Top", {0.5F, 1}, {0, -58}, {750, 0});
  GameObject* coin = B::Flat(top, "bgCoin", {0, 0}, {300, 76}, Palette::kHud)->gameObject();
  art->mImgCoin = B::Icon(coin, "mImgCoin", {-116, 0}, {68, 68}, "icon_coin");
  art->mTxtCoin = B::WhiteLabel(coin, "mTxtCoin", {34, 0}, {220, 68}, "0", 38);
  art->mTxtCoin->wrap = false;
  // Shown only where diamonds are on; right of the coins, short of the corner.
  art->mGoDiamond = B::Flat(top, "mGoDiamond", {255, 0}, {190, 76}, Palette::kHud)->gameObject();
  art->mImgDiamond = B::Icon(art->mGoDiamond, "mImgDiamond", {-64, 0}, {56, 56}, "icon_diamond");
  art->mTxtDiamond = B::WhiteLabel(art->mGoDiamond, "mTxtDiamond", {26, 0}, {130, 68}, "0", 32);
  art->mTxtDiamond->wrap = false;
  return root;
}

}  // namespace

void RegisterWindowTemplates() {
  B::RegisterTemplate<LoadingWindow>(BuildLoading);
  B::RegisterTemplate<MsgTipWindow>(BuildMsgTip);
  B::RegisterTemplate<SettingsWindow>(BuildSettings);
  B::RegisterTemplate<RateWindow>(BuildRate);
  B::RegisterTemplate<LanguagesWindow>(BuildLanguages);
  B::RegisterTemplate<CoinWindow>(BuildCoin);
  B::RegisterTemplate<MainWindow>(BuildMainWindow);
  RegisterPopupTemplates();
  RegisterGalleryTemplates();
  RegisterEffectTemplates();
}

}  // namespace pinloop
