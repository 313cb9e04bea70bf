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
#include "ui/ModelSlotTemplate.h"
#include "ui/Palette.h"
#include "ui/QvButton.h"
#include "ui/ScriptTerms.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowTemplateRoot.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Color;

// Height of a gallery row and the distance between two rows' centres.
constexpr float kRowHeight = 118;
constexpr float kRowStep = 128;
// Models are in world units, the layout in reference units.
constexpr float kGalleryModelScale = 80;
constexpr float kChoiceModelScale = 95;


// One gallery row, left to right: the model (or the lock), level and count,
// the earning per pass, the choose-look button and the free-runner advert.
void BuildRow(GameObject* content, float top, BallsInfoWindow& window) {
  GameObject* row = B::Flat(content, "mItem", {0, top - kRowHeight / 2}, {640, kRowHeight}, Palette::kRow)
                        ->gameObject();
  auto* view = row->AddComponent<BallsInfoView>();
  B::Flat(row, "bgModel", {-258, 0}, {108, 104}, Palette::kPanel);
  view->mLock = B::Icon(row, "mLock", {-258, 0}, {80, 80}, "icon_lock")->gameObject();
  view->mUnlock = B::Node(row, "mUnlock", {-258, -10}, {0, 0});
  view->mLevelTxt = B::Label(row, "mLevelTxt", {-138, 24}, {120, 44}, "Lv.1", 32);
  view->mLevelTxt->fontStyle = engine::ui::FontStyle::Bold;
  B::Label(row, "txtCountMark", {-168, -24}, {40, 44}, "x", 28)->color = Palette::kInkSoft;
  view->mCountTxt = B::Label(row, "mCountTxt", {-118, -24}, {80, 44}, "0", 30);
  B::Icon(row, "imgCoin", {-42, 0}, {44, 44}, "icon_coin");
  view->mPriceTxt = B::Label(row, "mPriceTxt", {38, 0}, {108, 60}, "?", 32);
  view->mPriceTxt->fontStyle = engine::ui::FontStyle::Bold;
  view->mBtnLook = B::Raised(row, "mBtnLook", {156, 0}, {106, 92}, Palette::kBlue, "Look", 26);
  view->mBtnAd = B::Raised(row, "mBtnAd", {264, 0}, {100, 92}, Palette::kPurple, B::Term(ScriptTerms::FREE), 22);
  B::AdMark(view->mBtnAd->gameObject(), {100, 92});
  window.mItem = row;
}

GameObject* BuildBallsInfo(GameObject* parent) {
  BallsInfoWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, B::kModalPopup, window);
  B::Shade(root)->color = Palette::kShade;
  // Between the coin bar, which stays over every window, and the bottom
  // edge; a slim title leaves the eight rows their height.
  constexpr Vector2 kCard{690, 1134};
  constexpr float kTitle = 80;
  GameObject* panel = B::Card(root, "bg", {0, 0}, kCard);
  B::Ribbon(panel, kCard, B::Term(ScriptTerms::Ball), Palette::kTeal, true, kTitle);
  window->mCloseBtn = B::CloseButton(panel, "mCloseBtn", kCard);
  const float rowsTop = kCard.y / 2 - 8 - kTitle - 8;
  GameObject* content = B::Node(panel, "mContent", {0, 0}, {640, 2 * rowsTop});
  BuildRow(content, rowsTop, *window);
  window->mRowStep = kRowStep;
  window->mModelScaleMul = kGalleryModelScale;
  // Turned a little towards the player, so the model reads as 3D.
  window->mModelEulerAngles = {15, 150, 0};
  return root;
}

GameObject* BuildHeroSelect(GameObject* parent) {
  HeroSelectWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, B::kModalPopup, window);
  B::Shade(root)->color = Palette::kShade;
  // Below the middle: the top stays clear of the screen's top rows, the buttons come nearer the thumb.
  constexpr Vector2 kCard{690, 820};
  GameObject* panel = B::Card(root, "bg", {0, -170}, kCard);
  auto* art = root->AddComponent<QvArt::HeroSelectArtWin>();
  B::Ribbon(panel, kCard, "Choose a look", Palette::kTeal);
  for (int i = 0; i < art->RANGE; ++i) {
    const float x = 212.0F * static_cast<float>(i - 1);
    art->mModelShowViews.push_back(B::ModelSlot(panel, "mModelShowView" + std::to_string(i), {x, 110}, {196, 260}, 0.2F, kChoiceModelScale));
  }
  art->bntAD = B::Raised(panel, "bntAD", {0, -125}, {460, 124}, Palette::kPurple, B::Term(ScriptTerms::PickAgain), 40);
  B::AdMark(art->bntAD->gameObject(), {460, 124});
  art->btnOK = B::Raised(panel, "btnOK", {0, -280}, {320, 110}, Palette::kGreen, B::Term(ScriptTerms::O_K), 44);
  return root;
}

}  // namespace

void RegisterGalleryTemplates() {
  B::RegisterTemplate<BallsInfoWindow>(BuildBallsInfo);
  B::RegisterTemplate<HeroSelectWindow>(BuildHeroSelect);
}

}  // namespace pinloop
