#include "ui/PopupTemplates.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FlyRewardArtWin.h"
#include "ui/FlyRewardWindow.h"
#include "ui/FlyWrapperArtWin.h"
#include "ui/FlyWrapperWindow.h"
#include "ui/ModelShowArtView.h"
#include "ui/NewFloorGetMoreArtWin.h"
#include "ui/NewFloorGetMoreWindow.h"
#include "ui/NewWorldArtWin.h"
#include "ui/NewWorldWindow.h"
#include "ui/OfflineArtWin.h"
#include "ui/OfflineWindow.h"
#include "ui/QvButton.h"
#include "ui/ScriptLocalization.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::ui::Color;

// Scale of a runner model shown in a popup: models are in world units, the
// layout in reference units.
constexpr float kModelScale = 110;

struct Look {
  WindowType layer;
  bool blockCtrl;
  OpenAnimType open;
  OpenAnimType close;
  float animTime;
};

constexpr Look kModalPopup{WindowType::Modal, true, OpenAnimType::ScaleAndAlpha, OpenAnimType::ScaleAndAlpha, 0.25F};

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

GameObject* Panel(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
  return B::Picture(parent, name, pos, size, "ui_panel", Color::Bytes(255, 250, 240))->gameObject();
}

// The colour a picture is drawn in where its sprite is not available (the
// player draws flat colours).
Color Tint(const std::string& sprite) {
  static const std::pair<const char*, Color> kTints[] = {
      {"btn_green", Color::Bytes(76, 175, 80)},     {"btn_orange", Color::Bytes(255, 152, 0)},
      {"btn_blue", Color::Bytes(33, 150, 243)},     {"btn_grey", Color::Bytes(150, 150, 150)},
      {"btn_close", Color::Bytes(230, 90, 80)},     {"icon_ad", Color::Bytes(255, 235, 59)},
      {"icon_coin", Color::Bytes(255, 193, 7)},     {"icon_diamond", Color::Bytes(0, 188, 212)},
      {"icon_lock", Color::Bytes(120, 120, 130)},   {"fly_plane", Color::Bytes(79, 195, 247)},
      {"slot_selected", Color::Bytes(255, 241, 118, 120)}, {"slot_glow", Color::Bytes(255, 213, 79, 140)},
      {"fly_AddHero", Color::Bytes(171, 71, 188)},  {"fly_AutoCollect", Color::Bytes(102, 187, 106)},
      {"fly_Boost", Color::Bytes(239, 83, 80)},     {"fly_Coin", Color::Bytes(255, 193, 7)},
      {"fly_Profit", Color::Bytes(66, 165, 245)},
  };
  for (const auto& [name, color] : kTints) {
    if (sprite == name) return color;
  }
  return Color::White();
}

engine::ui::Image* Picture(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& sprite) {
  return B::Picture(parent, name, pos, size, sprite, Tint(sprite));
}

// A picture that only decorates: touches go to what is behind it.
engine::ui::Image* Decor(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                         const std::string& sprite) {
  engine::ui::Image* image = Picture(parent, name, pos, size, sprite);
  image->raycastTarget = false;
  return image;
}

QvButton* TintedButton(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite, const std::string& label = {}, int fontSize = 36) {
  QvButton* button = B::Button(parent, name, pos, size, sprite, label, fontSize);
  button->gameObject()->GetComponent<engine::ui::Image>()->color = Tint(sprite);
  return button;
}

// A big purchase-style button with a white label and, for rewarded adverts, a
// badge in its corner.
QvButton* BigButton(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                    const std::string& sprite, const std::string& label, bool advert) {
  QvButton* button = TintedButton(parent, name, pos, size, sprite, label, 44);
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::ui::Text>(true)) text->color = Color::White();
  if (advert) Decor(button->gameObject(), "imgAD", {size.x / 2 - 30, size.y / 2 - 24}, {64, 52}, "icon_ad");
  return button;
}

engine::ui::Text* Title(GameObject* parent, float y, const std::string& text) {
  engine::ui::Text* title = B::Label(parent, "txtTitle", {0, y}, {540, 90}, text, 50);
  title->fontStyle = engine::ui::FontStyle::Bold;
  return title;
}

// Over a locked world: a card in the middle that leaves the world buttons at
// the sides and the screen's edges free, so the player can travel back.
GameObject* BuildNewWorld(GameObject* parent) {
  NewWorldWindow* window = nullptr;
  GameObject* root =
      NewWindow(parent, {WindowType::Normal, false, OpenAnimType::Scale, OpenAnimType::None, 0.25F}, window);
  GameObject* panel = Panel(root, "bg", {0, 40}, {560, 560});
  auto* art = root->AddComponent<QvArt::NewWorldArtWin>();
  Title(panel, 210, ScriptLocalization::ENTER_NEXT_WORLD_());
  Decor(panel, "imgLock", {0, 70}, {150, 150}, "icon_lock");
  Decor(panel, "imgCoin", {-120, -50}, {64, 64}, "icon_coin");
  art->mTextCost = B::Label(panel, "mTextCost", {30, -50}, {280, 80}, "0", 52);
  art->mBtnEnter = BigButton(panel, "mBtnEnter", {0, -180}, {440, 130}, "btn_green", ScriptLocalization::UNLOCK_(), false);
  return root;
}

// One model slot: the button, the turning container and the two highlights.
QvArt::ModelShowArtView* ModelSlot(GameObject* parent, const std::string& name, engine::Vector2 pos,
                                   engine::Vector2 size) {
  GameObject* slot = B::Node(parent, name, pos, size);
  auto* art = slot->AddComponent<QvArt::ModelShowArtView>();
  art->mSelectedEffect = Decor(slot, "mSelectedEffect", {0, 0}, size, "slot_selected")->gameObject();
  art->mFinalSelectEffect = Decor(slot, "mFinalSelectEffect", {0, 0}, size, "slot_glow")->gameObject();
  art->mMainBtn = TintedButton(slot, "mMainBtn", {0, 0}, size, "slot_bg");
  art->mMainBtn->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Clear();
  art->mModelRotateContainer = B::Node(slot, "mModelRotateContainer", {0, -size.y / 4}, {0, 0});
  art->mModelRotateContainer->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  return art;
}

GameObject* BuildNewFloor(GameObject* parent) {
  NewFloorGetMoreWindow* window = nullptr;
  GameObject* root = NewWindow(parent, kModalPopup, window);
  B::Shade(root);
  GameObject* panel = Panel(root, "bg", {0, 0}, {640, 940});
  auto* art = root->AddComponent<QvArt::NewFloorGetMoreArtWin>();
  Title(panel, 390, "NEW LEVEL!");
  art->mModelShowView = ModelSlot(panel, "mModelShowView", {0, 150}, {380, 380});
  Decor(panel, "imgCoin", {-130, -110}, {64, 64}, "icon_coin");
  art->mPrice = B::Label(panel, "mPrice", {30, -110}, {300, 80}, "+0", 56);
  art->btnMore = BigButton(panel, "btnMore", {0, -260}, {480, 130}, "btn_orange", ScriptLocalization::FREE(), true);
  art->btnOK = BigButton(panel, "btnOK", {0, -395}, {320, 100}, "btn_green", ScriptLocalization::O_K(), false);
  return root;
}

GameObject* BuildOffline(GameObject* parent) {
  OfflineWindow* window = nullptr;
  GameObject* root = NewWindow(parent, kModalPopup, window);
  B::Shade(root);
  GameObject* panel = Panel(root, "bg", {0, 0}, {640, 900});
  auto* art = root->AddComponent<QvArt::OfflineArtWin>();
  Title(panel, 370, ScriptLocalization::OfflineTitle());
  Decor(panel, "imgCoin", {0, 210}, {180, 180}, "icon_coin");
  art->txtCount = B::Label(panel, "txtCount", {0, 70}, {520, 100}, "0", 68);
  art->btnAD = BigButton(panel, "btnAD", {0, -80}, {480, 130}, "btn_orange", "x2", true);
  art->btnDiamond = BigButton(panel, "btnDiamond", {0, -225}, {480, 120}, "btn_blue", "", false);
  GameObject* diamond = art->btnDiamond->gameObject();
  B::Label(diamond, "txtMulti", {-120, 0}, {160, 100}, "x3", 44)->color = Color::White();
  Decor(diamond, "imgDiamond", {50, 0}, {60, 60}, "icon_diamond");
  art->txtCost = B::Label(diamond, "txtCost", {140, 0}, {120, 100}, "50", 40);
  art->txtCost->color = Color::White();
  art->btnClose = BigButton(panel, "btnClose", {0, -365}, {320, 96}, "btn_grey", "Close", false);
  return root;
}

// The overlay covers the screen without catching touches: only the plane does.
GameObject* BuildFlyWrapper(GameObject* parent) {
  FlyWrapperWindow* window = nullptr;
  GameObject* root =
      NewWindow(parent, {WindowType::Normal, false, OpenAnimType::None, OpenAnimType::None, 0.3F}, window);
  auto* art = root->AddComponent<QvArt::FlyWrapperArtWin>();
  GameObject* plane = B::Node(root, "mFlyRewardTrans", {FlyWrapperWindow::kUnitsPerOffset * 4, 0}, {220, 150});
  art->mFlyRewardTrans = &plane->transform();
  art->btnReward = TintedButton(plane, "btnReward", {0, 0}, {220, 150}, "fly_plane");
  art->rewardModelContainer = B::Node(plane, "rewardModelContainer", {0, -10}, {100, 100});
  for (const FlyRewardType type : EnumMembers(FlyRewardType{})) {
    const std::string name(EnumName(type));
    Decor(art->rewardModelContainer, name, {0, 0}, {96, 96}, "fly_" + name);
  }
  return root;
}

GameObject* BuildFlyReward(GameObject* parent) {
  FlyRewardWindow* window = nullptr;
  GameObject* root = NewWindow(parent, {WindowType::Modal, true, OpenAnimType::Alpha, OpenAnimType::Alpha, 0.2F}, window);
  B::Shade(root);
  auto* art = root->AddComponent<QvArt::FlyRewardArtWin>();
  GameObject* bg = Panel(root, "bg", {0, 0}, {620, 800});
  art->bg = bg;
  art->btnClose = TintedButton(bg, "btnClose", {245, 335}, {96, 96}, "btn_close", "X", 44);
  art->txtTitle = Title(bg, 300, "");
  art->imgIcon = Decor(bg, "imgIcon", {0, 100}, {240, 240}, "");
  art->mContainerOfHeroModel = B::Node(bg, "mContainerOfHeroModel", {0, 40}, {0, 0});
  art->mContainerOfHeroModel->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  art->mContainerOfHeroModel->SetActive(false);
  art->txtDesc = B::Label(bg, "txtDesc", {0, -90}, {560, 130}, "", 42);
  art->txtReward = B::Label(bg, "txtReward", {0, -90}, {560, 110}, "", 66);
  art->btnSumit = BigButton(bg, "btnSumit", {0, -270}, {480, 140}, "btn_orange", ScriptLocalization::Claim(), true);
  return root;
}

template <typename T>
void Register(engine::PrefabFactory factory) {
  engine::Prefabs::Register("ui/Win_" + engine::TypeName<T>(), std::move(factory));
}

}  // namespace

void RegisterPopupTemplates() {
  Register<NewWorldWindow>(BuildNewWorld);
  Register<NewFloorGetMoreWindow>(BuildNewFloor);
  Register<OfflineWindow>(BuildOffline);
  Register<FlyWrapperWindow>(BuildFlyWrapper);
  Register<FlyRewardWindow>(BuildFlyReward);
}

}  // namespace pinloop
