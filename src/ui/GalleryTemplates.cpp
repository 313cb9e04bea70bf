#include "ui/GalleryTemplates.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BallsInfoView.h"
#include "ui/BallsInfoWindow.h"
#include "ui/HeroSelectArtWin.h"
#include "ui/HeroSelectWindow.h"
#include "ui/ModelShowArtView.h"
#include "ui/QvButton.h"
#include "ui/ScriptLocalization.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Color;

// Height of a gallery row and the distance between two rows' centres.
constexpr float kRowHeight = 120;
constexpr float kRowStep = 130;
// Models are in world units, the layout in reference units.
constexpr float kGalleryModelScale = 80;
constexpr float kChoiceModelScale = 95;

const Color kPanel = Color::Bytes(255, 250, 240);
const Color kRow = Color::Bytes(244, 236, 222);
const Color kGreen = Color::Bytes(76, 175, 80);
const Color kOrange = Color::Bytes(255, 152, 0);
const Color kBlue = Color::Bytes(33, 150, 243);
const Color kClose = Color::Bytes(230, 90, 80);
const Color kBadge = Color::Bytes(255, 235, 59);
const Color kLock = Color::Bytes(120, 120, 130);

template <typename T>
GameObject* NewWindow(GameObject* parent, T*& window) {
  GameObject* root = B::Root(parent, "Win_" + engine::TypeName<T>());
  window = root->AddComponent<T>();
  auto* info = root->AddComponent<WindowInfo>();
  info->windowType = WindowType::Modal;
  info->mBlockCtrl = true;
  info->openAnimType = OpenAnimType::ScaleAndAlpha;
  info->closeAnimType = OpenAnimType::ScaleAndAlpha;
  info->animTime = 0.25F;
  return root;
}

// A picture that only decorates: touches go to what is behind it.
engine::ui::Image* Decor(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                         const std::string& sprite, Color color) {
  engine::ui::Image* image = B::Picture(parent, name, pos, size, sprite, color);
  image->raycastTarget = false;
  return image;
}

QvButton* Colored(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& sprite,
                  Color color, const std::string& label, int fontSize) {
  QvButton* button = B::Button(parent, name, pos, size, sprite, label, fontSize);
  button->gameObject()->GetComponent<engine::ui::Image>()->color = color;
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::ui::Text>(true)) {
    text->color = Color::White();
    text->fontStyle = engine::ui::FontStyle::Bold;
  }
  return button;
}

engine::ui::Text* Title(GameObject* parent, float y, const std::string& text) {
  engine::ui::Text* title = B::Label(parent, "txtTitle", {0, y}, {480, 90}, text, 50);
  title->fontStyle = engine::ui::FontStyle::Bold;
  return title;
}

// One gallery row, left to right: the model (or the lock), level and count,
// the earning per pass, the choose-look button and the free-runner badge.
void BuildRow(GameObject* content, BallsInfoWindow& window) {
  GameObject* row =
      B::Picture(content, "mItem", {0, 540 - kRowHeight / 2}, {660, kRowHeight}, "row_bg", kRow)->gameObject();
  auto* view = row->AddComponent<BallsInfoView>();
  view->mLock = Decor(row, "mLock", {-265, 0}, {96, 96}, "icon_lock", kLock)->gameObject();
  view->mUnlock = B::Node(row, "mUnlock", {-265, -10}, {0, 0});
  view->mLevelTxt = B::Label(row, "mLevelTxt", {-150, 26}, {120, 44}, "Lv.1", 30);
  view->mLevelTxt->fontStyle = engine::ui::FontStyle::Bold;
  B::Label(row, "txtCountMark", {-190, -26}, {36, 44}, "x", 28);
  view->mCountTxt = B::Label(row, "mCountTxt", {-130, -26}, {90, 44}, "0", 32);
  Decor(row, "imgCoin", {-55, 0}, {44, 44}, "icon_coin", Color::Bytes(255, 193, 7));
  view->mPriceTxt = B::Label(row, "mPriceTxt", {30, 0}, {130, 60}, "?", 34);
  view->mBtnLook = Colored(row, "mBtnLook", {165, 0}, {100, 84}, "btn_blue", kBlue, "Look", 26);
  view->mBtnAd = Colored(row, "mBtnAd", {276, 0}, {96, 84}, "btn_orange", kOrange, ScriptLocalization::FREE(), 24);
  Decor(view->mBtnAd->gameObject(), "imgAD", {34, 30}, {40, 32}, "icon_ad", kBadge);
  window.mItem = row;
}

GameObject* BuildBallsInfo(GameObject* parent) {
  BallsInfoWindow* window = nullptr;
  GameObject* root = NewWindow(parent, window);
  B::Shade(root);
  GameObject* panel = B::Picture(root, "bg", {0, -20}, {700, 1250}, "ui_panel", kPanel)->gameObject();
  Title(panel, 570, ScriptLocalization::Ball());
  window->mCloseBtn = Colored(panel, "mCloseBtn", {295, 570}, {90, 90}, "btn_close", kClose, "X", 44);
  GameObject* content = B::Node(panel, "mContent", {0, -40}, {660, 1080});
  BuildRow(content, *window);
  window->mRowStep = kRowStep;
  window->mModelScaleMul = kGalleryModelScale;
  // Turned a little towards the player, so the model reads as 3D.
  window->mModelEulerAngles = {15, 150, 0};
  return root;
}

// One candidate: the button, the turning container and the two highlights.
QvArt::ModelShowArtView* ModelSlot(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
  GameObject* slot = B::Node(parent, name, pos, size);
  auto* art = slot->AddComponent<QvArt::ModelShowArtView>();
  Decor(slot, "bgSlot", {0, 0}, size, "slot_bg", kRow);
  art->mSelectedEffect =
      Decor(slot, "mSelectedEffect", {0, 0}, size, "slot_selected", Color::Bytes(255, 241, 118, 120))->gameObject();
  art->mFinalSelectEffect =
      Decor(slot, "mFinalSelectEffect", {0, 0}, size, "slot_glow", Color::Bytes(255, 213, 79, 200))->gameObject();
  art->mMainBtn = B::Button(slot, "mMainBtn", {0, 0}, size, "slot_bg");
  art->mMainBtn->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Clear();
  art->mModelRotateContainer = B::Node(slot, "mModelRotateContainer", {0, -size.y / 5}, {0, 0});
  art->mModelRotateContainer->transform().SetLocalScale({kChoiceModelScale, kChoiceModelScale, kChoiceModelScale});
  return art;
}

GameObject* BuildHeroSelect(GameObject* parent) {
  HeroSelectWindow* window = nullptr;
  GameObject* root = NewWindow(parent, window);
  B::Shade(root);
  GameObject* panel = B::Picture(root, "bg", {0, 0}, {680, 860}, "ui_panel", kPanel)->gameObject();
  auto* art = root->AddComponent<QvArt::HeroSelectArtWin>();
  Title(panel, 350, "Choose a look");
  for (int i = 0; i < art->RANGE; ++i) {
    const float x = 215.0F * static_cast<float>(i - 1);
    art->mModelShowViews.push_back(ModelSlot(panel, "mModelShowView" + std::to_string(i), {x, 90}, {200, 280}));
  }
  art->bntAD =
      Colored(panel, "bntAD", {0, -170}, {480, 120}, "btn_orange", kOrange, ScriptLocalization::PickAgain(), 40);
  Decor(art->bntAD->gameObject(), "imgAD", {210, 36}, {64, 52}, "icon_ad", kBadge);
  art->btnOK = Colored(panel, "btnOK", {0, -315}, {320, 100}, "btn_green", kGreen, ScriptLocalization::O_K(), 44);
  return root;
}

template <typename T>
void Register(engine::PrefabFactory factory) {
  engine::Prefabs::Register("ui/Win_" + engine::TypeName<T>(), std::move(factory));
}

}  // namespace

void RegisterGalleryTemplates() {
  Register<BallsInfoWindow>(BuildBallsInfo);
  Register<HeroSelectWindow>(BuildHeroSelect);
}

}  // namespace pinloop
