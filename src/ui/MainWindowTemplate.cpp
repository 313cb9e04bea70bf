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
#include "ui/Palette.h"
#include "ui/QvButton.h"
#include "ui/ScriptTerms.h"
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

// Rows along the top edge, as distances below it: the coin bar (its own
// window), the income strip, then the gallery, the timers and the settings.
// The debug panel of development builds starts below the last row.
constexpr float kStripY = -142;
constexpr float kTimerRowY = -224;
// Side columns: the parked flying-bonus offers above the world buttons,
// clear of the top rows on the shortest screens.
constexpr float kOfferY1 = 240;
constexpr float kOfferY2 = 80;
constexpr float kWorldBtnY = -90;

// A purchase button: its title on the face, below it a price pill with the
// coin, and the advert badge that covers the pill when the purchase can be
// had for an advert instead.
QvArt::FreeBtnArtView* Purchase(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                                const B::LabelText& title, Color color) {
  GameObject* node = B::Node(parent, name, pos, size);
  auto* view = node->AddComponent<QvArt::FreeBtnArtView>();
  view->btnMain = B::Raised(node, "btnMain", {0, 0}, size, color);
  GameObject* face = view->btnMain->gameObject();
  const float faceTop = size.y / 2;
  const float pillY = -size.y / 2 + B::kLip + 38;
  const float titleY = (faceTop + pillY + 30) / 2;
  B::WhiteLabel(face, "txtTitle", {0, titleY}, {size.x - 14, faceTop - pillY - 36}, title, 30);
  GameObject* pill = B::Flat(face, "bgCost", {0, pillY}, {size.x - 24, 60}, Color::Bytes(0, 0, 0, 70))->gameObject();
  const float pillWidth = size.x - 24;
  B::Icon(pill, "imgCoin", {-pillWidth / 2 + 28, 0}, {44, 44}, "icon_coin");
  // Amounts stay on one line: a number broken in two reads as two numbers.
  view->txtCost = B::WhiteLabel(pill, "txtCost", {22, 0}, {pillWidth - 56, 56}, "0", 28);
  view->txtCost->wrap = false;
  view->txtSubDesc = B::WhiteLabel(face, "txtSubDesc", {0, pillY + 44}, {size.x - 14, 30}, "", 22);
  view->goADInfo = B::Flat(face, "goADInfo", {0, pillY}, {size.x - 12, 64}, Palette::kPurple)->gameObject();
  B::Icon(view->goADInfo, "txtAdIcon", {-pillWidth / 2 + 32, 0}, {66, 42}, "icon_ad");
  view->txtAdDesc = B::WhiteLabel(view->goADInfo, "txtAdDesc", {30, 0}, {pillWidth - 70, 56}, "", 28);
  view->txtAdDesc->wrap = false;
  view->goADInfo->SetActive(false);
  return view;
}

// A parked flying-bonus offer: a button with a mark of the bonus and its
// title, and the time the offer stays in a tag under it. `mark` is a
// picture's sprite when it starts with "icon_", else a symbol.
QvArt::TimeBtnArtView* Offer(GameObject* parent, const std::string& name, Vector2 pos, const B::LabelText& title,
                             Color color, const std::string& mark) {
  GameObject* node = B::Node(parent, name, pos, {132, 150});
  auto* view = node->AddComponent<QvArt::TimeBtnArtView>();
  view->btnMain = B::Raised(node, "btnMain", {0, 14}, {120, 116}, color);
  GameObject* face = view->btnMain->gameObject();
  if (mark.rfind("icon_", 0) == 0) B::Icon(face, "imgMark", {0, 22}, {58, 58}, mark);
  else B::WhiteLabel(face, "txtMark", {0, 22}, {116, 58}, mark, 40);
  B::WhiteLabel(face, "txtTitle", {0, -28}, {116, 44}, title, 20);
  GameObject* timeBg = B::Flat(node, "bgLeftTime", {0, -58}, {124, 38}, Palette::kHud)->gameObject();
  view->txtLeftTime = B::WhiteLabel(timeBg, "txtLeftTime", {0, 0}, {120, 36}, "", 24);
  node->SetActive(false);
  return view;
}

// A boost timer: a bar that empties as the time runs out, its title and the time left.
QvArt::TimeProgressArtView* Timer(GameObject* parent, const std::string& name, Vector2 pos, const B::LabelText& title,
                                  Color color) {
  constexpr Vector2 kSize{236, 58};
  GameObject* node = B::Flat(parent, name, pos, kSize, Palette::kHud)->gameObject();
  auto* view = node->AddComponent<QvArt::TimeProgressArtView>();
  view->imgProgress = B::Flat(node, "imgProgress", {0, 0}, {kSize.x - 8, kSize.y - 8}, color);
  view->imgProgress->type = engine::ui::ImageType::Filled;
  view->imgProgress->fillMethod = engine::ui::FillMethod::Horizontal;
  B::WhiteLabel(node, "txtTitle", {-54, 0}, {120, 48}, title, 22);
  view->txtLeftTime = B::WhiteLabel(node, "txtLeftTime", {62, 0}, {100, 48}, "", 26);
  node->SetActive(false);
  return view;
}

// A square button for the top corners: a symbol and a small caption.
QvButton* Corner(GameObject* parent, const std::string& name, Vector2 pos, Color color, const std::string& symbol,
                 const B::LabelText& caption) {
  QvButton* button = B::Raised(parent, name, pos, {104, 104}, color);
  B::WhiteLabel(button->gameObject(), "txtSymbol", {0, 16}, {100, 56}, symbol, 40);
  B::WhiteLabel(button->gameObject(), "txtTitle", {0, -26}, {100, 36}, caption, 20);
  return button;
}

void BuildTop(GameObject* root, QvArt::MergeMainArtWin& art) {
  GameObject* top = B::Pinned(root, "Top", {0.5F, 1}, {0, 0}, {750, 0});
  B::Flat(top, "bgIncome", {0, kStripY}, {730, 66}, Palette::kHud);
  for (int j = 0; j < MainWindow::kIncomeSlots; ++j) {
    const std::string index = std::to_string(j);
    // The image is the current world's highlight; the others keep only their text.
    engine::ui::Image* slot = B::Flat(top, "IncomePerSecImg" + index,
                                      {-284 + 142.0F * static_cast<float>(j), kStripY}, {136, 56}, Palette::kOrange);
    art.IncomePerSecImgList.push_back(slot);
    engine::ui::Text* income = B::WhiteLabel(slot->gameObject(), "IncomePerSecTxt" + index, {0, 0}, {132, 52}, "", 24);
    income->wrap = false;
    art.IncomePerSecTxtList.push_back(income);
  }
  art.mSpeedTopBuffView = Timer(top, "mSpeedTopBuffView", {-124, kTimerRowY}, B::Term(ScriptTerms::Speed),
                                Palette::kBlue);
  art.mProfitTopBuffView = Timer(top, "mProfitTopBuffView", {124, kTimerRowY}, B::Term(ScriptTerms::PROFIT),
                                 Palette::kOrange);
  art.btnBalls = Corner(top, "btnBalls", {-313, kTimerRowY}, Palette::kTeal, "\u25CF", B::Term(ScriptTerms::Ball));
  art.btnSttings = Corner(top, "btnSttings", {313, kTimerRowY}, Palette::kGrey, "\u2699", "");
}

void BuildSides(GameObject* root, QvArt::MergeMainArtWin& art) {
  GameObject* left = B::Pinned(root, "Left", {0, 0.5F}, {80, 0}, {160, 0});
  art.btnPre = B::Raised(left, "btnPre", {0, kWorldBtnY}, {116, 116}, Palette::kBlue, "<", 64);
  art.btnCoins =
      Offer(left, "btnCoins", {0, kOfferY1}, B::Term(ScriptTerms::Free_Cash), Palette::kGold, "icon_coin");
  art.btnBoost = Offer(left, "btnBoost", {0, kOfferY2}, B::Term(ScriptTerms::Boost), Palette::kBlue, "\u00BB");

  GameObject* right = B::Pinned(root, "Right", {1, 0.5F}, {-80, 0}, {160, 0});
  art.btnNext = B::Raised(right, "btnNext", {0, kWorldBtnY}, {116, 116}, Palette::kBlue, ">", 64);
  art.NextRedPoint = B::Flat(art.btnNext->gameObject(), "NextRedPoint", {46, 46}, {32, 32}, Palette::kRed)
                         ->gameObject();
  // Wider than the column's buttons, reaching in from the edge, so a long
  // word and the price both fit.
  art.mBtnUnlock = B::Raised(right, "mBtnUnlock", {-6, kWorldBtnY}, {150, 150}, Palette::kGreen);
  GameObject* unlock = art.mBtnUnlock->gameObject();
  B::WhiteLabel(unlock, "txtTitle", {0, 32}, {144, 64}, B::Term(ScriptTerms::UNLOCK_), 22);
  GameObject* pill = B::Flat(unlock, "bgCost", {0, -26}, {138, 50}, Color::Bytes(0, 0, 0, 70))->gameObject();
  B::Icon(pill, "imgCoin", {-48, 0}, {34, 34}, "icon_coin");
  art.mTxtUnlockCost = B::WhiteLabel(pill, "mTxtUnlockCost", {16, 0}, {100, 46}, "", 24);
  art.mTxtUnlockCost->wrap = false;
  art.btnProfit = Offer(right, "btnProfit", {0, kOfferY1}, B::Term(ScriptTerms::PROFIT), Palette::kOrange, "x2");
  art.btnAddHero = Offer(right, "btnAddHero", {0, kOfferY2}, B::Term(ScriptTerms::Add), Palette::kPurple, "+1");
  GameObject* container = B::Node(art.btnAddHero->btnMain->gameObject(), "mContainerOfHeroModel", {0, 14}, {80, 80});
  container->transform().SetLocalScale({kHeroModelScale, kHeroModelScale, kHeroModelScale});
  art.mContainerOfHeroModel = &container->transform();
}

void BuildBottom(GameObject* root, QvArt::MergeMainArtWin& art) {
  // Four big buttons along the bottom edge, in reach of the thumb. The merge
  // button is offered only while there is a merge: an empty socket marks its
  // place meanwhile, so the row shows no hole.
  GameObject* bottom = B::Pinned(root, "Bottom", {0.5F, 0}, {0, 0}, {750, 0});
  constexpr Vector2 kButton{172, 200};
  constexpr float kStep = 182;
  constexpr float kRowY = 128;
  const auto x = [&](int slot) { return kStep * (static_cast<float>(slot) - 1.5F); };
  art.mFreeLayout = Purchase(bottom, "mFreeLayout", {x(0), kRowY}, kButton, B::Term(ScriptTerms::SIZE), Palette::kBlue);
  art.mFreeRunner = Purchase(bottom, "mFreeRunner", {x(1), kRowY}, kButton, B::Term(ScriptTerms::BALL), Palette::kGreen);
  GameObject* socket = B::Flat(bottom, "bgMergeSocket", {x(2), kRowY - B::kLip / 2}, {kButton.x, kButton.y - B::kLip},
                               Palette::kHud)
                           ->gameObject();
  B::Label(socket, "txtTitle", {0, 0}, {kButton.x - 14, 80}, B::Term(ScriptTerms::MERGE), 28)->color = Palette::kHudFaint;
  art.mFreeMerge = Purchase(bottom, "mFreeMerge", {x(2), kRowY}, kButton, B::Term(ScriptTerms::MERGE), Palette::kOrange);
  art.mFreePin = Purchase(bottom, "mFreePin", {x(3), kRowY}, kButton, B::Term(ScriptTerms::INCOME), Palette::kPink);
  // Income upgrades are the automatic player's: the screen offers none.
  art.mFreeIncome = Purchase(bottom, "mFreeIncome", {0, kRowY + 220}, kButton, B::Term(ScriptTerms::Income),
                             Palette::kGrey);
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
