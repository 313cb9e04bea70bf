/*
 * Builds the object trees of five popups in code and registers one builder for each window type.
 * Every builder makes a root through NewWindow, adds the art component the window's logic looks up
 * with GetComponent, then creates the widgets and stores them in that component's fields. The art
 * component must sit on the root itself, since the windows search their own object. Texts such as
 * "0" or "+0" are first values that the window overwrites when it opens.
 */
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
#include "ui/ModelSlotTemplate.h"
#include "ui/OfflineArtWin.h"
#include "ui/OfflineWindow.h"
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
using engine::ui::Color;

// Scale of a runner model shown in a popup: models are in world units, the
// layout in reference units.
constexpr float kModelScale = 110;


// A big button with a white label and, for rewarded adverts, the advert mark in its corner.
QvButton* BigButton(GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                    Color color, const B::LabelText& label, bool advert) {
  // The mark is attached to the button's own object, so it moves and hides with the button.
  QvButton* button = B::Raised(parent, name, pos, size, color, label, 44);
  if (advert) B::AdMark(button->gameObject(), size);
  return button;
}

// A coin and an amount side by side; the coin belongs to the amount's
// label, so it hides with it.
engine::ui::Text* Amount(GameObject* parent, const std::string& name, engine::Vector2 pos, float width,
                         const std::string& text, int fontSize) {
  // Icon and label together fill exactly width, with a gap of 12 between them. For width 320 and
  // font size 48 the icon is 57.6 wide and the label 250.4, shifted right by 34.8. The icon is a
  // child of the label, so its x of -166 is measured from the label's centre and puts its left
  // edge at -160, half the width left of pos.
  const float icon = static_cast<float>(fontSize) * 1.2F;
  engine::ui::Text* amount =
      B::Label(parent, name, {pos.x + icon / 2 + 6, pos.y}, {width - icon - 12, icon + 16}, text, fontSize);
  amount->fontStyle = engine::ui::FontStyle::Bold;
  B::Icon(amount->gameObject(), "imgCoin", {-width / 2 - 6, 0}, {icon, icon},
          "icon_coin");
  return amount;
}

// Over a locked world: a card in the middle that leaves the world buttons at
// the sides and the screen's edges free, so the player can travel back.
GameObject* BuildNewWorld(GameObject* parent) {
  // Passed to NewWindow, whose last argument carries the window's type; nothing here reads it
  // afterwards.
  NewWorldWindow* window = nullptr;
  GameObject* root =
      B::NewWindow(parent, {WindowType::Normal, false, OpenAnimType::Scale, OpenAnimType::None, 0.25F}, window);
  // Narrow enough to leave the world buttons at the sides uncovered.
  constexpr engine::Vector2 kCard{420, 560};
  GameObject* panel = B::Card(root, "bg", {0, -30}, kCard);
  auto* art = root->AddComponent<QvArt::NewWorldArtWin>();
  B::Ribbon(panel, kCard, B::Term(ScriptTerms::ENTER_NEXT_WORLD_), Palette::kBlue, false);
  B::Icon(panel, "imgLock", {0, 70}, {150, 150}, "icon_lock");
  art->mTextCost = Amount(panel, "mTextCost", {0, -60}, 320, "0", 48);
  // Positions are measured from the card's centre: this button reaches down to -190 - 65 = -255,
  // 25 above the card's edge at -280. Its width of 360 leaves 30 free on each side of the 420
  // card.
  art->mBtnEnter = BigButton(panel, "mBtnEnter", {0, -190}, {360, 130}, Palette::kGreen,
                             B::Term(ScriptTerms::UNLOCK_), false);
  return root;
}

GameObject* BuildNewFloor(GameObject* parent) {
  NewFloorGetMoreWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, B::kModalPopup, window);
  B::Shade(root)->color = Palette::kShade;
  // Below the middle: the top stays clear of the screen's top rows, the buttons come nearer the thumb.
  constexpr engine::Vector2 kCard{620, 820};
  GameObject* panel = B::Card(root, "bg", {0, -170}, kCard);
  auto* art = root->AddComponent<QvArt::NewFloorGetMoreArtWin>();
  B::Ribbon(panel, kCard, "NEW LEVEL!", Palette::kOrange, false);
  // InitCtrl wraps this slot in a ModelShowView, and OpenWindow then loads the runner into it. The
  // slot ends at 135 - 150 = -15, above the price row that starts near -36.
  art->mModelShowView = B::ModelSlot(panel, "mModelShowView", {0, 135}, {340, 300}, 0.25F, kModelScale);
  art->mPrice = Amount(panel, "mPrice", {0, -75}, 340, "+0", 52);
  art->btnMore = BigButton(panel, "btnMore", {0, -205}, {460, 130}, Palette::kPurple, B::Term(ScriptTerms::FREE), true);
  // The two buttons stand 10 apart: btnMore ends at -270 and this one starts at -280. It ends at
  // -390, 20 above the edge of the 820 high card, so a taller button needs a taller card.
  art->btnOK = BigButton(panel, "btnOK", {0, -335}, {320, 110}, Palette::kGreen, B::Term(ScriptTerms::O_K), false);
  return root;
}

GameObject* BuildOffline(GameObject* parent) {
  OfflineWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, B::kModalPopup, window);
  B::Shade(root)->color = Palette::kShade;
  constexpr engine::Vector2 kCard{620, 720};
  GameObject* panel = B::Card(root, "bg", {0, -150}, kCard);
  auto* art = root->AddComponent<QvArt::OfflineArtWin>();
  B::Ribbon(panel, kCard, B::Term(ScriptTerms::OfflineTitle), Palette::kBlue);
  // Closing takes nothing: the button says only that.
  art->btnClose = B::CloseButton(panel, "btnClose", kCard);
  B::Icon(panel, "imgCoin", {0, 160}, {140, 140}, "icon_coin");
  art->txtCount = B::Label(panel, "txtCount", {0, 30}, {540, 100}, "0", 72);
  art->txtCount->fontStyle = engine::ui::FontStyle::Bold;
  // The "x2" here and the "x3" below are plain texts that do not follow kAdMulti and kDiamondMulti
  // in OfflineWindow; change them together.
  art->btnAD = BigButton(panel, "btnAD", {0, -95}, {460, 136}, Palette::kPurple, "x2", true);
  // Has no label of its own: multiplier, diamond and cost are separate children placed side by
  // side. From the centre they cover -180 to -40, 10 to 70 and 71 to 201, within the button's half
  // width of 230. As children they disappear with the button when InitCtrl switches it off.
  art->btnDiamond = BigButton(panel, "btnDiamond", {0, -240}, {460, 120}, Palette::kTeal, "", false);
  GameObject* diamond = art->btnDiamond->gameObject();
  B::WhiteLabel(diamond, "txtMulti", {-110, B::kLip / 2}, {140, 100}, "x3", 44);
  B::Icon(diamond, "imgDiamond", {40, B::kLip / 2}, {60, 60}, "icon_diamond");
  // OpenWindow replaces this text with the art component's diamondCost, which is also the amount
  // charged.
  art->txtCost = B::WhiteLabel(diamond, "txtCost", {136, B::kLip / 2}, {130, 100}, "50", 40);
  return root;
}

// The overlay covers the screen without catching touches: only the plane does.
GameObject* BuildFlyWrapper(GameObject* parent) {
  FlyWrapperWindow* window = nullptr;
  GameObject* root =
      B::NewWindow(parent, {WindowType::Normal, false, OpenAnimType::None, OpenAnimType::None, 0.3F}, window);
  auto* art = root->AddComponent<QvArt::FlyWrapperArtWin>();
  // The start position is given in multiples of kUnitsPerOffset, so it moves along when that
  // constant changes.
  GameObject* plane = B::Node(root, "mFlyRewardTrans", {FlyWrapperWindow::kUnitsPerOffset * 4, 0}, {220, 150});
  art->mFlyRewardTrans = &plane->transform();
  // A small aeroplane of flat parts around the reward it carries.
  art->btnReward = B::Button(plane, "btnReward", {0, 0}, {220, 150}, "");
  // The button's own image is made fully transparent, leaving the flat parts below as the visible
  // aeroplane. The line relies on B::Button having put an Image on the object.
  art->btnReward->gameObject()->GetComponent<engine::ui::Image>()->color = Color::Clear();
  GameObject* body = art->btnReward->gameObject();
  B::Flat(body, "imgWing", {0, 0}, {70, 150}, Palette::Darker(Palette::kWhite, 0.85F));
  B::Flat(body, "imgBody", {0, 0}, {210, 80}, Palette::kWhite);
  B::Flat(body, "imgTail", {92, 26}, {30, 56}, Palette::kRed);
  // With the nose at x -100 and the tail at x 92 the aeroplane points left.
  B::Flat(body, "imgNose", {-100, 0}, {14, 50}, Palette::kRed);
  // A child of the plane, not of the button, so it travels with the plane but is separate from the
  // parts drawn under btnReward.
  art->rewardModelContainer = B::Node(plane, "rewardModelContainer", {0, 0}, {100, 100});
  struct Mark {
    FlyRewardType type;
    Color color;
    const char* text;
  };
  // Looked up by type, so the order of the rows does not matter.
  static const Mark kMarks[] = {
      {FlyRewardType::AddHero, Palette::kPurple, "+1"}, {FlyRewardType::AutoCollect, Palette::kGreen, "AUTO"},
      {FlyRewardType::Boost, Palette::kBlue, "\u00BB"},  {FlyRewardType::Coin, Palette::kGold, ""},
      {FlyRewardType::Profit, Palette::kOrange, "x2"},
  };
  // Makes one child per enum member, named after the member and all at the same spot. A type
  // without a row in kMarks still gets its child, as a grey plate without text, so a new enum
  // member does not break the build of the window.
  for (const FlyRewardType type : EnumMembers(FlyRewardType{})) {
    const std::string name(EnumName(type));
    const Mark* mark = nullptr;
    for (const Mark& m : kMarks) {
      if (m.type == type) mark = &m;
    }
    // Coin uses the coin picture in place of a coloured plate with a text.
    if (type == FlyRewardType::Coin) {
      B::Icon(art->rewardModelContainer, name, {0, 0}, {76, 76}, "icon_coin");
      continue;
    }
    engine::ui::Image* model =
        B::Flat(art->rewardModelContainer, name, {0, 0}, {76, 64}, mark != nullptr ? mark->color : Palette::kGrey);
    if (mark != nullptr) B::WhiteLabel(model->gameObject(), "txtMark", {0, 0}, {76, 60}, mark->text, 28);
  }
  return root;
}

GameObject* BuildFlyReward(GameObject* parent) {
  FlyRewardWindow* window = nullptr;
  GameObject* root = B::NewWindow(parent, {WindowType::Modal, true, OpenAnimType::Alpha, OpenAnimType::Alpha, 0.2F}, window);
  B::Shade(root)->color = Palette::kShade;
  auto* art = root->AddComponent<QvArt::FlyRewardArtWin>();
  constexpr engine::Vector2 kCard{620, 700};
  GameObject* bg = B::Card(root, "bg", {0, -150}, kCard);
  art->bg = bg;
  art->txtTitle = B::Ribbon(bg, kCard, "", Palette::kOrange);
  art->btnClose = B::CloseButton(bg, "btnClose", kCard);
  art->imgIcon = B::Icon(bg, "imgIcon", {0, 120}, {180, 180}, "");
  art->mContainerOfHeroModel = B::Node(bg, "mContainerOfHeroModel", {0, 60}, {0, 0});
  // Models put in here are in world units: at a scale of 110, one that is 1 unit tall takes 110
  // layout units. The container starts hidden, so it has to be activated before a model in it can
  // be seen.
  art->mContainerOfHeroModel->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
  art->mContainerOfHeroModel->SetActive(false);
  art->txtDesc = B::Label(bg, "txtDesc", {0, -60}, {540, 120}, "", 40);
  // The icon above is the coin already.
  art->txtReward = B::Label(bg, "txtReward", {0, -60}, {540, 110}, "", 72);
  art->txtReward->fontStyle = engine::ui::FontStyle::Bold;
  art->btnSumit = BigButton(bg, "btnSumit", {0, -225}, {460, 140}, Palette::kPurple, B::Term(ScriptTerms::Claim), true);
  return root;
}

}  // namespace

// Ties each window type to its builder. The static Open of the first three windows does nothing
// while its window has no template, so this has to run before any of them is opened.
void RegisterPopupTemplates() {
  B::RegisterTemplate<NewWorldWindow>(BuildNewWorld);
  B::RegisterTemplate<NewFloorGetMoreWindow>(BuildNewFloor);
  B::RegisterTemplate<OfflineWindow>(BuildOffline);
  B::RegisterTemplate<FlyWrapperWindow>(BuildFlyWrapper);
  B::RegisterTemplate<FlyRewardWindow>(BuildFlyReward);
}

}  // namespace pinloop
