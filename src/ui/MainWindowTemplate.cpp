#include "ui/MainWindowTemplate.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/FreeBtnArtView.h"
#include "ui/MainWindow.h"
#include "ui/MergeMainArtWin.h"
#include "ui/QvButton.h"
#include "ui/ScriptLocalization.h"
#include "ui/TimeBtnArtView.h"
#include "ui/TimeProgressArtView.h"
#include "ui/WindowBuilder.h"
#include "ui/WindowInfo.h"

namespace pinloop {

namespace {

namespace B = WindowBuilder;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Color;

// The runner model on the add-runner offer is a world model of about one
// unit: this scale makes it fill the button.
constexpr float kHeroModelScale = 60;

// A group pinned to one point of the screen (0..1 of its width and height),
// so taller or wider phones move it with the edge it belongs to.
GameObject* Pinned(GameObject* root, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* group = B::Node(root, name, pos, size);
  engine::ui::RectOf(*group).SetAnchors(anchor, anchor);
  engine::ui::RectOf(*group).SetAnchoredPosition(pos);
  return group;
}

// A picture that only decorates: touches go through it to what lies behind.
engine::ui::Image* Decor(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                         const std::string& sprite, Color color) {
  engine::ui::Image* image = B::Picture(parent, name, pos, size, sprite, color);
  image->raycastTarget = false;
  return image;
}

engine::ui::Text* WhiteLabel(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                             const std::string& text, int fontSize) {
  engine::ui::Text* label = B::Label(parent, name, pos, size, text, fontSize);
  label->color = Color::White();
  return label;
}

QvButton* ColoredButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                        const std::string& sprite, Color color) {
  QvButton* button = B::Button(parent, name, pos, size, sprite);
  button->gameObject()->GetComponent<engine::ui::Image>()->color = color;
  return button;
}

// A purchase button: title, price with a coin, and the advert badge over the
// lower part that offers the same purchase for an advert.
QvArt::FreeBtnArtView* Purchase(GameObject* parent, const std::string& name, Vector2 pos, const std::string& title,
                                Color color) {
  constexpr Vector2 kSize{170, 200};
  GameObject* node = B::Node(parent, name, pos, kSize);
  auto* view = node->AddComponent<QvArt::FreeBtnArtView>();
  view->btnMain = ColoredButton(node, "btnMain", {0, 0}, kSize, "btn_purchase", color);
  GameObject* face = view->btnMain->gameObject();
  WhiteLabel(face, "txtTitle", {0, 58}, {160, 56}, title, 34)->fontStyle = engine::ui::FontStyle::Bold;
  Decor(face, "imgCoin", {-52, -8}, {40, 40}, "icon_coin", Color::White());
  view->txtCost = WhiteLabel(face, "txtCost", {18, -8}, {110, 50}, "0", 32);
  view->txtSubDesc = WhiteLabel(face, "txtSubDesc", {0, -50}, {160, 36}, "", 24);
  view->goADInfo = Decor(face, "goADInfo", {0, -62}, {160, 64}, "badge_ad", Color::Bytes(120, 60, 200))->gameObject();
  WhiteLabel(view->goADInfo, "txtAdIcon", {-50, 0}, {56, 50}, "AD", 28)->fontStyle = engine::ui::FontStyle::Bold;
  view->txtAdDesc = WhiteLabel(view->goADInfo, "txtAdDesc", {22, 0}, {100, 50}, "", 28);
  view->goADInfo->SetActive(false);
  return view;
}

// A parked flying-bonus offer: a round button with its title and the time
// the offer stays below it.
QvArt::TimeBtnArtView* Offer(GameObject* parent, const std::string& name, Vector2 pos, const std::string& title,
                             Color color) {
  GameObject* node = B::Node(parent, name, pos, {120, 150});
  auto* view = node->AddComponent<QvArt::TimeBtnArtView>();
  view->btnMain = ColoredButton(node, "btnMain", {0, 15}, {110, 110}, "btn_round", color);
  WhiteLabel(view->btnMain->gameObject(), "txtTitle", {0, -30}, {110, 36}, title, 22);
  GameObject* timeBg = Decor(node, "bgLeftTime", {0, -58}, {110, 34}, "time_bg", Color::Bytes(0, 0, 0, 150))
                           ->gameObject();
  view->txtLeftTime = WhiteLabel(timeBg, "txtLeftTime", {0, 0}, {110, 34}, "", 24);
  node->SetActive(false);
  return view;
}

// A boost timer: a bar that empties as the time runs out, its title and the time left.
QvArt::TimeProgressArtView* Timer(GameObject* parent, const std::string& name, Vector2 pos, const std::string& title,
                                  Color color) {
  GameObject* node = Decor(parent, name, pos, {230, 54}, "timer_bg", Color::Bytes(0, 0, 0, 150))->gameObject();
  auto* view = node->AddComponent<QvArt::TimeProgressArtView>();
  view->imgProgress = Decor(node, "imgProgress", {0, 0}, {222, 46}, "timer_fill", color);
  view->imgProgress->type = engine::ui::ImageType::Filled;
  view->imgProgress->fillMethod = engine::ui::FillMethod::Horizontal;
  WhiteLabel(node, "txtTitle", {-55, 0}, {110, 46}, title, 24);
  view->txtLeftTime = WhiteLabel(node, "txtLeftTime", {60, 0}, {100, 46}, "", 26);
  node->SetActive(false);
  return view;
}

void BuildTop(GameObject* root, QvArt::MergeMainArtWin& art) {
  // Centre 150 below the top edge, under the coin bar.
  GameObject* top = Pinned(root, "Top", {0.5F, 1}, {0, -150}, {750, 300});
  Decor(top, "bgIncome", {0, 0}, {724, 62}, "strip_bg", Color::Bytes(0, 0, 0, 110));
  for (int j = 0; j < MainWindow::kIncomeSlots; ++j) {
    const std::string index = std::to_string(j);
    engine::ui::Image* slot = Decor(top, "IncomePerSecImg" + index, {-280 + 140.0F * static_cast<float>(j), 0},
                                    {134, 54}, "income_highlight", Color::Bytes(255, 150, 30));
    art.IncomePerSecImgList.push_back(slot);
    art.IncomePerSecTxtList.push_back(WhiteLabel(slot->gameObject(), "IncomePerSecTxt" + index, {0, 0}, {130, 50}, "", 26));
  }
  art.mSpeedTopBuffView = Timer(top, "mSpeedTopBuffView", {-125, -75}, ScriptLocalization::Speed(), Color::Bytes(60, 170, 255));
  art.mProfitTopBuffView = Timer(top, "mProfitTopBuffView", {125, -75}, ScriptLocalization::PROFIT(), Color::Bytes(250, 190, 40));
  art.btnBalls = ColoredButton(top, "btnBalls", {-318, -75}, {90, 90}, "btn_gallery", Color::Bytes(80, 160, 90));
  WhiteLabel(art.btnBalls->gameObject(), "txtTitle", {0, 0}, {90, 40}, ScriptLocalization::Ball(), 24);
  art.btnSttings = ColoredButton(top, "btnSttings", {318, -75}, {90, 90}, "btn_settings", Color::Bytes(110, 110, 130));
  WhiteLabel(art.btnSttings->gameObject(), "txtTitle", {0, 0}, {90, 40}, "...", 30);
}

void BuildSides(GameObject* root, QvArt::MergeMainArtWin& art) {
  GameObject* left = Pinned(root, "Left", {0, 0.5F}, {78, 40}, {156, 720});
  art.btnPre = ColoredButton(left, "btnPre", {0, 0}, {110, 110}, "btn_world", Color::Bytes(50, 130, 220));
  WhiteLabel(art.btnPre->gameObject(), "txtTitle", {0, 0}, {110, 90}, "<", 64);
  art.btnCoins = Offer(left, "btnCoins", {0, 300}, ScriptLocalization::Free_Cash(), Color::Bytes(240, 180, 30));
  art.btnBoost = Offer(left, "btnBoost", {0, 150}, ScriptLocalization::Boost(), Color::Bytes(60, 170, 255));

  GameObject* right = Pinned(root, "Right", {1, 0.5F}, {-78, 40}, {156, 720});
  art.btnNext = ColoredButton(right, "btnNext", {0, 0}, {110, 110}, "btn_world", Color::Bytes(50, 130, 220));
  WhiteLabel(art.btnNext->gameObject(), "txtTitle", {0, 0}, {110, 90}, ">", 64);
  art.NextRedPoint = Decor(art.btnNext->gameObject(), "NextRedPoint", {44, 44}, {30, 30}, "red_point",
                           Color::Bytes(230, 40, 40))
                         ->gameObject();
  art.mBtnUnlock = ColoredButton(right, "mBtnUnlock", {0, 0}, {146, 130}, "btn_unlock", Color::Bytes(40, 180, 90));
  GameObject* unlock = art.mBtnUnlock->gameObject();
  WhiteLabel(unlock, "txtTitle", {0, 30}, {140, 50}, ScriptLocalization::UNLOCK_(), 28)->fontStyle =
      engine::ui::FontStyle::Bold;
  art.mTxtUnlockCost = WhiteLabel(unlock, "mTxtUnlockCost", {0, -25}, {140, 50}, "", 30);
  art.btnProfit = Offer(right, "btnProfit", {0, 300}, ScriptLocalization::PROFIT(), Color::Bytes(250, 140, 40));
  art.btnAddHero = Offer(right, "btnAddHero", {0, 150}, ScriptLocalization::Add(), Color::Bytes(200, 80, 160));
  GameObject* container = B::Node(art.btnAddHero->btnMain->gameObject(), "mContainerOfHeroModel", {0, 10}, {80, 80});
  container->transform().SetLocalScale({kHeroModelScale, kHeroModelScale, kHeroModelScale});
  art.mContainerOfHeroModel = &container->transform();
}

void BuildBottom(GameObject* root, QvArt::MergeMainArtWin& art) {
  // Centre 210 above the bottom edge; the row of purchases 130 above it.
  GameObject* bottom = Pinned(root, "Bottom", {0.5F, 0}, {0, 210}, {750, 420});
  art.mFreeLayout = Purchase(bottom, "mFreeLayout", {-270, -80}, ScriptLocalization::SIZE(), Color::Bytes(50, 130, 220));
  art.mFreeRunner = Purchase(bottom, "mFreeRunner", {-90, -80}, ScriptLocalization::BALL(), Color::Bytes(40, 180, 90));
  art.mFreeMerge = Purchase(bottom, "mFreeMerge", {90, -80}, ScriptLocalization::MERGE(), Color::Bytes(230, 120, 30));
  art.mFreePin = Purchase(bottom, "mFreePin", {270, -80}, ScriptLocalization::INCOME(), Color::Bytes(200, 60, 90));
  // Income upgrades are the automatic player's: the screen offers none.
  art.mFreeIncome = Purchase(bottom, "mFreeIncome", {0, 140}, ScriptLocalization::Income(), Color::Bytes(120, 120, 120));
  art.mFreeIncome->gameObject()->SetActive(false);
}

}  // namespace

GameObject* BuildMainWindow(GameObject* parent) {
  GameObject* root = B::Root(parent, "Win_" + engine::TypeName<MainWindow>());
  root->AddComponent<MainWindow>();
  // Over the world for the whole run; the world stays playable under it.
  auto* info = root->AddComponent<WindowInfo>();
  info->windowType = WindowType::Normal;
  info->mBlockCtrl = false;
  auto* art = root->AddComponent<QvArt::MergeMainArtWin>();
  BuildTop(root, *art);
  BuildSides(root, *art);
  BuildBottom(root, *art);
  return root;
}

}  // namespace pinloop
